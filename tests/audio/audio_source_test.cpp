#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include "platform/audio/null_audio_device.h"
#include "support/fixture.h"

namespace {

using Played = fd::NullAudioDevice::Played;

std::shared_ptr<fd::AudioClip> clip(const char* name, float length) {
    return std::make_shared<fd::AudioClip>(fd::AudioClip{name, "generated:click", length, 1.0f});
}

class AudioSourceTest : public fd::test::WorldFixture {
  protected:
    AudioSourceTest() { world.setService<fd::AudioDevice>(&device); }

    // A source configured before its object enters the scene, as a scene file does it.
    fd::AudioSource& addSource(std::shared_ptr<fd::AudioClip> main, bool loop, bool playOnAwake) {
        fd::Object& o = world.createDetached("speaker", nullptr);
        auto& source = o.addComponent<fd::AudioSource>();
        source.setClip(std::move(main));
        source.setLoop(loop);
        source.setPlayOnAwake(playOnAwake);
        world.enterScene(o);
        return source;
    }

    fd::NullAudioDevice device{world.time()};
    std::shared_ptr<fd::AudioClip> music = clip("music", 16.0f);
    std::shared_ptr<fd::AudioClip> click = clip("click", 0.1f);
};

TEST_F(AudioSourceTest, PlayOnAwakeLoopsUntilTheObjectIsDeactivated) {
    auto& source = addSource(music, true, true);
    ASSERT_EQ(device.played().size(), 1u);
    EXPECT_EQ(device.played()[0].clip, "music");
    EXPECT_TRUE(device.played()[0].loop);
    EXPECT_FALSE(device.played()[0].oneShot);
    run(40.0);  // longer than the clip
    EXPECT_TRUE(source.isPlaying());

    source.object().setActive(false);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FALSE(device.isPlaying(device.played()[0].voice));
    source.object().setActive(true);  // starts again, as on every activation
    EXPECT_EQ(device.played().size(), 2u);
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioSourceTest, AClipThatDoesNotLoopEndsAfterItsLengthEvenWhilePaused) {
    auto& source = addSource(click, false, false);
    EXPECT_TRUE(device.played().empty());
    world.time().setScale(0.0f);
    source.play();
    EXPECT_TRUE(source.isPlaying());
    step(3);  // 0.05 s
    EXPECT_TRUE(source.isPlaying());
    step(4);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_DOUBLE_EQ(device.played()[0].time, 0.0);

    source.play();
    source.stop();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndFollowTheSourceVolume) {
    auto& source = addSource(music, true, true);
    source.setVolume(0.5f);
    source.playOneShot(click, 0.8f);
    source.playOneShot(click, 0.8f);
    ASSERT_EQ(device.played().size(), 3u);
    const Played& shot = device.played()[1];
    EXPECT_EQ(shot.clip, "click");
    EXPECT_TRUE(shot.oneShot);
    EXPECT_FALSE(shot.loop);
    EXPECT_FLOAT_EQ(shot.volume, 0.4f);
    EXPECT_TRUE(device.isPlaying(device.played()[2].voice));
    EXPECT_TRUE(source.isPlaying());  // the main clip plays on under them

    fd::VoiceId main = device.played()[0].voice;
    source.setVolume(0.2f);  // at once, without waiting for a frame
    EXPECT_FLOAT_EQ(device.volumeOf(main), 0.2f);
    EXPECT_FLOAT_EQ(device.volumeOf(shot.voice), 0.16f);
    source.setMute(true);
    EXPECT_FLOAT_EQ(device.volumeOf(main), 0.0f);
    EXPECT_TRUE(source.isPlaying());  // muted, not stopped
    source.setMute(false);
    EXPECT_FLOAT_EQ(device.volumeOf(main), 0.2f);
    source.setVolume(3.0f);
    EXPECT_FLOAT_EQ(source.volume(), 1.0f);

    source.stop();  // the one-shots with it
    EXPECT_FALSE(device.isPlaying(shot.voice));
}

TEST_F(AudioSourceTest, WhatCannotPlayIsLoggedAndNothingStarts) {
    auto& source = addSource(nullptr, false, true);
    source.play();
    source.playOneShot(nullptr);
    source.setClip(click);
    source.setEnabled(false);
    source.playOneShot(click);
    EXPECT_TRUE(device.played().empty());
    EXPECT_TRUE(logs.contains(fd::log::Level::Warning, "no audio clip to play"));
    EXPECT_TRUE(logs.contains(fd::log::Level::Warning, "disabled or inactive"));

    source.setEnabled(true);  // play on awake starts the clip it has now
    EXPECT_EQ(device.played().size(), 1u);
    world.setService<fd::AudioDevice>(nullptr);
    source.playOneShot(click);
    EXPECT_TRUE(logs.contains(fd::log::Level::Error, "no audio device"));
}

}  // namespace
