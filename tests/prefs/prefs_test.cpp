#include "platform/prefs/prefs.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

#include "platform/core/log.h"

namespace fs = std::filesystem;

namespace {

class PrefsTest : public ::testing::Test {
  protected:
    PrefsTest() {
        fd::log::setQuiet(true);
        dir = fd::test::makeTempDir("fd-prefs");
    }
    ~PrefsTest() override { fs::remove_all(dir); }

    std::vector<fs::path> filesStartingWith(const std::string& prefix) const {
        std::vector<fs::path> found;
        for (auto& entry : fs::directory_iterator(dir))
            if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry);
        return found;
    }

    fs::path dir;
    fd::log::Capture logs;
};

TEST_F(PrefsTest, IntAndFloatSlotsAreIndependentAndSurviveReopening) {
    {
        fd::Prefs prefs(dir / "nested");
        EXPECT_EQ(prefs.getInt("Level"), 0);
        EXPECT_EQ(prefs.getFloat("MusicOnPref"), 0.0f);
        EXPECT_EQ(prefs.getInt("Level", 7), 7);
        EXPECT_FALSE(prefs.hasKey("Level"));

        prefs.setInt("Level", 12);
        prefs.setFloat("MusicOnPref", 0.2f);
        prefs.setInt("both", -3);
        prefs.setFloat("both", 1.5f);
        EXPECT_EQ(prefs.getInt("Level"), 12);
        EXPECT_EQ(prefs.getFloat("Level"), 0.0f);  // only the int slot was written
        EXPECT_EQ(prefs.getInt("MusicOnPref"), 0);
        EXPECT_TRUE(prefs.hasKey("MusicOnPref"));
        prefs.setInt("Level", 13);  // overwriting one slot keeps the other
        prefs.setInt("both", 4);
        EXPECT_EQ(prefs.getFloat("both"), 1.5f);
    }
    EXPECT_TRUE(fs::exists(dir / "nested" / "prefs.sqlite"));
    fd::Prefs reopened(dir / "nested");
    EXPECT_EQ(reopened.getInt("Level"), 13);
    EXPECT_EQ(reopened.getFloat("MusicOnPref"), 0.2f);
    EXPECT_EQ(reopened.getInt("both"), 4);
    EXPECT_EQ(reopened.getFloat("both"), 1.5f);
    EXPECT_EQ(logs.count(fd::log::Level::Error), 0);
}

TEST_F(PrefsTest, DeletingOneKeyOrAllIsStoredToo) {
    {
        fd::Prefs prefs(dir);
        prefs.setInt("SavedLevel", 9);
        prefs.setFloat("SavedLevel", 2.0f);
        prefs.setInt("Sofa", 2);
        prefs.setInt("color", 1);
        prefs.deleteKey("SavedLevel");
        EXPECT_FALSE(prefs.hasKey("SavedLevel"));
        EXPECT_EQ(prefs.getFloat("SavedLevel"), 0.0f);
        EXPECT_EQ(prefs.getInt("Sofa"), 2);
    }
    {
        fd::Prefs prefs(dir);
        EXPECT_FALSE(prefs.hasKey("SavedLevel"));
        EXPECT_EQ(prefs.getInt("Sofa"), 2);
        prefs.deleteAll();
        EXPECT_FALSE(prefs.hasKey("Sofa"));
        prefs.setInt("FirstAtMenu", 1);  // the store stays usable after a wipe
    }
    fd::Prefs prefs(dir);
    EXPECT_FALSE(prefs.hasKey("Sofa"));
    EXPECT_FALSE(prefs.hasKey("color"));
    EXPECT_EQ(prefs.getInt("FirstAtMenu"), 1);
}

// A child process writes increasing values and reports each one through a pipe once the call has
// returned; it is killed at random moments. Every reported write must be in the file afterwards,
// and the file must open cleanly every time.
TEST_F(PrefsTest, NoReportedWriteIsLostWhenTheProcessIsKilled) {
    std::mt19937 random(20261223);
    int lastReported = 0;
    for (int round = 0; round < 40; ++round) {
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            fd::Prefs prefs(dir);
            for (int value = prefs.getInt("counter") + 1;; ++value) {
                prefs.setInt("counter", value);
                prefs.setFloat("half", value * 0.5f);
                if (write(pipeEnds[1], &value, sizeof value) != sizeof value) _exit(1);
            }
        }
        close(pipeEnds[1]);
        usleep(std::uniform_int_distribution<int>(0, 40000)(random));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself in round " << round;
        int value = 0;
        while (read(pipeEnds[0], &value, sizeof value) == sizeof value)
            lastReported = std::max(lastReported, value);
        close(pipeEnds[0]);

        logs.clear();
        fd::Prefs prefs(dir);
        ASSERT_EQ(logs.count(fd::log::Level::Error), 0) << "round " << round;
        int counter = prefs.getInt("counter");
        ASSERT_GE(counter, lastReported) << "round " << round;
        // A kill may fall between the two writes of a value (in more than one round running),
        // but the half of every reported value was written before the report.
        float half = prefs.getFloat("half");
        ASSERT_GE(half, lastReported * 0.5f) << "round " << round;
        ASSERT_LE(half, counter * 0.5f) << "round " << round;
    }
    EXPECT_GT(lastReported, 0) << "the writer never got a write through";
    EXPECT_TRUE(filesStartingWith("prefs.sqlite.corrupt").empty());
}

