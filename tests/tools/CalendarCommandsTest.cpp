// pellmark-qdb's calendar commands run as a program: a calendar imported, exported, read by
// another iCalendar reader (python3-icalendar, where it is installed) and imported into another
// store gives the same reminders; a second import keeps what is stored unless it replaces; and
// an import is refused while the program holds the store.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/Collation.h"
#include "store/QDB.h"
#include "tests/support/TempDir.h"
#include "tests/tools/ToolProcess.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadWhole;

// Far enough ahead that no run of the tests finds them gone by.
constexpr const char* kCalendar =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Example//Hand written//EN\r\n"
    "BEGIN:VEVENT\r\nUID:one@example.com\r\nDTSTAMP:20260101T000000Z\r\n"
    "DTSTART;VALUE=DATE:20350317\r\nSUMMARY:Jörg's birthday\r\nRRULE:FREQ=YEARLY\r\n"
    "CATEGORIES:Birthday\r\n"
    "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:x\r\nTRIGGER:-P14D\r\nREPEAT:2\r\n"
    "DURATION:P7D\r\nEND:VALARM\r\n"
    "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:x\r\nTRIGGER:PT8H15M\r\nEND:VALARM\r\n"
    "END:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:two@example.com\r\nDTSTAMP:20260101T000000Z\r\n"
    "DTSTART;VALUE=DATE:20350402\r\nSUMMARY:Bins\r\nRRULE:FREQ=WEEKLY;INTERVAL=2\r\n"
    "DESCRIPTION:Grün\\nand grey; ☂\r\nEND:VEVENT\r\n"
    "END:VCALENDAR\r\n";

// Prints what another reader makes of a calendar file: one line per event.
constexpr const char* kReader = R"(
import sys, icalendar
calendar = icalendar.Calendar.from_ical(open(sys.argv[1], 'rb').read())
for event in calendar.walk('VEVENT'):
    triggers = [str(a.get('TRIGGER').to_ical(), 'utf-8') for a in event.walk('VALARM')]
    print('|'.join([str(event.get('UID')), str(event.get('SUMMARY')),
                    event.decoded('DTSTART').isoformat(),
                    str(event.get('RRULE').to_ical(), 'utf-8') if event.get('RRULE') else '',
                    ','.join(triggers), repr(str(event.get('DESCRIPTION', '')))]))
)";

class CalendarCommandsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!fs::exists(testing_support::ToolBinary()))
            GTEST_FAIL() << "build the pellmark-qdb target first";
        platform::setCollationLocaleForTesting("en_US");
        fs::create_directories(dir_.File("config/pellmark"));
        std::ofstream(dir_.File("config/pellmark/registry.reg"), std::ios::binary)
            << "Windows Registry Editor Version 5.00\n\n"
               "[HKEY_CURRENT_USER\\Software\\Pellmark]\n\"TheDateFormat\"=\"dd/mm/yyyy\"\n";
        std::ofstream(dir_.File("in.ics"), std::ios::binary) << kCalendar;
    }

    struct Run {
        testing_support::Ending ending;
        std::string out;
        std::string err;
    };

    Run Tool(const std::vector<std::string>& args, const std::string& program = "") {
        std::vector<std::string> argv{program.empty() ? testing_support::ToolBinary().string()
                                                      : program};
        argv.insert(argv.end(), args.begin(), args.end());
        Run run;
        {
            testing_support::Process process(
                argv, dir_.Path().string(), "/dev/null", dir_.File("out.txt"), dir_.File("err.txt"),
                {"XDG_CONFIG_HOME=" + dir_.File("config"), "LC_ALL=C"});
            run.ending = process.Wait();
        }
        run.out = ReadWhole(dir_.File("out.txt"));
        run.err = ReadWhole(dir_.File("err.txt"));
        return run;
    }

    testing_support::TempDir dir_;
};

