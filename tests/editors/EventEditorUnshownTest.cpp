// The event-type editor before it is first shown: the start-up and the other windows' lookups
// make none of its controls, and what it holds by then is what its controls show once made.
#include <gtest/gtest.h>

#include <QImage>
#include <QKeyEvent>
#include <functional>

#include "editors/PictureFile.h"
#include "model/EventTypeBlock.h"
#include "store/QDB.h"
#include "tests/editors/EventEditorFixture.h"

namespace editors_tests {
namespace {

struct StoredType {
    std::string name;
    std::string sound;
    std::string bitmap;
};

class UnshownEditorTest : public EventEditorTest {
  protected:
    // Types on file before the program starts; "picture.png" is made as a real picture.
    void StartWithTypes(bool shown) {
        QImage picture(40, 20, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        ASSERT_TRUE(picture.save(QString::fromStdString(dir_.File("picture.png")), "PNG"));
        const std::vector<StoredType> types = {
            {"Anniversary", "/sounds/chime.wav", dir_.File("picture.png")},
            {"Birthday", "/sounds/party.wav", ""},
            {"Zoo", "", dir_.File("missing.png")}};
        {
            store::TQDB events;
            events.setFileName(dir_.File("Events.qdb"));
            for (const StoredType& type : types) {
                const std::string block =
                    model::BuildEventBlock({type.sound, type.name, type.bitmap});
                events.AddItem(block.data(), static_cast<std::int32_t>(block.size()),
                               model::EventTypeKey(type.name));
            }
            events.Close();
        }
        if (shown) {
            Start();
        } else {
            StartUnshown();
        }
    }

    bool NoControls() const {
        return !editor_->WindowBuilt() && editor_->findChildren<QWidget*>().isEmpty();
    }
};

struct UnshownCase {
    const char* name;
    std::function<void(TfrmEventEditor&)> run;
};

class StartUpOperationTest : public UnshownEditorTest,
                             public ::testing::WithParamInterface<UnshownCase> {};

TEST_P(StartUpOperationTest, MakesNoControl) {
    StartWithTypes(false);
    ASSERT_TRUE(NoControls());

    GetParam().run(*editor_);

    EXPECT_TRUE(NoControls());
}

INSTANTIATE_TEST_SUITE_P(
    Operations, StartUpOperationTest,
    ::testing::Values(
        UnshownCase{"Lookup", [](TfrmEventEditor& e) { (void)e.FindEventType("Birthday"); }},
        UnshownCase{"LookupOfATypeWithAMissingPicture",
                    [](TfrmEventEditor& e) { (void)e.FindEventType("Zoo"); }},
        UnshownCase{"LookupOfAnUnknownType",
                    [](TfrmEventEditor& e) { (void)e.FindEventType("Outing"); }},
        UnshownCase{"ReadTexts",
                    [](TfrmEventEditor& e) {
                        (void)e.Name();
                        (void)e.EventSound();
                        (void)e.Bitmap();
                        (void)e.SelectedEventKey();
                    }},
        UnshownCase{"EditBoxColour", [](TfrmEventEditor& e) { e.SetEditBoxColor(0x00112233); }},
        UnshownCase{"TestSound", [](TfrmEventEditor& e) { e.Button2Click(); }},
        UnshownCase{"Help", [](TfrmEventEditor& e) { e.SpeedButton9Click(); }},
        UnshownCase{"Close", [](TfrmEventEditor& e) { e.SpeedButton6Click(); }},
        UnshownCase{"SaveStore", [](TfrmEventEditor& e) { e.FileSave(); }},
        UnshownCase{"ClearFields", [](TfrmEventEditor& e) { e.ClearEventFields(); }}),
    [](const auto& info) { return std::string(info.param.name); });

struct LookupCase {
    const char* name;
    const char* lookup;
    const char* foundName;  // nullptr: not found
    const char* foundSound;
    bool picture;
};

class LookupTest : public UnshownEditorTest, public ::testing::WithParamInterface<LookupCase> {};

// What a scan sound, an alarm or a calendar repaint asks: the stored texts, while the editor,
// shown or not, keeps showing the first type.
TEST_P(LookupTest, GivesTheStoredTypeAndLeavesTheEditorAsItWas) {
    const LookupCase& c = GetParam();
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "shown editor" : "editor never shown");
        if (shown) {
            Restart();
        } else {
            StartWithTypes(false);
        }
        const TEventEditorValues before = editor_->Values();

        const std::optional<TEventTypeTexts> type = editor_->FindEventType(c.lookup);

