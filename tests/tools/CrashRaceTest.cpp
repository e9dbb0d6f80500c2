// The tool's writing commands run as separate processes, several at once on two stores, one of
// each round killed (SIGKILL) at a random moment of its run: no write that reported success may
// be lost, no killed or refused write may leave anything but the old or the new state, and what
// the killed runs left in the temporary directory and beside the stores is cleared away by the
// runs after them. The counts are printed.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <thread>

#include "platform/Collation.h"
#include "store/QDB.h"
#include "store/StoreSnapshot.h"
#include "tests/support/DirListing.h"
#include "tests/support/TempDir.h"
#include "tests/tools/ToolProcess.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Process;

constexpr int kKills = 300;
const char* const kStores[] = {"reminder.qdb", "Events.qdb"};

// What a write put under its key, and whether the tool said it succeeded.
struct Write {
    std::string store;
    std::string value;
    enum Outcome { Succeeded, Refused, Killed, Failed } outcome = Failed;
};

class CrashAndRace : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!fs::exists(testing_support::ToolBinary()))
            GTEST_FAIL() << "build the pellmark-qdb target first";
        fs::create_directory(data_);
        fs::create_directory(tmp_);
        platform::setCollationLocaleForTesting("en_US");
        // Stores of some size, so that a write-back takes long enough to be killed in.
        for (const char* name : kStores) {
            store::TQDB db;
            db.OpenFile((fs::path(data_) / name).string());
            const std::string item(200, 'p');
            for (int i = 0; i < 3000; ++i)
                db.AddItem(item.data(), 200, "pre-" + std::to_string(100000 + i));
            db.Close();
        }
    }

    std::unique_ptr<Process> Start(const std::string& store, const std::string& key,
                                   const std::string& value, int slot) {
        const std::string in = (fs::path(io_.Path()) / ("in" + std::to_string(slot))).string();
        std::ofstream(in, std::ios::binary) << value;
        const std::string base = (fs::path(io_.Path()) / std::to_string(slot)).string();
        return std::make_unique<Process>(
            std::vector<std::string>{testing_support::ToolBinary().string(), store, "put", key},
            data_, in, base + ".out", base + ".err",
            std::vector<std::string>{"TMPDIR=" + tmp_, "XDG_RUNTIME_DIR=", "LC_ALL=C.UTF-8"});
    }

    testing_support::TempDir dir_;
    testing_support::TempDir io_;
    std::string data_ = dir_.File("data");
    std::string tmp_ = dir_.File("tmp");
};

TEST_F(CrashAndRace, NoReportedWriteIsLostAndNothingIsLeftBehind) {
    const unsigned seed = std::getenv("PELLMARK_SEED") ? std::atoi(std::getenv("PELLMARK_SEED"))
                                                       : std::random_device{}();
    std::mt19937 random(seed);
    std::map<std::string, Write> writes;

    // How long one write takes here, to spread the kills over a whole run.
    const auto started = std::chrono::steady_clock::now();
    {
        auto timing = Start(kStores[0], "timing", "t", 0);
        ASSERT_EQ(timing->Wait().status, 0) << timing->Err();
    }
    writes["timing"] = Write{kStores[0], "t", Write::Succeeded};
    const auto oneRun = std::chrono::steady_clock::now() - started;

    int kills = 0, rounds = 0, processes = 0;
    std::vector<std::string> otherFailures;
    while (kills < kKills) {
        ++rounds;
        const int writers = std::uniform_int_distribution<int>(2, 8)(random);
        const int victim = std::uniform_int_distribution<int>(0, writers - 1)(random);
        std::vector<std::pair<std::string, std::unique_ptr<Process>>> running;
        for (int w = 0; w < writers; ++w) {
            const std::string key = "w" + std::to_string(rounds) + "-" + std::to_string(w);
            const std::string store = kStores[random() % 2];
            std::string value(std::uniform_int_distribution<int>(1, 4000)(random), '\0');
            for (char& c : value) c = static_cast<char>(random());
            writes[key] = Write{store, value};
            running.emplace_back(key, Start(store, key, value, w));
            ++processes;
        }
        const auto delay = std::chrono::duration_cast<std::chrono::microseconds>(
            oneRun * std::uniform_real_distribution<double>(0.0, 1.0)(random));
        std::this_thread::sleep_for(delay);
        running[static_cast<std::size_t>(victim)].second->Kill();
        for (auto& [key, process] : running) {
            const testing_support::Ending end = process->Wait();
            Write& write = writes[key];
            if (end.killed) {
                write.outcome = Write::Killed;
                ++kills;
            } else if (end.status == 0) {
                write.outcome = Write::Succeeded;
            } else if (process->Err().find("seems to be in use by another program") !=
                       std::string::npos) {
                write.outcome = Write::Refused;
            } else {
                otherFailures.push_back(key + ": " + process->Err());
            }
        }
    }
    // One more run on each store, after every kill: it clears away what the killed runs left
    // (a killed holder leaves its lock file behind for the next one to take).
    for (const char* name : kStores) {
        const std::string key = std::string("last ") + name;
        auto last = Start(name, key, "l", 0);
        ASSERT_EQ(last->Wait().status, 0) << last->Err();
        writes[key] = Write{name, "l", Write::Succeeded};
    }

    std::map<Write::Outcome, int> counts;
    for (const auto& [key, write] : writes) ++counts[write.outcome];
    int lost = 0, wrong = 0, present = 0;
    std::map<std::string, std::unique_ptr<store::StoreSnapshot>> snapshots;
    for (const char* name : kStores)
        snapshots[name] = std::make_unique<store::StoreSnapshot>((fs::path(data_) / name).string());
    for (const auto& [key, write] : writes) {
        const store::StoreSnapshot& s = *snapshots[write.store];
        std::int32_t at = 0;
        if (!s.Find(key, at)) {
            if (write.outcome == Write::Succeeded) {
                ++lost;
                ADD_FAILURE() << "lost: " << key << " in " << write.store;
            }
            continue;
        }
        ++present;
        if (s.Item(at) != write.value) {
            ++wrong;
            ADD_FAILURE() << key << " holds other bytes than were written";
        }
        EXPECT_NE(write.outcome, Write::Refused) << key << " was refused but is stored";
    }
    for (const auto& [name, s] : snapshots) {
        int prefilled = 0;
        for (std::int32_t i = 0; i < s->Count(); ++i) prefilled += s->Key(i).substr(0, 4) == "pre-";
        EXPECT_EQ(prefilled, 3000) << name;
    }

    std::cout << "crash and race (seed " << seed << "): " << processes + 3 << " writing runs in "
              << rounds << " rounds of 2 to 8, " << kills << " killed, " << counts[Write::Succeeded]
              << " succeeded, " << counts[Write::Refused] << " refused as in use, "
              << otherFailures.size() << " failed otherwise; " << present
              << " of the writes stored, " << lost << " successful ones lost, " << wrong
              << " with other bytes\n";
    EXPECT_TRUE(otherFailures.empty()) << otherFailures.front();
    EXPECT_EQ(testing_support::EntryNames(data_),
              (std::vector<std::string>{"Events.qdb", "reminder.qdb"}))
        << "no lock file, no half-written replacement and no file written beside is left";
    EXPECT_EQ(testing_support::EntryNames(tmp_), std::vector<std::string>{})
        << "the killed runs' working files are removed";
}

}  // namespace
