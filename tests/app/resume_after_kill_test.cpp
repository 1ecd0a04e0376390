// The whole-game run killed outright at three moments (in the menu's first launch, in the middle
// of a level, just after a success panel's next-level button) and started again: the saved
// progress is intact every time, and the new run goes on from the level it holds.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/prefs/prefs.h"
#include "support/temp_dir.h"

namespace fd::test {
namespace {

namespace fs = std::filesystem;

// `familydays --headless --autoplay all` on a data folder, with one of its streams read line by
// line (the log on stderr, or the results on stdout) and the other thrown away.
class GameRun {
  public:
    enum class Read { Log, Results };
    GameRun(const fs::path& dataDir, Read read) {
        int ends[2];
        if (pipe(ends) != 0) throw std::runtime_error("no pipe");
        pid_ = fork();
        if (pid_ == 0) {
            dup2(ends[1], read == Read::Log ? STDERR_FILENO : STDOUT_FILENO);
            if (!freopen("/dev/null", "w", read == Read::Log ? stdout : stderr)) _exit(127);
            close(ends[0]);
            close(ends[1]);
            std::string data = dataDir.string();
            execl(FD_FAMILYDAYS_BINARY, FD_FAMILYDAYS_BINARY, "--headless", "--autoplay", "all",
                  "--data-dir", data.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(ends[1]);
        lines_ = fdopen(ends[0], "r");
    }
    ~GameRun() {
        kill();
        fclose(lines_);
    }
    // The first line from now on that holds `text`; empty when the stream ends without one.
    std::string lineWith(const std::string& text) {
        char buffer[4096];
        while (fgets(buffer, sizeof buffer, lines_))
            if (std::string line = buffer; line.find(text) != std::string::npos) return line;
        return "";
    }
    void kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

  private:
    pid_t pid_ = -1;
    FILE* lines_ = nullptr;
};

struct KillPoint {
    const char* moment;
    const char* logLine;  // the run is killed as soon as it has logged this
    int storedAtLeast;    // the level stored by then, at the least
};

TEST(ResumeAfterKill, TheNextStartGoesOnFromTheStoredLevel) {
    log::setQuiet(true);
    fs::path dataDir = makeTempDir("fd-resume");
    const std::vector<KillPoint> points = {
        {"in the first launch's sound settings", "pressed 'Sound Settings/Panel/Close'", 0},
        {"in the middle of a level", "pressed 'Dialogue/Dialogue Box/Next'", 0},
        {"as the next level loads", "pressed 'Popup Canvas/Success/NextLevel'", 1},
    };
    for (const KillPoint& point : points) {
        SCOPED_TRACE(point.moment);
        {
            GameRun run(dataDir, GameRun::Read::Log);
            ASSERT_NE(run.lineWith(point.logLine), "") << "the run never got there";
        }
        int stored = 0;
        {
            Prefs prefs(dataDir);
            ASSERT_TRUE(prefs.writable());
            stored = prefs.getInt("Level");
            EXPECT_GE(stored, point.storedAtLeast);
            EXPECT_LE(stored, prefs.getInt("SavedLevel"));
        }
        for (const fs::directory_entry& file : fs::directory_iterator(dataDir))
            EXPECT_EQ(file.path().filename().string().find("corrupt"), std::string::npos)
                << "the kill left the store unreadable: " << file.path();

        GameRun again(dataDir, GameRun::Read::Results);
        std::string first = again.lineWith("level ");
        char expected[32];
        std::snprintf(expected, sizeof expected, "level %2d: ", stored);
        EXPECT_EQ(first.rfind(expected, 0), 0u) << "the next start played: " << first;
    }
    fs::remove_all(dataDir);
}

}  // namespace
}  // namespace fd::test
