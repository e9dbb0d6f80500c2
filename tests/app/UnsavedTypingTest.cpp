// Closing an editor window (reminders, event types, addresses) with typing that is not saved asks
// whether to save it, drop it or stay; browsing and starting a new item without typing close
// without a question. An ending that cannot ask keeps the typing, and the next start offers it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <filesystem>
#include <string>

#include "app/ApplicationForms.h"
#include "controller/fInvisible.h"
#include "editors/DataInput.h"
#include "editors/Events.h"
#include "editors/UnsavedTypingQuestion.h"
#include "editors/frmAddress.h"
#include "model/AddressBlock.h"
#include "model/EventTypeBlock.h"
#include "model/ReminderBlock.h"
#include "store/QDB.h"
#include "tests/app/ApplicationFormsFixture.h"

namespace {

namespace fs = std::filesystem;
using platform::DialogAnswer;

// How a test reaches one editor: the window, the line edit it types into, its buttons, and
// whether the typed text is stored now.
struct Editor {
    const char* name;
    model::TEditorKind kind;
    std::string firstKey;  // the item the window shows when it opens
    QString storedField;   // what its field shows of that item
    const char* file;      // its store
    void (*open)(TForms& forms);
    QWidget* (*window)(TForms& forms);  // null once the window is gone
    QLineEdit* (*field)(TForms& forms);
    QAbstractButton* (*closeButton)(TForms& forms);
    QAbstractButton* (*addButton)(TForms& forms);
    QListWidget* (*list)(TForms& forms);
    // Whether the store's file holds the text as typed into the field of the first item.
    bool (*storedTyped)(const fs::path& dir, const std::string& typed);
    std::optional<model::TEditorTyping> (*typing)(TForms& forms);
};

// The file as it is on disk now, read through a copy (an open store holds its file).
template <typename Read>
bool ReadCopy(const fs::path& dir, const char* file, Read read) {
    const fs::path copy = dir / "copy.qdb";
    fs::remove(copy);
    fs::copy_file(dir / file, copy);
    store::TQDB store;
    store.OpenFile(copy.string());
    const bool result = read(store);
    store.Close();
    fs::remove(copy);
    return result;
}

std::string ItemOf(store::TQDB& store, const std::string& key) {
    if (!store.FindKey(key)) return {};
    std::string block(static_cast<std::size_t>(store.ItemSize()), '\0');
    store.GetItem(block.data());
    return block;
}

TfrmDatabase& Reminders(TForms& forms) {
    return *forms.Database;
}
TfrmEventEditor& EventTypes(TForms& forms) {
    return *forms.EventEditor;
}

const Editor kEditors[] = {
    {"ReminderEditor", model::TEditorKind::Reminders, "01/06/2027 Picnic", "", "reminder.qdb",
     [](TForms& forms) { Reminders(forms).show(); },
     [](TForms& forms) -> QWidget* { return forms.Database; },
     [](TForms& forms) { return Reminders(forms).eRunProgram; },
     [](TForms& forms) -> QAbstractButton* { return Reminders(forms).SpeedButton2; },
     [](TForms& forms) -> QAbstractButton* { return Reminders(forms).btnAdd; },
     [](TForms& forms) { return Reminders(forms).KeyList; },
     [](const fs::path& dir, const std::string& typed) {
         return ReadCopy(dir, "reminder.qdb", [&](store::TQDB& store) {
             const std::string block = ItemOf(store, "01/06/2027 Picnic");
             return !block.empty() && model::ParseReminderFields(block).RunProgram == typed;
         });
     },
     [](TForms& forms) { return Reminders(forms).UnsavedTyping(); }},
    {"EventEditor", model::TEditorKind::EventTypes, "Anniversary", "Anniversary", "Events.qdb",
     [](TForms& forms) { EventTypes(forms).show(); },
     [](TForms& forms) -> QWidget* { return forms.EventEditor; },
     [](TForms& forms) { return EventTypes(forms).eName; },
     [](TForms& forms) -> QAbstractButton* { return EventTypes(forms).SpeedButton6; },
     [](TForms& forms) -> QAbstractButton* { return EventTypes(forms).sbAdd; },
     [](TForms& forms) { return EventTypes(forms).KeyList; },
     // A name typed after the stored one is a type of its own once accepted.
     [](const fs::path& dir, const std::string& typed) {
         return ReadCopy(dir, "Events.qdb", [&](store::TQDB& store) {
             return !ItemOf(store, "Anniversary" + typed).empty();
         });
     },
     [](TForms& forms) { return EventTypes(forms).UnsavedTyping(); }},
    {"AddressBook", model::TEditorKind::Addresses, "Ada", "", "address.qdb",
     [](TForms& forms) { forms.Controller->AddressBook1Click(); },
     [](TForms& forms) -> QWidget* { return forms.AddressBook; },
     [](TForms& forms) { return forms.AddressBook->Edit[model::atHomeTelephone]; },
     [](TForms& forms) -> QAbstractButton* { return forms.AddressBook->SpeedButton2; },
     [](TForms& forms) -> QAbstractButton* { return forms.AddressBook->btnAdd; },
     [](TForms& forms) { return forms.AddressBook->KeyList; },
     [](const fs::path& dir, const std::string& typed) {
         return ReadCopy(dir, "address.qdb", [&](store::TQDB& store) {
             const std::string block = ItemOf(store, "Ada");
             return !block.empty() &&
                    model::ParseAddressBlock(block)[model::atHomeTelephone] == typed;
         });
     },
     [](TForms& forms) { return forms.AddressBook->UnsavedTyping(); }},
};

void AddItem(const fs::path& file, const std::string& key, const std::string& block) {
    store::TQDB store;
    store.OpenFile(file.string());
    store.AddItem(block.data(), static_cast<std::int32_t>(block.size()), key);
    store.Close();
}

model::TReminderFields Picnic(const std::string& date, const std::string& text) {
    model::TReminderFields fields;
    fields.NextReminderDate = fields.EventDate = date;
    fields.DateText = text;
    fields.Description = "Caf\xE9";  // as an older file holds it, in Windows-1252
    fields.EventFrequency = fields.FirstReminder = fields.ReminderFrequency = 0;
    return fields;
}

class UnsavedTypingTest : public app_tests::ApplicationFormsTest {
  protected:
    // Two stored items in each editor, the first one shown when the window opens.
    UnsavedTypingTest() {
        AddItem(dir_.Path() / "reminder.qdb", "01/06/2027 Picnic",
                model::BuildReminderBlock(Picnic("01/06/2027", "Picnic")));
        AddItem(dir_.Path() / "reminder.qdb", "02/06/2027 Walk",
                model::BuildReminderBlock(Picnic("02/06/2027", "Walk")));
        for (const char* type : {"Anniversary", "Birthday"})
            AddItem(dir_.Path() / "Events.qdb", type, model::BuildEventBlock({{}, type, {}}));
        for (const char* name : {"Ada", "Bob"})
            AddItem(dir_.Path() / "address.qdb", name, model::BuildAddressBlock({name}));
    }