        ASSERT_EQ(c.foundName != nullptr, type.has_value());
        if (type) {
            EXPECT_EQ(c.foundName, type->Name.toStdString());
            EXPECT_EQ(c.foundSound, type->EventSound.toStdString());
            EXPECT_EQ(c.picture, !type->Bitmap.isEmpty());
        }
        EXPECT_EQ(before.Row, editor_->Values().Row);
        EXPECT_EQ("Anniversary", editor_->Name().toStdString());
        EXPECT_EQ("/sounds/chime.wav", editor_->EventSound().toStdString());
        EXPECT_EQ(before.Bitmap, editor_->Bitmap());
        EXPECT_TRUE(dialogs_.Prompts().empty());
        if (shown) {
            EXPECT_EQ("Anniversary", editor_->KeyList->currentItem()->text().toStdString());
            EXPECT_EQ("Anniversary", editor_->eName->text().toStdString());
            EXPECT_FALSE(editor_->Image1->pixmap().isNull());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lookups, LookupTest,
    ::testing::Values(LookupCase{"ExactName", "Birthday", "Birthday", "/sounds/party.wav", false},
                      LookupCase{"OtherLetterCase", "BIRTHDAY", "Birthday", "/sounds/party.wav",
                                 false},
                      LookupCase{"TypeWithAMissingPicture", "Zoo", "Zoo", "", true},
                      LookupCase{"UnknownType", "Outing", nullptr, nullptr, false},
                      LookupCase{"EmptyName", "", nullptr, nullptr, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Typing in the name box goes into the values, which a lookup leaves alone.
TEST_F(UnshownEditorTest, TypedNameSurvivesALookup) {
    StartWithTypes(true);
    editor_->eName->setText("Anniversary and more");

    ASSERT_TRUE(editor_->FindEventType("Birthday"));

    EXPECT_EQ("Anniversary and more", editor_->Name().toStdString());
    EXPECT_EQ("Anniversary and more", editor_->eName->text().toStdString());
}

// A type whose picture file is gone shows no picture and no message, before and after the window
// is made.
TEST_F(UnshownEditorTest, StoredPictureThatCannotBeShownShowsNone) {
    {
        store::TQDB events;
        events.setFileName(dir_.File("Events.qdb"));
        const std::string block = model::BuildEventBlock({"", "Aardvark", dir_.File("gone.png")});
        events.AddItem(block.data(), static_cast<std::int32_t>(block.size()), "Aardvark");
        events.Close();
    }

    StartUnshown();

    EXPECT_EQ("Aardvark", editor_->Name().toStdString());
    editor_->BuildWindow();
    EXPECT_EQ(dir_.File("gone.png"), editor_->eBitmap->text().toStdString());
    EXPECT_TRUE(editor_->Image1->pixmap().isNull());
    EXPECT_TRUE(dialogs_.Prompts().empty());
}

TEST_F(UnshownEditorTest, ControlsMadeLaterShowTheValues) {
    StartWithTypes(false);
    editor_->show();

    ASSERT_TRUE(editor_->WindowBuilt());
    ASSERT_NE(nullptr, editor_->KeyList->currentItem());
    EXPECT_EQ("Anniversary", editor_->KeyList->currentItem()->text().toStdString());
    EXPECT_EQ(3, editor_->KeyList->count());
    EXPECT_EQ("/sounds/chime.wav", editor_->eEventSound->text().toStdString());
    EXPECT_EQ(dir_.File("picture.png"), editor_->eBitmap->text().toStdString());
    EXPECT_FALSE(editor_->Image1->pixmap().isNull());
    editor_->hide();
}

TEST_F(UnshownEditorTest, ShowingBuildsTheControlsOnceAndKeepsThem) {
    StartWithTypes(false);
    editor_->show();
    QListWidget* list = editor_->KeyList;
    const qsizetype controls = editor_->findChildren<QWidget*>().size();
    editor_->hide();
    editor_->show();
    editor_->BuildWindow();

    EXPECT_EQ(list, editor_->KeyList);
    EXPECT_EQ(controls, editor_->findChildren<QWidget*>().size());
    EXPECT_EQ("Anniversary", editor_->eName->text().toStdString());
    editor_->hide();
}

TEST_F(UnshownEditorTest, EditBoxColourSetBeforeShowingReachesTheEditBoxes) {
    StartWithTypes(false);
    editor_->SetEditBoxColor(platform::clYellow);

    editor_->BuildWindow();

    for (QWidget* edit :
         std::initializer_list<QWidget*>{editor_->eName, editor_->eEventSound, editor_->eBitmap})
        EXPECT_EQ(QColor(Qt::yellow), edit->palette().color(QPalette::Base))
            << edit->objectName().toStdString();
}

struct HandlerCase {
    const char* name;
    std::function<void(TfrmEventEditor&)> run;
    std::function<bool(TfrmEventEditor&)> acted;
};

class UnshownHandlerTest : public UnshownEditorTest,
                           public ::testing::WithParamInterface<HandlerCase> {};

// A handler that works on the controls makes them first and then does its work on them.
TEST_P(UnshownHandlerTest, MakesTheControlsAndActs) {
    StartWithTypes(false);

    GetParam().run(*editor_);

    ASSERT_TRUE(editor_->WindowBuilt());
    EXPECT_TRUE(GetParam().acted(*editor_));
}

INSTANTIATE_TEST_SUITE_P(
    Handlers, UnshownHandlerTest,
    ::testing::Values(
        HandlerCase{
            "Add", [](TfrmEventEditor& e) { e.sbAddClick(); },
            [](TfrmEventEditor& e) { return e.eName->text().isEmpty() && !e.sbAdd->isEnabled(); }},
        HandlerCase{"RejectShowsTheSelectedType",
                    [](TfrmEventEditor& e) {
                        e.ClearEventFields();
                        e.sbRejectClick();
                    },
                    [](TfrmEventEditor& e) { return e.eName->text() == "Anniversary"; }},
        HandlerCase{
            "DeleteBitmapBlinks", [](TfrmEventEditor& e) { e.SpeedButton1Click(); },
            [](TfrmEventEditor& e) { return e.eBitmap->text().isEmpty() && e.Timer1->isActive(); }},
        HandlerCase{"BlinkShowsTheSquare", [](TfrmEventEditor& e) { e.Timer1Timer(); },
                    [](TfrmEventEditor& e) { return !e.Shape1->isHidden(); }},
        HandlerCase{"PageUpSelectsTheFirstType",
                    [](TfrmEventEditor& e) {
                        QKeyEvent key(QEvent::KeyRelease, Qt::Key_PageUp, Qt::NoModifier);
                        e.FormKeyUp(key);
                    },
                    [](TfrmEventEditor& e) {
                        return e.KeyList->currentRow() == 0 && e.eName->text() == "Anniversary";
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace editors_tests