TEST_F(CalendarCommandsTest, ExportReadsElsewhereAndImportsBackAsTheSameReminders) {
    const Run imported = Tool({"reminder.qdb", "import-ics", "in.ics"});
    ASSERT_EQ(imported.ending.status, 0) << imported.err;
    EXPECT_EQ(imported.out,
              "stored: 17/03/2035 Jörg's birthday\nstored: 02/04/2035 Bins\n2 stored, 0 skipped\n");
    const Run exported = Tool({"reminder.qdb", "export-ics", "out.ics"});
    ASSERT_EQ(exported.ending.status, 0) << exported.err;
    const Run toStdout = Tool({"reminder.qdb", "export-ics", "-"});
    ASSERT_EQ(toStdout.ending.status, 0) << toStdout.err;
    EXPECT_NE(toStdout.out.find("SUMMARY:Bins\r\n"), std::string::npos) << toStdout.out;

    // Another program's reader.
    std::string python;
    for (const char* candidate : {"/usr/bin/python3", "python3"}) {
        const Run probe = Tool({"-c", "import icalendar"}, candidate);
        if (probe.ending.status == 0) {
            python = candidate;
            break;
        }
    }
    if (!python.empty()) {
        const Run read = Tool({"-c", kReader, "out.ics"}, python);
        ASSERT_EQ(read.ending.status, 0) << read.err;
        EXPECT_EQ(read.out,
                  "Bins@reminder.pellmark|Bins|2035-04-02|FREQ=WEEKLY;INTERVAL=2||'Grün\\nand "
                  "grey; ☂'\n"
                  "J%C3%B6rg%27s%20birthday@reminder.pellmark|Jörg's "
                  "birthday|2035-03-17|FREQ=YEARLY|-P13DT15H,PT8H15M|''\n");
    }

    const Run again = Tool({"other.qdb", "import-ics", "out.ics"});
    ASSERT_EQ(again.ending.status, 0) << again.err;
    const Run first = Tool({"reminder.qdb", "reminders"});
    const Run second = Tool({"other.qdb", "reminders"});
    EXPECT_EQ(second.out, first.out);
    EXPECT_NE(first.out.find("17/03/2035 Jörg's birthday\t2035-03-17\t2035-03-03\t5\t14\t7\t08:15"),
              std::string::npos)
        << first.out;

    const Run kept = Tool({"reminder.qdb", "import-ics", "in.ics"});
    EXPECT_EQ(kept.ending.status, 0) << kept.err;
    EXPECT_NE(kept.out.find("skipped: Bins: a reminder with this date text is stored already "
                            "(02/04/2035 Bins)\n0 stored, 2 skipped\n"),
              std::string::npos)
        << kept.out;
    const Run replaced = Tool({"reminder.qdb", "import-ics", "in.ics", "--replace"});
    EXPECT_EQ(replaced.ending.status, 0) << replaced.err;
    EXPECT_NE(replaced.out.find("replaced: 02/04/2035 Bins\n"), std::string::npos) << replaced.out;
    EXPECT_EQ(Tool({"reminder.qdb", "reminders"}).out, first.out);

    if (python.empty())
        GTEST_SKIP() << "python3-icalendar is not installed (apt-get install python3-icalendar): "
                        "the export was not read by a second reader";
}

TEST_F(CalendarCommandsTest, ImportIsRefusedWhileTheProgramHoldsTheStore) {
    store::TQDB program;
    program.OpenFile(dir_.File("reminder.qdb"));
    const Run refused = Tool({"reminder.qdb", "import-ics", "in.ics"});
    EXPECT_EQ(refused.ending.status, 1);
    EXPECT_NE(refused.err.find("seems to be in use by another program"), std::string::npos)
        << refused.err;
    EXPECT_EQ(program.Count(), 0);
    // Reading goes on.
    EXPECT_EQ(Tool({"reminder.qdb", "export-ics", "-"}).ending.status, 0);
    program.Close();
    EXPECT_EQ(Tool({"reminder.qdb", "import-ics", "in.ics"}).ending.status, 0);

    const Run wrong = Tool({"reminder.qdb", "import-ics", "in.ics", "--force"});
    EXPECT_EQ(wrong.ending.status, 2) << wrong.err;
    const Run missing = Tool({"reminder.qdb", "import-ics", "none.ics"});
    EXPECT_EQ(missing.ending.status, 1);
    EXPECT_NE(missing.err.find("could not read the calendar none.ics"), std::string::npos)
        << missing.err;
}

}  // namespace