// A child writes the next level and the progress together and is killed inside or just after:
// the file holds both new values or both old ones, never one of each.
TEST_F(PrefsTest, WritesMadeTogetherAreKeptTogetherOrNotAtAll) {
    struct Case {
        bool killedInside;
        int level, saved;
    };
    for (const Case& c : {Case{true, 5, 5}, Case{false, 6, 6}}) {
        SCOPED_TRACE(c.killedInside ? "killed between the writes" : "killed after them");
        {
            fd::Prefs prefs(dir);
            prefs.setInt("Level", 5);
            prefs.setInt("SavedLevel", 5);
        }
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            fd::Prefs prefs(dir);
            prefs.together([&] {
                prefs.setInt("Level", 6);
                if (prefs.getInt("Level") != 6) _exit(1);  // read back at once, as always
                if (c.killedInside) raise(SIGKILL);
                prefs.together([&] { prefs.setInt("SavedLevel", 6); });  // nested: one write
            });
            raise(SIGKILL);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        logs.clear();
        fd::Prefs prefs(dir);
        EXPECT_EQ(prefs.getInt("Level"), c.level);
        EXPECT_EQ(prefs.getInt("SavedLevel"), c.saved);
        EXPECT_EQ(logs.count(fd::log::Level::Error), 0);
    }
}

TEST_F(PrefsTest, UnreadableFileIsMovedAsideAndTheStoreStartsEmpty) {
    {
        std::ofstream garbage(dir / "prefs.sqlite", std::ios::binary);
        for (int i = 0; i < 4096; ++i)
            garbage.put(static_cast<char>((i * 131 + 7) % 251));
    }
    fd::Prefs prefs(dir);
    EXPECT_TRUE(logs.contains(fd::log::Level::Error, "unreadable"));
    EXPECT_FALSE(prefs.hasKey("Level"));
    auto aside = filesStartingWith("prefs.sqlite.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(fs::file_size(aside[0]), 4096u);  // kept whole for inspection

    prefs.setInt("Level", 3);
    logs.clear();
    fd::Prefs reopened(dir);
    EXPECT_EQ(reopened.getInt("Level"), 3);
    EXPECT_EQ(logs.count(fd::log::Level::Error), 0);
}

// Tests run as root, for whom permission bits do not hold; the store is opened by a child that
// has given root up, so the folder and the file are as unwritable as they are for a player.
TEST_F(PrefsTest, AStoreThatCannotBeWrittenShowsItsProgressForThisRunOnly) {
    {
        fd::Prefs prefs(dir);
        prefs.setInt("SavedLevel", 12);
        prefs.setFloat("MusicOnPref", 0.5f);
    }
    const fs::path file = dir / "prefs.sqlite";
    fs::permissions(dir, fs::perms::owner_all | fs::perms::group_all | fs::perms::others_all,
                    fs::perm_options::remove);
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                             fs::perms::group_exec | fs::perms::others_read |
                             fs::perms::others_exec);
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        constexpr uid_t kNobody = 65534;
        if (getuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(100);
        logs.clear();
        fd::Prefs prefs(dir);
        int faults = 0;
        if (prefs.writable()) faults |= 1;
        if (prefs.getInt("SavedLevel") != 12 || prefs.getFloat("MusicOnPref") != 0.5f) faults |= 2;
        prefs.setInt("SavedLevel", 13);  // this run goes on with it
        if (prefs.getInt("SavedLevel") != 13) faults |= 4;
        prefs.deleteAll();
        if (logs.count(fd::log::Level::Error) != 0) faults |= 8;  // no complaint per write
        if (!logs.contains(fd::log::Level::Warning, "progress will not be saved")) faults |= 16;
        _exit(faults);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "faults (bits): writable, values, run value, errors, "
                                         "warning; 100: cannot give root up";
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
    fd::Prefs reopened(dir);
    EXPECT_TRUE(reopened.writable());
    EXPECT_EQ(reopened.getInt("SavedLevel"), 12);  // the file is as it was
    EXPECT_TRUE(filesStartingWith("prefs.sqlite.corrupt").empty());
}

TEST_F(PrefsTest, AStoreThatCannotBeOpenedAtAllStartsEmptyAndSaysSo) {
    std::ofstream(dir / "file") << "not a folder";
    fd::Prefs prefs(dir / "file");
    EXPECT_FALSE(prefs.writable());
    EXPECT_FALSE(prefs.hasKey("Level"));
    prefs.setInt("Level", 4);
    EXPECT_EQ(prefs.getInt("Level"), 4);
    EXPECT_TRUE(logs.contains(fd::log::Level::Error, "progress will not be saved"));
}

}  // namespace
