/*
 * Replays the Android calls that share a text against ShareBridge and checks what the desktop does
 * in their place: it copies the text and gives a notice. Objects cross the bridge as string
 * handles such as "@1", and the bridge records the calls in order. The fixture's callbacks append
 * copied texts and notices to vectors, while a log capture shows how unknown fields and handles
 * are reported.
 */
#include "platform/services/share_bridge.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"

namespace {

using Call = fd::ShareBridge::Call;

class ShareBridgeTest : public ::testing::Test {
  protected:
    ShareBridgeTest() {
        fd::log::setQuiet(true);
        bridge.setClipboard([this](const std::string& text) { copied.push_back(text); });
        bridge.setNotice([this](const std::string& text) { notices.push_back(text); });
    }

    // The steps of the game's share button, with `text` as the shared body.
    void share(const std::string& text, const std::string& action = "ACTION_SEND") {
        const std::string intentClass = "android.content.Intent";
        std::string intent = bridge.construct(intentClass);
        // getStatic turns the field name into its value, here "ACTION_SEND" into
        // "android.intent.action.SEND", and setAction receives that value.
        bridge.call(intent, "setAction", {bridge.getStatic(intentClass, action)});
        bridge.call(intent, "setType", {"text/plain"});
        bridge.call(intent, "putExtra", {bridge.getStatic(intentClass, "EXTRA_SUBJECT"), "share"});
        bridge.call(intent, "putExtra", {bridge.getStatic(intentClass, "EXTRA_TITLE"), "TITLE"});
        bridge.call(intent, "putExtra", {bridge.getStatic(intentClass, "EXTRA_TEXT"), text});
        std::string activity =
            bridge.getStatic(fd::ShareBridge::kActivityClass, fd::ShareBridge::kCurrentActivity);
        std::string chooser =
            bridge.callStatic(intentClass, "createChooser", {intent, "Share Via"});
        bridge.call(activity, "startActivity", {chooser});
    }

    fd::ShareBridge bridge;
    std::vector<std::string> copied;
    std::vector<std::string> notices;
    fd::log::Capture logs;
};

TEST_F(ShareBridgeTest, SendIntentIsRecordedInOrderAndItsTextCopied) {
    share("https://example.org/familydays");
    // Handles are numbered in the order objects are handed out: the intent is @1, the current
    // activity @2 and the chooser @3. Fetching a string constant uses up no number. Each getStatic
    // stands before the call that takes its result, because arguments are evaluated first.
    const std::vector<Call> expected{
        {"new", {"android.content.Intent"}},
        {"getStatic", {"android.content.Intent", "ACTION_SEND"}},
        {"call", {"@1", "setAction", "android.intent.action.SEND"}},
        {"call", {"@1", "setType", "text/plain"}},
        {"getStatic", {"android.content.Intent", "EXTRA_SUBJECT"}},
        {"call", {"@1", "putExtra", "android.intent.extra.SUBJECT", "share"}},
        {"getStatic", {"android.content.Intent", "EXTRA_TITLE"}},
        {"call", {"@1", "putExtra", "android.intent.extra.TITLE", "TITLE"}},
        {"getStatic", {"android.content.Intent", "EXTRA_TEXT"}},
        {"call", {"@1", "putExtra", "android.intent.extra.TEXT", "https://example.org/familydays"}},
        {"getStatic", {fd::ShareBridge::kActivityClass, "currentActivity"}},
        {"callStatic", {"android.content.Intent", "createChooser", "@1", "Share Via"}},
        {"call", {"@2", "startActivity", "@3"}},
    };
    EXPECT_EQ(bridge.calls(), expected);
    EXPECT_EQ(copied, std::vector<std::string>{"https://example.org/familydays"});
    EXPECT_EQ(notices, std::vector<std::string>{"Link copied"});

    share("second press");  // each press shares again
    EXPECT_EQ(copied.size(), 2u);
    EXPECT_EQ(copied.back(), "second press");
}

TEST_F(ShareBridgeTest, OnlyASendIntentCopiesAnything) {
    share("text", "ACTION_VIEW");  // not a field the desktop knows: the action stays empty
    EXPECT_TRUE(copied.empty());
    EXPECT_TRUE(notices.empty());
    EXPECT_TRUE(logs.contains(fd::log::Level::Warning, "ACTION_VIEW"));
}

TEST_F(ShareBridgeTest, CallsOnUnknownObjectsAreLoggedAndIgnored) {
    // Neither handle was ever given out, so both calls return an empty string, and the chooser
    // gets no handle of its own.
    EXPECT_EQ(bridge.call("@99", "startActivity", {"@98"}), "");
    EXPECT_EQ(bridge.callStatic("android.content.Intent", "createChooser", {"@97", "Share Via"}),
              "");
    EXPECT_TRUE(logs.contains(fd::log::Level::Error, "'@99' is not a bridged object"));
    EXPECT_TRUE(copied.empty());
    EXPECT_EQ(bridge.calls().size(), 2u);  // still recorded, as a phone would have seen them
}

}  // namespace
