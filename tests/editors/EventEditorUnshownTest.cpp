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
        UnshownCase{"Lookup", [](TfrmEventEditor& e) { e.ShowEventType("Birthday"); }},
        UnshownCase{"LookupOfAnUnknownType", [](TfrmEventEditor& e) { e.ShowEventType("Outing"); }},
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
    const char* lookup;  // nullptr: only the start-up
    bool found;
    const char* shownName;
    const char* shownSound;
    bool picture;
};

class UnshownLookupTest : public UnshownEditorTest,
                          public ::testing::WithParamInterface<LookupCase> {};

// The same lookup on an editor never shown and on one already shown: the values read and the
// controls made afterwards must agree with the shown editor's controls.
TEST_P(UnshownLookupTest, ControlsMadeLaterShowWhatWasLookedUp) {
    const LookupCase& c = GetParam();
    StartWithTypes(false);
    if (c.lookup) {
        EXPECT_EQ(c.found, editor_->ShowEventType(c.lookup));
    }
    EXPECT_EQ(c.shownName, editor_->Name().toStdString());
    EXPECT_EQ(c.shownSound, editor_->EventSound().toStdString());
    EXPECT_EQ(c.picture, !editor_->Bitmap().isEmpty());
    const std::string selected = editor_->SelectedEventKey();
    EXPECT_EQ(model::EventTypeKey(c.shownName), selected);

    editor_->show();

    ASSERT_TRUE(editor_->WindowBuilt());
    ASSERT_NE(nullptr, editor_->KeyList->currentItem());
    EXPECT_EQ(c.shownName, editor_->KeyList->currentItem()->text().toStdString());
    EXPECT_EQ(selected, editor_->SelectedEventKey());
    EXPECT_EQ(3, editor_->KeyList->count());
    EXPECT_EQ(c.shownName, editor_->eName->text().toStdString());
    EXPECT_EQ(c.shownSound, editor_->eEventSound->text().toStdString());
    EXPECT_EQ(editor_->Bitmap(), editor_->eBitmap->text());
    EXPECT_EQ(c.picture, !editor_->Image1->pixmap().isNull());
    editor_->hide();

    // The editor that was shown from the start ends in the same state.
    Restart();
    if (c.lookup) editor_->ShowEventType(c.lookup);
    EXPECT_EQ(c.shownName, editor_->KeyList->currentItem()->text().toStdString());
    EXPECT_EQ(c.shownSound, editor_->eEventSound->text().toStdString());
    EXPECT_EQ(c.picture, !editor_->Image1->pixmap().isNull());
}

INSTANTIATE_TEST_SUITE_P(Lookups, UnshownLookupTest,
                         ::testing::Values(LookupCase{"StartUpShowsTheFirstType", nullptr, true,
                                                      "Anniversary", "/sounds/chime.wav", true},
                                           LookupCase{"ExactName", "Birthday", true, "Birthday",
                                                      "/sounds/party.wav", false},
                                           LookupCase{"OtherLetterCase", "BIRTHDAY", true,
                                                      "Birthday", "/sounds/party.wav", false},
                                           LookupCase{"UnknownTypeChangesNothing", "Outing", false,
                                                      "Anniversary", "/sounds/chime.wav", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UnshownEditorTest, PictureThatCannotBeShownLeavesNoEarlierPictureForLater) {
    StartWithTypes(false);
    ASSERT_FALSE(editor_->Bitmap().isEmpty()) << "the first type has a picture";

    EXPECT_THROW(editor_->ShowEventType("Zoo"), editors::EFOpenError);
    EXPECT_EQ("Zoo", editor_->Name().toStdString());

    editor_->BuildWindow();
    EXPECT_EQ(dir_.File("missing.png"), editor_->eBitmap->text().toStdString());
    EXPECT_TRUE(editor_->Image1->pixmap().isNull());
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
    editor_->ShowEventType("Birthday");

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
                    [](TfrmEventEditor& e) { return e.eName->text() == "Birthday"; }},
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
