#pragma once
// The headless audio device: plays nothing, keeps time for each voice from the clip's length, and
// records every sound started so tests can check what played.
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/core/time.h"

namespace fd {

class NullAudioDevice : public AudioDevice {
  public:
    struct Played {
        VoiceId voice;
        std::string clip;
        float volume;
        bool loop;
        bool oneShot;
        double time;  // unscaled seconds: sound does not stop for the game's pause
    };

    explicit NullAudioDevice(const Time& time) : time_(time) {}

    VoiceId play(const PlayRequest& request) override;
    void setVolume(VoiceId voice, float volume) override;
    void stop(VoiceId voice) override;
    bool isPlaying(VoiceId voice) const override;

    const std::vector<Played>& played() const { return played_; }
    // The current volume of a playing voice; 0 for one that has ended.
    float volumeOf(VoiceId voice) const;

  private:
    struct Voice {
        double start;
        float length;
        float volume;
        bool loop;
    };
    bool running(const Voice& v) const {
        return v.loop || time_.unscaledNow() < v.start + v.length;
    }
    void forgetEnded();

    const Time& time_;
    VoiceId nextVoice_ = 1;
    std::unordered_map<VoiceId, Voice> voices_;
    std::vector<Played> played_;
};

}  // namespace fd
