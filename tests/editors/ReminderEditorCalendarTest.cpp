// The reminder editor's Export and Import buttons: the stored reminders written to the calendar
// file the user picks, and a calendar file's events stored as reminders through the editor's
// accept, the user asked before a stored date text gives way, the list showing the new keys; and
// what the user is told when the calendar module cannot be loaded.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QToolButton>
#include <filesystem>
#include <fstream>

#include "exchange/module/CalendarModule.h"
#include "tests/editors/ReminderEditorFixture.h"
#include "tests/support/TempDir.h"

namespace {

using editors_tests::ReminderEditorTest;
using platform::DialogAnswer;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

constexpr const char* kCalendar =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//x//y//EN\r\n"
    "BEGIN:VEVENT\r\nUID:a\r\nDTSTAMP:20260101T000000Z\r\nDTSTART;VALUE=DATE:20270107\r\n"
    "SUMMARY:Bins\r\nDESCRIPTION:from the file\r\nRRULE:FREQ=WEEKLY\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:b\r\nDTSTAMP:20260101T000000Z\r\nDTSTART;VALUE=DATE:20261201\r\n"
    "SUMMARY:Rent\r\nRRULE:FREQ=MONTHLY\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:c\r\nDTSTAMP:20260101T000000Z\r\nDTSTART;VALUE=DATE:20261201\r\n"
    "SUMMARY:Gym\r\nRRULE:FREQ=DAILY\r\nEND:VEVENT\r\n"
    "END:VCALENDAR\r\n";

TEST_F(ReminderEditorTest, ExportWritesEveryReminderToTheChosenFile) {
    StoreReminder(Weekly("31/12/2026", "Bins"));
    StoreReminder(Weekly("01/01/2027", "Rent"));
    Start();
    const std::string path = dir_.File("reminders.ics");
    dialogs_.ExpectOpenFile(QString::fromStdString(path));
    dialogs_.ExpectMessage(
        QStringLiteral("2 reminders written to %1.").arg(QString::fromStdString(path)));
    Click(editor_->btnExportCalendar);
    EXPECT_FALSE(dialogs_.LastOpenFileRequest().mustExist);
    const std::string calendar = ReadFile(path);
    EXPECT_NE(calendar.find("SUMMARY:Bins\r\n"), std::string::npos) << calendar;
    EXPECT_NE(calendar.find("DTSTART;VALUE=DATE:20270101\r\n"), std::string::npos) << calendar;

    // A file that exists is replaced only when the user says so.
    dialogs_.ExpectOpenFile(QString::fromStdString(path));
    dialogs_.ExpectConfirm({}, DialogAnswer::No);
    std::ofstream(path, std::ios::binary) << "mine";
    Click(editor_->btnExportCalendar);
    EXPECT_EQ(ReadFile(path), "mine");
}

// The calendar is written as a new file of the user's own, whatever stood at the name.
TEST_F(ReminderEditorTest, ExportRefusesALinkIntoAFolderAndTakesNoWriteAccessFromAnOldFile) {
    StoreReminder(Weekly("31/12/2026", "Bins"));
    Start();
    const std::string path = dir_.File("reminders.ics");
    std::filesystem::create_directory(dir_.File("calendars"));
    std::filesystem::create_symlink("calendars", path);
    dialogs_.ExpectOpenFile(QString::fromStdString(path));
    dialogs_.ExpectConfirm({}, DialogAnswer::Yes);
    dialogs_.ExpectMessage();
    Click(editor_->btnExportCalendar);
    ASSERT_FALSE(dialogs_.Prompts().empty());
    const QString told = dialogs_.Prompts().back().text;
    EXPECT_TRUE(told.startsWith("The calendar was not written: " + QString::fromStdString(path)))
        << told.toStdString();
    EXPECT_TRUE(told.contains("calendars, which is a folder")) << told.toStdString();
    EXPECT_TRUE(std::filesystem::is_empty(dir_.File("calendars")));

    std::filesystem::remove(path);
    std::ofstream(path, std::ios::binary) << "old";
    std::filesystem::permissions(path, std::filesystem::perms::all);
    dialogs_.ExpectOpenFile(QString::fromStdString(path));
    dialogs_.ExpectConfirm({}, DialogAnswer::Yes);
    dialogs_.ExpectMessage();
    Click(editor_->btnExportCalendar);
    EXPECT_NE(ReadFile(path).find("SUMMARY:Bins\r\n"), std::string::npos);
    using std::filesystem::perms;
    EXPECT_EQ(perms::owner_all | perms::group_read | perms::group_exec | perms::others_read |
                  perms::others_exec,
              std::filesystem::status(path).permissions());
}

TEST_F(ReminderEditorTest, ImportStoresTheEventsAndAsksBeforeReplacing) {
    StoreReminder(Weekly("31/12/2026", "Bins"));
    Start();
    const std::string path = dir_.File("calendar.ics");
    std::ofstream(path, std::ios::binary) << kCalendar;

    dialogs_.ExpectOpenFile(QString::fromStdString(path));
    dialogs_.ExpectConfirm(QStringLiteral("Reminders with these date texts are stored already:\n"
                                          "31/12/2026 Bins\n\nReplace them with the file's "
                                          "events? (No keeps them as they are.)"),
                           DialogAnswer::No);
    dialogs_.ExpectMessage(
        QStringLiteral("stored: 01/01/2027 Rent\n"
                       "skipped: Gym: it recurs every day; reminders recur weekly, fortnightly, "
                       "monthly, six-monthly or yearly\n"
                       "skipped: Bins: a reminder with this date text is stored already "
                       "(31/12/2026 Bins)\n"
                       "1 stored, 2 skipped"));
    Click(editor_->btnImportCalendar);
    EXPECT_EQ(dialogs_.LastConfirmDefault(), DialogAnswer::No) << "Return keeps the stored ones";
    EXPECT_EQ(StoredKeys(), (std::vector<std::string>{"01/01/2027 Rent", "31/12/2026 Bins"}));
    EXPECT_EQ(editor_->KeyList->count(), 2);
    EXPECT_EQ(Stored("31/12/2026 Bins")->Description, Weekly("31/12/2026", "Bins").Description);

    dialogs_.ExpectOpenFile(QString::fromStdString(path));
    dialogs_.ExpectConfirm({}, DialogAnswer::Yes);
    dialogs_.ExpectMessage();
    Click(editor_->btnImportCalendar);
    EXPECT_EQ(StoredKeys(), (std::vector<std::string>{"01/01/2027 Rent", "07/01/2027 Bins"}));
    EXPECT_EQ(Stored("07/01/2027 Bins")->Description, "from the file");

    // Cancel stores nothing.
    dialogs_.ExpectOpenFile(QString::fromStdString(path));
    dialogs_.ExpectConfirm({}, DialogAnswer::Cancel);
    Click(editor_->btnImportCalendar);
    EXPECT_EQ(StoredKeys().size(), 2u);
}

TEST_F(ReminderEditorTest, ImportQuestionNamesAnOldStoredDateTextDecoded) {
    StoreReminder(Weekly("31/12/2026", "Caf\xE9"));  // Windows-1252, as the old program wrote it
    Start();
    const std::string path = dir_.File("calendar.ics");
    std::ofstream(path, std::ios::binary)
        << "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//x//y//EN\r\n"
           "BEGIN:VEVENT\r\nUID:a\r\nDTSTAMP:20260101T000000Z\r\nDTSTART;VALUE=DATE:20270107\r\n"
           "SUMMARY:Caf\u00E9\r\nRRULE:FREQ=WEEKLY\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";

    dialogs_.ExpectOpenFile(QString::fromStdString(path));
    dialogs_.ExpectConfirm(QStringLiteral("Reminders with these date texts are stored already:\n"
                                          "31/12/2026 Caf\u00E9\n\nReplace them with the file's "
                                          "events? (No keeps them as they are.)"),
                           DialogAnswer::Cancel);
    Click(editor_->btnImportCalendar);
    EXPECT_EQ(StoredKeys(), std::vector<std::string>{"31/12/2026 Caf\xE9"});
}

// The module missing, or a file in its place that is no library: either button says so, naming
// the file, before any file is asked for, and nothing changes; with the module back both work.
struct UnloadableModule {
    const char* contents;  // nullptr: no file at all
    const char* says;      // what follows the file's name in the message
    QToolButton* TfrmDatabase::*button;
};

class CalendarModuleMissing : public ReminderEditorTest,
                              public ::testing::WithParamInterface<UnloadableModule> {
  protected:
    ~CalendarModuleMissing() override { exchange::UseCalendarModule({}); }
};

TEST_P(CalendarModuleMissing, ButtonNamesTheFileAndChangesNothing) {
    StoreReminder(Weekly("31/12/2026", "Bins"));
    Start();
    const std::string module = dir_.File("lib/pellmark-ical.so");
    if (GetParam().contents) {
        std::filesystem::create_directories(dir_.File("lib"));
        std::ofstream(module, std::ios::binary) << GetParam().contents;
    }
    exchange::UseCalendarModule(module);
    dialogs_.ExpectMessage();
    Click(editor_->*GetParam().button);
    ASSERT_FALSE(dialogs_.Prompts().empty());
    EXPECT_TRUE(dialogs_.Prompts().back().text.startsWith(
        QStringLiteral("Calendar files cannot be read or written: %1 %2")
            .arg(QString::fromStdString(module), QString::fromUtf8(GetParam().says))))
        << dialogs_.Prompts().back().text.toStdString();
    EXPECT_EQ(StoredKeys(), std::vector<std::string>{"31/12/2026 Bins"});

    exchange::UseCalendarModule({});
    const std::string path = dir_.File("reminders.ics");
    dialogs_.ExpectOpenFile(QString::fromStdString(path));
    dialogs_.ExpectMessage(
        QStringLiteral("1 reminders written to %1.").arg(QString::fromStdString(path)));
    Click(editor_->btnExportCalendar);
    EXPECT_NE(ReadFile(path).find("SUMMARY:Bins\r\n"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    EitherButton, CalendarModuleMissing,
    ::testing::Values(UnloadableModule{nullptr, "is missing.", &TfrmDatabase::btnExportCalendar},
                      UnloadableModule{nullptr, "is missing.", &TfrmDatabase::btnImportCalendar},
                      UnloadableModule{"not a library",
                                       "cannot be loaded: ", &TfrmDatabase::btnImportCalendar}));

}  // namespace
