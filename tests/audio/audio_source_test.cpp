/*
 * Checks AudioSource against a NullAudioDevice, which records each clip started and tells whether
 * its voice still plays and how loud. Sources are built detached, configured and then put into the
 * scene, and time moves only when a test steps the world. The tests cover the main clip,
 * one-shots, volume and mute, the move to another device and requests that cannot be played.
 */
#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include "platform/audio/null_audio_device.h"
#include "support/fixture.h"

namespace {

using Played = fd::NullAudioDevice::Played;

// The clip's own volume is 1, so the volumes expected below come from the source and the one-shot
// alone.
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
        // Comes last because entering the scene starts a play-on-awake clip, which must find its
        // clip and loop setting in place.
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
    // The music lasts 16 s, so 40 s takes it into its third round.
    run(40.0);  // longer than the clip
    EXPECT_TRUE(source.isPlaying());

    source.object().setActive(false);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FALSE(device.isPlaying(device.played()[0].voice));
    source.object().setActive(true);  // starts again, as on every activation
    // The list keeps the voice that was stopped, so the second start adds a record instead of
    // replacing the first.
    EXPECT_EQ(device.played().size(), 2u);
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioSourceTest, AClipThatDoesNotLoopEndsAfterItsLengthEvenWhilePaused) {
    auto& source = addSource(click, false, false);
    EXPECT_TRUE(device.played().empty());
    // Game time stands still from here, yet the clip must run out: its length is measured in time
    // that the scale does not touch.
    world.time().setScale(0.0f);
    source.play();
    EXPECT_TRUE(source.isPlaying());
    step(3);  // 0.05 s
    EXPECT_TRUE(source.isPlaying());
    // Seven steps in all make about 0.117 s, just past the 0.1 s of the click.
    step(4);
    EXPECT_FALSE(source.isPlaying());
    // The recorded start is in game time, which was held at 0.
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
    // The source's 0.5 times the one-shot's 0.8.
    EXPECT_FLOAT_EQ(shot.volume, 0.4f);
    EXPECT_TRUE(device.isPlaying(device.played()[2].voice));
    EXPECT_TRUE(source.isPlaying());  // the main clip plays on under them

    fd::VoiceId main = device.played()[0].voice;
    source.setVolume(0.2f);  // at once, without waiting for a frame
    EXPECT_FLOAT_EQ(device.volumeOf(main), 0.2f);
    // The one-shot keeps its own 0.8 and follows the source: 0.2 times 0.8 is 0.16.
    EXPECT_FLOAT_EQ(device.volumeOf(shot.voice), 0.16f);
    source.setMute(true);
    EXPECT_FLOAT_EQ(device.volumeOf(main), 0.0f);
    EXPECT_TRUE(source.isPlaying());  // muted, not stopped
    source.setMute(false);
    EXPECT_FLOAT_EQ(device.volumeOf(main), 0.2f);
    source.setVolume(3.0f);
    // Volumes above 1 are cut to 1.
    EXPECT_FLOAT_EQ(source.volume(), 1.0f);

    source.stop();  // the one-shots with it
    EXPECT_FALSE(device.isPlaying(shot.voice));
}

// The windowed game opens its sound output after the first frame: what started before moves on.
TEST_F(AudioSourceTest, SoundStartedBeforeADeviceSwitchGoesOnOnTheNewDevice) {
    auto& music = addSource(this->music, true, true);
    music.setVolume(0.5f);
    music.setLoop(false);  // read when the clip starts: the playing loop stays a loop
    // The main clip of this source, the chime, is never started; only its one-shots play.
    auto& effects = addSource(clip("chime", 0.5f), false, false);
    effects.playOneShot(clip("blip", 0.02f));
    effects.playOneShot(click, 0.5f);
    auto& ended = addSource(clip("door", 0.02f), false, false);
    ended.play();
    auto& silent = addSource(click, false, false);
    // Two steps are about 0.033 s: longer than the 0.02 s of the blip and the door, shorter than
    // the 0.1 s of the click.
    step(2);  // the blip and the door are over
    // A copy, so the old voices can still be checked one by one after the switch.
    const auto before = device.played();

    fd::NullAudioDevice opened{world.time()};
    fd::switchAudioDevice(world, opened);
    EXPECT_EQ(world.findService<fd::AudioDevice>(), &opened);
    for (const Played& p : before)
        EXPECT_FALSE(device.isPlaying(p.voice)) << p.clip << " still plays on the old device";
    // Only the music and the click were still sounding. The finished clips and the source that
    // never played must not start on the new device.
    ASSERT_EQ(opened.played().size(), 2u);
    const Played& loop = opened.played()[0];
    EXPECT_EQ(loop.clip, "music");
    EXPECT_TRUE(loop.loop);
    // The volume set before the switch comes along; a voice started afresh at full volume would
    // give 1.
    EXPECT_FLOAT_EQ(loop.volume, 0.5f);
    const Played& shot = opened.played()[1];
    EXPECT_EQ(shot.clip, "click");
    EXPECT_TRUE(shot.oneShot);
    EXPECT_FLOAT_EQ(shot.volume, 0.5f);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_FALSE(ended.isPlaying());
    EXPECT_FALSE(silent.isPlaying());

    // The sources hold the new voices: volume, stop and deactivation reach them.
    music.setVolume(0.25f);
    EXPECT_FLOAT_EQ(opened.volumeOf(loop.voice), 0.25f);
    effects.stop();
    EXPECT_FALSE(opened.isPlaying(shot.voice));
    music.object().setActive(false);
    EXPECT_FALSE(opened.isPlaying(loop.voice));
}

// Goes through the refusals one after another: no clip, a disabled source, and at the end no
// device. Each one logs its own message.
TEST_F(AudioSourceTest, WhatCannotPlayIsLoggedAndNothingStarts) {
    auto& source = addSource(nullptr, false, true);
    source.play();
    source.playOneShot(nullptr);
    source.setClip(click);
    // The clip is valid by now, so the disabled source is the only reason left to refuse the
    // one-shot.
    source.setEnabled(false);
    source.playOneShot(click);
    EXPECT_TRUE(device.played().empty());
    EXPECT_TRUE(logs.contains(fd::log::Level::Warning, "no audio clip to play"));
    EXPECT_TRUE(logs.contains(fd::log::Level::Warning, "disabled or inactive"));

    source.setEnabled(true);  // play on awake starts the clip it has now
    // The first record of the test, which shows that none of the refused calls was kept and played
    // later.
    EXPECT_EQ(device.played().size(), 1u);
    world.setService<fd::AudioDevice>(nullptr);
    source.playOneShot(click);
    EXPECT_TRUE(logs.contains(fd::log::Level::Error, "no audio device"));
}

}  // namespace
