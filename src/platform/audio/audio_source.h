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

  private:
    struct OneShot {
        VoiceId voice;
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
    std::vector<OneShot> oneShots_;
};

}  // namespace fd
