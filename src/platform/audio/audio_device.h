#pragma once
// What audio sources play through: the windowed game's mixer, or the null device headless.
#include <cstdint>

#include "platform/scene/assets.h"

namespace fd {

// A playing sound; 0 is none.
using VoiceId = uint64_t;

struct PlayRequest {
    const AudioClip& clip;
    float volume;  // 0..1: the source's volume times a one-shot's scale, 0 while muted
    bool loop;
    bool oneShot;
};

class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    // Starts a voice; 0 when the clip cannot be played. The device applies the clip's own volume.
    virtual VoiceId play(const PlayRequest& request) = 0;
    virtual void setVolume(VoiceId voice, float volume) = 0;
    virtual void stop(VoiceId voice) = 0;
    // False once a voice that does not loop has played to its end, or was stopped.
    virtual bool isPlaying(VoiceId voice) const = 0;
};

}  // namespace fd
