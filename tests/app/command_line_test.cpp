// The game's command line, run as a player runs it: the exit status, and the first line of what
// it says, on the stream it says it on.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace fd::test {
namespace {

namespace fs = std::filesystem;

// What a finished run leaves behind. The status stays -1 for a run that did not exit by itself.
struct Outcome {
    int status = -1;
    std::string out, err;
};

// Text without a line break comes back whole, because substr takes everything when find gives
// npos.
std::string firstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

std::string readAll(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Gives each test a temporary folder with small asset folders in it and a way to run the real
// binary against them.
class CommandLineTest : public ::testing::Test {
  protected:
    CommandLineTest() : dir(makeTempDir("fd-command-line")) {
        // Each folder is one kind of input for --validate: "tiny" has a scene that loads,
        // "nothing" a readable index without scenes, "broken" an index cut off in the middle, and
        // "empty" no index at all. The folder "missing" that a case names must not be created
        // here.
        write("tiny/scenes/index.json", R"({"Tiny": "tiny.json"})");
        write("tiny/scenes/tiny.json", R"({"objects": [{"name": "Nothing"}]})");
        write("nothing/scenes/index.json", "{}");
        write("broken/scenes/index.json", "{\"Tiny\": ");
        fs::create_directories(dir / "empty");
    }
    ~CommandLineTest() override { fs::remove_all(dir); }

    void write(const std::string& file, const std::string& text) {
        // An ofstream does not create folders, and without the parent the write would fail
        // silently.
        fs::create_directories((dir / file).parent_path());
        std::ofstream(dir / file) << text;
    }

    // Runs the game with `args` and a data folder of its own; "@x" is the folder x here.
    Outcome run(std::vector<std::string> args) {
        // Replaced here because the temporary folder's path is known only at run time: "@tiny"
        // becomes that path with "tiny" added.
        for (std::string& a : args)
            if (a.starts_with("@")) a = (dir / a.substr(1)).string();
        // These go in front, with the binary first as argv[0], so that a case such as "--headless
        // --frames" still ends with the option that lacks its value.
        args.insert(args.begin(), {FD_FAMILYDAYS_BINARY, "--data-dir", (dir / "data").string()});
        // Every run writes to the same two files. Opening them with "w" empties them, so nothing
        // of the run before is left.
        fs::path out = dir / "stdout", err = dir / "stderr";
        pid_t child = fork();
        if (child == 0) {
            // Redirected in the child only, so the test's own output stays where it was; the new
            // program inherits the redirected streams. _exit leaves without flushing buffers
            // copied from the test process.
            if (!freopen(out.c_str(), "w", stdout) || !freopen(err.c_str(), "w", stderr))
                _exit(127);
            // The pointers lead into the strings of args, which must stay unchanged until execv.
            std::vector<char*> argv;
            for (std::string& a : args)
                argv.push_back(a.data());
            // execv finds the end of the list by this null pointer.
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            // Reached only when execv fails. No case expects 127, so a binary that cannot start
            // shows up as a wrong status.
            _exit(127);
        }
        int status = 0;
        // Blocks until the child has ended, so both files are complete when they are read.
        waitpid(child, &status, 0);
        // A run ended by a signal has no exit status and gives -1, which no case expects.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readAll(out), readAll(err)};
    }

    fs::path dir;
};

// One command line and what it must answer.
struct Case {
    std::vector<std::string> args;
    int status;
    bool onStdout;  // where the first line is: the result on stdout, a complaint on stderr
    std::string first;
    // Looked for anywhere in the stream, so it may span several lines. A case that leaves it out
    // passes that check.
    std::string alsoSays = {};  // a later line of the same stream
};

TEST_F(CommandLineTest, EveryValueIsCheckedAndEveryRunEnds) {
    const std::string window = "expects WIDTHxHEIGHT with each side from 1 to 16384, e.g. 1280x720";
    const std::string autoplay = " (it takes levels such as 3,10,28, ranges such as 0-5, or all)";
    // Status 2 goes with a refused argument, 1 with a failed validation and 0 with help, the
    // version or a finished run. Headless runs count 60 frames to a second of game time: 0.5 s
    // makes 30 frames, 600 s makes 36000.
    const std::vector<Case> cases = {
        {{"--window", "99999999999x1"}, 2, false, "--window: " + window + ", got '99999999999x1'"},
        {{"--window", "0x720"}, 2, false, "--window: " + window + ", got '0x720'"},
        {{"--window", "1280"}, 2, false, "--window: " + window + ", got '1280'"},
        {{"--window", "1280x-720"}, 2, false, "--window: " + window + ", got '1280x-720'"},
        {{"--seconds", "nan"},
         2,
         false,
         "--seconds: expects a number of seconds above 0, got 'nan'"},
        {{"--seconds", "inf"},
         2,
         false,
         "--seconds: expects a number of seconds above 0, got 'inf'"},
        {{"--seconds", "0"}, 2, false, "--seconds: expects a number of seconds above 0, got '0'"},
        {{"--seconds", "5s"}, 2, false, "--seconds: expects a number of seconds above 0, got '5s'"},
        {{"--frames", "0"},
         2,
         false,
         "--frames: expects a frame count from 1 to 2147483647, got '0'"},
        {{"--frames", "99999999999999999999"},
         2,
         false,
         "--frames: expects a frame count from 1 to 2147483647, got '99999999999999999999'"},
        {{"--frames", "1.5"},
         2,
         false,
         "--frames: expects a frame count from 1 to 2147483647, got '1.5'"},
        {{"--level", "40"}, 2, false, "--level: expects a level number from 0 to 39, got '40'"},
        {{"--level", "-1"}, 2, false, "--level: expects a level number from 0 to 39, got '-1'"},
        {{"--autoplay", ""}, 2, false, "--autoplay: no levels given" + autoplay},
        {{"--autoplay", "3,40"},
         2,
         false,
         "--autoplay: not a level or range of levels 0-39: '40'" + autoplay},
        {{"--bogus"}, 2, false, "The following argument was not expected: --bogus (see --help)"},
        {{"--headless", "--frames"}, 2, false, "--frames: 1 required TEXT missing (see --help)"},
        {{"--help"}, 0, true, "Family Days: a story game about family life."},
        {{"--version"}, 0, true, std::string("familydays ") + FD_VERSION},
        // Nothing to validate is no pass.
        {{"--validate", "--assets-dir", "@empty"},
         1,
         true,
         "scenes/index.json: cannot read the scene index"},
        {{"--validate", "--assets-dir", "@missing"},
         1,
         true,
         "scenes/index.json: cannot read the scene index"},
        {{"--validate", "--assets-dir", "@broken"},
         1,
         true,
         "scenes/index.json:1: syntax error while parsing value - unexpected end of input; "
         "expected '[', '{', or a literal"},
        {{"--validate", "--assets-dir", "@nothing"},
         1,
         true,
         "no scenes to validate in " + (dir / "nothing").string()},
        // A scene without errors, but the classes it does not use fail.
        {{"--validate", "--assets-dir", "@tiny"},
         1,
         true,
         "Tiny: ok",
         "component class 'GameManager' is used by no scene"},
        // A headless run ends by itself, and says when at its start.
        {{"--headless", "--assets-dir", "@tiny", "--scene", "Tiny"},
         0,
         false,
         "[info] scene 'Tiny' loaded",
         "[info] headless run without --frames or --seconds: it stops after 600 s of game time\n"
         "[info] ran 36000 frames (600.00 s of game time)\n"},
        {{"--headless", "--assets-dir", "@tiny", "--scene", "Tiny", "--seconds", "0.5"},
         0,
         false,
         "[info] scene 'Tiny' loaded",
         "[info] ran 30 frames (0.50 s of game time)\n"},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& a : c.args)
            shown += " '" + a + "'";
        // Names the command line in each failure below, since the checks themselves do not show
        // it.
        SCOPED_TRACE("familydays" + shown);
        Outcome r = run(c.args);
        EXPECT_EQ(r.status, c.status) << r.err;
        // The status check prints stderr in any case; the text checks read only the stream the
        // case names.
        const std::string& said = c.onStdout ? r.out : r.err;
        EXPECT_EQ(firstLine(said), c.first);
        EXPECT_NE(said.find(c.alsoSays), std::string::npos) << said;
        // Standard output holds a command's result only; complaints and logs go to stderr.
        if (!c.onStdout) {
            EXPECT_EQ(r.out, "");
        }
    }
}

}  // namespace
}  // namespace fd::test
