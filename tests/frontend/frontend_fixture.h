/*
 * Replaces the outside services of the world with members of the fixture before a scene is loaded,
 * so that scene code finds them when it starts. A test then loads a scene, taps widgets by object
 * name and reads the outcome from recorded ad events, opened links, stored preferences or played
 * sounds. Both load and tap step a frame, so their effects can be checked right after the call.
 */
#pragma once
// The shipped front-end scenes on a headless engine, with ad kits, links and the network the
// test controls. Widgets are pressed through the interface's own pointer path.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdsUnits.h"
#include "ads/AdvertManager.h"
#include "platform/audio/null_audio_device.h"
#include "platform/input/input.h"
#include "platform/kits/ads/recording_ad_kit.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/scene_manager.h"
#include "platform/services/links.h"
#include "platform/services/network.h"
#include "platform/ui/ui.h"
#include "support/game_fixture.h"

namespace fd::test {

class FrontendTest : public GameFixture {
  protected:
    explicit FrontendTest(const std::filesystem::path& assetsDir = {}) : GameFixture(assetsDir) {
        world.setService<Network>(&network);
        world.setService<Links>(&links);
        world.setService<ads::BannerAdKit>(&bannerKit);
        world.setService<ads::VideoAdKit>(&videoKit);
        world.service<Ui>().setScreenSize({1280, 720});
        game::AdsUnits::setDefaults();
    }
    // Runs before the members are destroyed, so the ad manager and the scene are gone while the
    // kits, links and network they use still exist.
    ~FrontendTest() override {
        if (auto* ads = game::AdvertManager::instance()) world.destroy(ads->object());
        world.clearScene();
    }

    Prefs& prefs() { return world.service<Prefs>(); }
    Input& input() { return world.service<Input>(); }
    NullAudioDevice& audio() {
        return dynamic_cast<NullAudioDevice&>(world.service<AudioDevice>());
    }

    // A failed load leaves only this function, not the calling test, which goes on with whatever
    // is in the world.
    void load(const std::string& scene) {
        LoadResult r = engine.scenes().loadNow(scene);
        ASSERT_TRUE(r.ok) << (r.errors.empty() ? "" : r.errors.front().text());
        step();
    }
    // Throws on a missing name, so a wrong or inactive widget fails the test with its name and not
    // through a null pointer.
    Object& named(const std::string& name) {
        Object* o = world.findObject(name);
        if (!o) throw std::runtime_error("no active object named " + name);
        return *o;
    }
    // Presses and releases the widget where it is drawn.
    void tap(const std::string& name) {
        world.service<Ui>().tap(named(name));
        step();
    }
    int clicksPlayed() const {
        int n = 0;
        for (auto& p : const_cast<FrontendTest*>(this)->audio().played())
            if (p.clip == "click") ++n;
        return n;
    }

    // Declared before links, whose callback appends to it, so it outlives that callback.
    std::vector<std::string> opened;
    Network network{false, [] {
                        return std::vector<Network::Interface>{{"eth0", true, false, true}};
                    }};
    Links links{[this](const std::string& url) {
        opened.push_back(url);
        return true;
    }};
    ads::RecordingBannerKit bannerKit;
    ads::RecordingVideoKit videoKit;
};

}  // namespace fd::test