    static void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    static void ClickRow(QListWidget* list, int row) {
        const QRect place = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
    }
    // Types as the keyboard does; a letter beyond ASCII comes as the text of its key press.
    static void Type(QLineEdit* field, const QString& text) {
        field->setFocus();
        for (const QChar c : text) {
            if (c.unicode() < 0x80) {
                QTest::keyClick(field, c.toLatin1());
                continue;
            }
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    // Clicks Close; a window that deletes itself is gone afterwards.
    static void Close(const Editor& editor, TForms& forms) {
        Click(editor.closeButton(forms));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static bool Open(const Editor& editor, TForms& forms) {
        QWidget* window = editor.window(forms);
        return window && window->isVisible();
    }
};

class CloseQuestionTest : public UnsavedTypingTest,
                          public ::testing::WithParamInterface<std::tuple<Editor, DialogAnswer>> {};

TEST_P(CloseQuestionTest, TheAnswerSavesDropsOrStays) {
    const auto& [editor, answer] = GetParam();
    TApplicationForms app;
    TForms& forms = app.Forms();
    editor.open(forms);
    ASSERT_TRUE(Open(editor, forms));
    Type(editor.field(forms), "555");

    dialogs_.ExpectConfirm(editors::UnsavedTypingQuestion(editor.kind, editor.firstKey), answer);
    Close(editor, forms);

    EXPECT_EQ(answer == DialogAnswer::Yes, editor.storedTyped(dir_.Path(), "555"));
    if (answer == DialogAnswer::Cancel) {
        ASSERT_TRUE(Open(editor, forms));
        EXPECT_EQ(editor.storedField + "555", editor.field(forms)->text());
        return;
    }
    EXPECT_FALSE(Open(editor, forms));
    // Opened again, the window shows what is stored, and closes without a word.
    editor.open(forms);
    EXPECT_EQ(editor.storedField + (answer == DialogAnswer::Yes ? "555" : ""),
              editor.field(forms)->text());
    Close(editor, forms);
    EXPECT_FALSE(Open(editor, forms));
}

INSTANTIATE_TEST_SUITE_P(EditorsAndAnswers, CloseQuestionTest,
                         ::testing::Combine(::testing::ValuesIn(kEditors),
                                            ::testing::Values(DialogAnswer::Yes, DialogAnswer::No,
                                                              DialogAnswer::Cancel)),
                         [](const auto& info) {
                             const DialogAnswer answer = std::get<1>(info.param);
                             return std::string(std::get<0>(info.param).name) +
                                    (answer == DialogAnswer::Yes  ? "Save"
                                     : answer == DialogAnswer::No ? "Drop"
                                                                  : "Stay");
                         });

class BrowsingTest : public UnsavedTypingTest, public ::testing::WithParamInterface<Editor> {};

TEST_P(BrowsingTest, ClosesWithoutAQuestion) {
    const Editor& editor = GetParam();
    TApplicationForms app;
    TForms& forms = app.Forms();
    editor.open(forms);
    // Through the list by mouse and keys, into a field and out again without typing.
    ClickRow(editor.list(forms), 1);
    QTest::keyClick(editor.list(forms), Qt::Key_Up);
    QTest::keyClick(editor.list(forms), Qt::Key_Down);
    editor.field(forms)->setFocus();
    QTest::keyClick(editor.field(forms), Qt::Key_Home);
    QTest::keyClick(editor.field(forms), Qt::Key_End);
    Close(editor, forms);
    EXPECT_FALSE(Open(editor, forms));

    // A new item with nothing typed into it.
    editor.open(forms);
    Click(editor.addButton(forms));
    Close(editor, forms);
    EXPECT_FALSE(Open(editor, forms));
    EXPECT_TRUE(dialogs_.Prompts().empty());
}

INSTANTIATE_TEST_SUITE_P(Editors, BrowsingTest, ::testing::ValuesIn(kEditors),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UnsavedTypingTest, ASaveThatIsRefusedKeepsTheWindowOpenWithTheTyping) {
    TApplicationForms app;
    TForms& forms = app.Forms();
    forms.Controller->AddressBook1Click();
    TAddress& book = *forms.AddressBook;
    Click(book.btnAdd);
    Type(book.Edit[model::atHomeTelephone], "555");
    dialogs_.ExpectConfirm(editors::UnsavedTypingQuestion(model::TEditorKind::Addresses, {}),
                           DialogAnswer::Yes);
    dialogs_.ExpectMessage("No address to add");
    Click(book.SpeedButton2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(&book, forms.AddressBook);
    EXPECT_TRUE(book.isVisible());
    EXPECT_EQ("555", book.Edit[model::atHomeTelephone]->text());
}

// The program's ending where nobody can answer (a signal; the session's end then quitting).
void EndUnattended(TApplicationForms& app) {
    app.Quiet();
    app.CloseStores(false);
}

unsigned ModeOf(const fs::path& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 01000000;
}

class KeptTypingTest : public UnsavedTypingTest, public ::testing::WithParamInterface<Editor> {
  protected:
    fs::path StateFolder() const { return dir_.Path() / "state-home" / "pellmark"; }
    std::vector<fs::path> KeptFiles() const {
        std::vector<fs::path> files;
        if (fs::exists(StateFolder()))
            for (const auto& entry : fs::directory_iterator(StateFolder()))
                files.push_back(entry.path());
        return files;
    }
    // Types into the editor and ends where nobody can answer; the typing as the editor held it.
    model::TEditorTyping TypeAndEnd(const Editor& editor) {
        TApplicationForms app;
        editor.open(app.Forms());
        Type(editor.field(app.Forms()), QStringLiteral("Caf\u00E9 555"));
        const std::optional<model::TEditorTyping> typing = editor.typing(app.Forms());
        EndUnattended(app);
        EXPECT_TRUE(dialogs_.Prompts().empty());
        return typing.value_or(model::TEditorTyping{});
    }
};

TEST_P(KeptTypingTest, AnEndingThatCannotAskKeepsTheTypingAndTheNextStartRestoresIt) {
    const Editor& editor = GetParam();
    const model::TEditorTyping typed = TypeAndEnd(editor);
    ASSERT_EQ(editor.firstKey, typed.Key);
    const std::vector<fs::path> kept = KeptFiles();
    ASSERT_EQ(1u, kept.size());
    EXPECT_EQ(0700u, ModeOf(StateFolder()));
    EXPECT_EQ(0600u, ModeOf(kept.front()));

    dialogs_.ExpectConfirm(editors::KeptTypingQuestion(typed), DialogAnswer::Yes);
    TApplicationForms next;
    TForms& forms = next.Forms();
    // Only the reminder's typing holds a program to run, and the offer names it.
    EXPECT_EQ(editor.kind == model::TEditorKind::Reminders,
              dialogs_.Prompts().front().text.contains(QStringLiteral("Caf\u00E9 555")));
    ASSERT_TRUE(Open(editor, forms));
    EXPECT_EQ(editor.storedField + QStringLiteral("Caf\u00E9 555"), editor.field(forms)->text());
    EXPECT_EQ(typed, editor.typing(forms));
    EXPECT_TRUE(KeptFiles().empty());
    // Brought back, it is still unsaved: closing asks about it.
    dialogs_.ExpectConfirm(editors::UnsavedTypingQuestion(editor.kind, editor.firstKey),
                           DialogAnswer::Cancel);
    Close(editor, forms);
    EXPECT_TRUE(Open(editor, forms));
}

TEST_P(KeptTypingTest, DroppedItIsGoneAndLaterItIsAskedAgain) {
    const Editor& editor = GetParam();
    const model::TEditorTyping typed = TypeAndEnd(editor);
    dialogs_.ExpectConfirm(editors::KeptTypingQuestion(typed), DialogAnswer::Cancel);
    {
        TApplicationForms later;
        EXPECT_FALSE(editor.window(later.Forms()) && editor.typing(later.Forms()));
        later.CloseStores();
    }
    EXPECT_EQ(1u, KeptFiles().size());
    dialogs_.ExpectConfirm(editors::KeptTypingQuestion(typed), DialogAnswer::No);
    {
        TApplicationForms dropped;
        EXPECT_FALSE(editor.window(dropped.Forms()) && editor.typing(dropped.Forms()));
        dropped.CloseStores();
    }
    EXPECT_TRUE(KeptFiles().empty());
    TApplicationForms quiet;
    EXPECT_EQ(2u, dialogs_.Prompts().size());
}

TEST_P(KeptTypingTest, TypingWhoseItemIsGoneMeanwhileComesBackAsANewItem) {
    const Editor& editor = GetParam();
    const model::TEditorTyping typed = TypeAndEnd(editor);
    {
        store::TQDB store;
        store.OpenFile(dir_.File(editor.file));
        ASSERT_TRUE(store.FindKey(editor.firstKey));
        store.DeleteItem();
        store.Close();
    }
    dialogs_.ExpectConfirm(editors::KeptTypingQuestion(typed), DialogAnswer::Yes);
    TApplicationForms next;
    TForms& forms = next.Forms();
    ASSERT_TRUE(Open(editor, forms));
    EXPECT_EQ(editor.storedField + QStringLiteral("Caf\u00E9 555"), editor.field(forms)->text());
    dialogs_.ExpectConfirm(editors::UnsavedTypingQuestion(editor.kind, {}), DialogAnswer::Cancel);
    Close(editor, forms);
}

TEST_P(KeptTypingTest, AnotherDataFolderIsNotOfferedIt) {
    TypeAndEnd(GetParam());
    fs::create_directory(dir_.Path() / "other");
    {
        const testing_support::ScopedCurrentDir other(dir_.Path() / "other");
        TApplicationForms elsewhere;
        EXPECT_TRUE(dialogs_.Prompts().empty());
        elsewhere.CloseStores();
    }
    EXPECT_EQ(1u, KeptFiles().size());
}

INSTANTIATE_TEST_SUITE_P(Editors, KeptTypingTest, ::testing::ValuesIn(kEditors),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UnsavedTypingTest, KeptTypingComesBackInTheBytesTheEditorHeld) {
    // The description was never typed in and stays in Windows-1252; the program is UTF-8.
    model::TReminderFields before;
    {
        TApplicationForms app;
        app.Forms().Database->show();
        Type(app.Forms().Database->eRunProgram, QStringLiteral("/opt/caf\u00E9"));
        before = app.Forms().Database->Fields();
        EndUnattended(app);
    }
    ASSERT_EQ("Caf\xE9", before.Description);
    ASSERT_EQ("/opt/caf\xC3\xA9", before.RunProgram);
    dialogs_.ExpectConfirm({}, DialogAnswer::Yes);
    TApplicationForms next;
    EXPECT_EQ(before, next.Forms().Database->Fields());
}

TEST_F(UnsavedTypingTest, TypingKeptAtTheSessionsEndAndSavedSinceIsNotOffered) {
    {
        TApplicationForms app;
        TAddress* book = nullptr;
        app.Controller().AddressBook1Click();
        book = app.Forms().AddressBook;
        Type(book->Edit[model::atHomeTelephone], "555");
        app.SaveStores();  // the session is ending
        ASSERT_FALSE(fs::is_empty(dir_.Path() / "state-home" / "pellmark"));
        // It did not end after all, and the user accepts.
        Click(book->btnAccept);
        app.CloseStores();
    }
    EXPECT_TRUE(fs::is_empty(dir_.Path() / "state-home" / "pellmark"));
    TApplicationForms next;
    EXPECT_TRUE(dialogs_.Prompts().empty());
}

TEST_F(UnsavedTypingTest, TheSessionsEndAndTheQuitThatFollowsKeepItOnce) {
    {
        TApplicationForms app;
        app.Forms().EventEditor->show();
        Type(app.Forms().EventEditor->eName, "555");
        app.SaveStores();
        Type(app.Forms().EventEditor->eName, "6");
        EndUnattended(app);
    }
    dialogs_.ExpectConfirm({}, DialogAnswer::Yes);
    TApplicationForms next;
    EXPECT_EQ("Anniversary5556", next.Forms().EventEditor->eName->text());
    EXPECT_TRUE(fs::is_empty(dir_.Path() / "state-home" / "pellmark"));
}

TEST_F(UnsavedTypingTest, KeptTypingOthersCouldHaveWrittenIsNotRead) {
    {
        TApplicationForms app;
        app.Forms().EventEditor->show();
        Type(app.Forms().EventEditor->eName, "555");
        EndUnattended(app);
    }
    const fs::path folder = dir_.Path() / "state-home" / "pellmark";
    ASSERT_FALSE(fs::is_empty(folder));
    for (const auto& entry : fs::directory_iterator(folder))
        fs::permissions(entry.path(), fs::perms::others_write, fs::perm_options::add);
    TApplicationForms next;
    EXPECT_TRUE(dialogs_.Prompts().empty());
    EXPECT_FALSE(next.Forms().EventEditor->HasUnsavedTyping());
}

}  // namespace
