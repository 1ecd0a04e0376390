/*
 * Shares the game's store link as plain text through Android's share chooser. The routine builds
 * an intent by way of the bridge, whose strings stand for the Java objects and are handed back in
 * later calls.
 */
#include "frontend/Share.h"

#include "ads/AdsUnits.h"
#include "platform/core/world.h"
#include "platform/services/share_bridge.h"

namespace fd::game {

namespace {
constexpr const char* kIntent = "android.content.Intent";
}

void Share::describe(Describe<Share>& d) {
    d.op("andriosTxtsharing", &Share::andriosTxtsharing);
}

void Share::andriosTxtsharing() {
    startRoutine(shareBtn());
}

// The store page of the game, from the game's settings.
std::string Share::storeLink() const {
    return "https://play.google.com/store/apps/details?id=" + AdsUnits::GAME_BUNDLE_ID;
}

// The order matters: the intent gets its action, type and extras before the chooser wraps it, and
// the chooser is what the current activity starts.
Routine Share::shareBtn() {
    co_await endOfFrame();
    co_await endOfFrame();
    ShareBridge& bridge = world().service<ShareBridge>();
    std::string intent = bridge.construct(kIntent);
    // The action and the extras' keys are read from the Intent class itself, so their values need
    // not be repeated here.
    bridge.call(intent, "setAction", {bridge.getStatic(kIntent, "ACTION_SEND")});
    bridge.call(intent, "setType", {"text/plain"});
    bridge.call(intent, "putExtra", {bridge.getStatic(kIntent, "EXTRA_SUBJECT"), subject});
    bridge.call(intent, "putExtra", {bridge.getStatic(kIntent, "EXTRA_TITLE"), "TITLE"});
    bridge.call(intent, "putExtra", {bridge.getStatic(kIntent, "EXTRA_TEXT"), storeLink()});
    std::string activity =
        bridge.getStatic(ShareBridge::kActivityClass, ShareBridge::kCurrentActivity);
    std::string chooser = bridge.callStatic(kIntent, "createChooser", {intent, "Share Via"});
    bridge.call(activity, "startActivity", {chooser});
}

}  // namespace fd::game
