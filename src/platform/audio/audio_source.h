#pragma once
// Plays audio clips from a scene object through the engine's audio device. The main clip plays
// with play() (looping when `loop` is set, at once when the object becomes active with
// `playOnAwake`); one-shots overlap it. Volume and mute changes reach playing sounds at once;
// deactivating the object silences it.
#include <memory>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/core/component.h"
#include "platform/scene/describe.h"

namespace fd {

class AudioSource : public Component {
  public:
    static void describe(Describe<AudioSource>& d);
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    void play();
    void stop();  // the main clip and every one-shot
    // Plays `clip` once over whatever is playing, at the source's volume times `volumeScale`.
    void playOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
    // Whether the main clip is playing (one-shots do not count).
    bool isPlaying() const;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    void setClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }
    float volume() const { return volume_; }
    void setVolume(float volume);
    bool mute() const { return mute_; }
    void setMute(bool mute);
    // Read when the main clip starts.
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool on) { playOnAwake_ = on; }

    // Starts what plays on `from` again on `to`, from its beginning: the main clip (looping if
    // it was started looping) and the one-shots not yet over.
    void moveSound(AudioDevice& from, AudioDevice& to);

  private:
    struct OneShot {
        VoiceId voice;
        std::shared_ptr<AudioClip> clip;
        float scale;
    };
    // The device, or nullptr (logged) when this source cannot play now.
    AudioDevice* deviceToPlay(const std::shared_ptr<AudioClip>& clip) const;
    float loudness(float scale) const;
    void applyVolume();
    void silence();

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.0f;
    bool loop_ = false;
    bool playOnAwake_ = true;
    bool mute_ = false;
    VoiceId voice_ = 0;
    std::shared_ptr<AudioClip> voiceClip_;  // what voice_ plays, and whether it loops
    bool voiceLoops_ = false;
    std::vector<OneShot> oneShots_;
};

// Makes `to` the world's audio device; what the sources play on the one before starts on it.
void switchAudioDevice(World& world, AudioDevice& to);

}  // namespace fd
