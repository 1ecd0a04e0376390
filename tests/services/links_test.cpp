/*
 * Checks which URLs fd::Links hands to its opener, what notice appears when a link is not opened,
 * and how the default opener runs xdg-open. The first two tests pass in an opener that only
 * records, so nothing is launched. The last one builds Links without an opener and places a script
 * of its own first on PATH.
 */
#include "platform/services/links.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/core/log.h"

namespace fs = std::filesystem;

namespace {

// openerWorks is what the recording opener returns, read anew at each call.
struct Recorder {
    std::vector<std::string> opened;
    std::vector<std::string> notices;
    bool openerWorks = true;
};

std::unique_ptr<fd::Links> recordingLinks(Recorder& r) {
    // Both callbacks keep a reference to the recorder, so it must outlive the links. The tests
    // declare it first for that reason.
    auto links = std::make_unique<fd::Links>([&r](const std::string& url) {
        r.opened.push_back(url);
        return r.openerWorks;
    });
    links->setNoticeCallback([&r](const std::string& text) { r.notices.push_back(text); });
    return links;
}

TEST(Links, OnlyWebAndMailLinksReachTheOpener) {
    fd::log::setQuiet(true);
    struct Case {
        std::string url;
        bool opened;
    } cases[] = {
        {"https://example.org/familydays", true},
        {"http://example.org", true},
        {"HTTPS://EXAMPLE.ORG", true},
        {"mailto:family@example.org", true},
        {"market://details?id=com.example.familydays", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"-https://example.org", false},
        {"example.org/no-scheme", false},
        {"", false},
    };
    // A fresh recorder and log capture per case make the counts belong to one URL.
    for (const Case& c : cases) {
        Recorder r;
        fd::log::Capture logs;
        auto links = recordingLinks(r);
        EXPECT_EQ(links->open(c.url), c.opened) << c.url;
        EXPECT_EQ(r.opened.size(), c.opened ? 1u : 0u) << c.url;
        if (!c.opened) {
            EXPECT_EQ(r.notices.size(), 1u) << c.url;
            EXPECT_TRUE(logs.contains(fd::log::Level::Warning, c.url)) << c.url;
        }
    }
}

TEST(Links, AHandlerThatCannotStartIsReportedAsNotOpened) {
    Recorder r;
    r.openerWorks = false;
    auto links = recordingLinks(r);
    // The scheme is accepted, so the opener does run, and its false becomes both the return value
    // and the notice.
    EXPECT_FALSE(links->open("https://example.org"));
    EXPECT_EQ(r.notices, std::vector<std::string>{"Could not open the link"});
}

// A stand-in xdg-open on PATH writes out the arguments it received: the URL must arrive as one
// argument, unchanged, with nothing in it run by a shell.
TEST(Links, XdgOpenGetsTheUrlAsOneArgumentWithoutAShell) {
    fs::path dir = fd::test::makeTempDir("fd-links");
    fs::path received = dir / "received";
    fs::path injected = dir / "injected";
    {
        std::ofstream script(dir / "xdg-open");
        // The script writes to a .tmp file and then renames it, so once the awaited file exists it
        // is complete. The argument count goes on the first line, the first argument on the
        // second.
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << received.string() << ".tmp'\n"
               << "mv '" << received.string() << ".tmp' '" << received.string() << "'\n";
    }
    fs::permissions(dir / "xdg-open", fs::perms::owner_all);
    std::string oldPath = getenv("PATH");
    // The old PATH stays behind the folder, since the script itself needs to find mv.
    setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);

    // A shell would run either touch command and split the text at its spaces.
    std::string url = "https://example.org/?q=$(touch " + injected.string() + ");`touch " +
                      injected.string() + "` 'a b'";
    fd::Links links;
    EXPECT_TRUE(links.open(url));
    setenv("PATH", oldPath.c_str(), 1);

    // The script runs as a separate process, so its output may come later; 500 waits of 10 ms
    // allow about 5 seconds.
    for (int i = 0; i < 500 && !fs::exists(received); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(received);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "1\n" + url + "\n");
    EXPECT_FALSE(fs::exists(injected));
    fs::remove_all(dir);
}

}  // namespace
