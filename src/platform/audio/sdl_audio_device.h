#pragma once
// The windowed game's audio device: SDL2_mixer channels, one voice each. Generated clips are
// synthesised on first use; other clips are files under the sounds folder. Volume changes
// reach a playing voice at once.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_device.h"

struct Mix_Chunk;

namespace fd {

class SdlAudioDevice : public AudioDevice {
  public:
    explicit SdlAudioDevice(std::filesystem::path soundsDir);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // False (and logged) when no audio output could be opened; nothing plays then.
    bool open() const { return open_; }

    VoiceId play(const PlayRequest& request) override;
    void setVolume(VoiceId voice, float volume) override;
    void stop(VoiceId voice) override;
    bool isPlaying(VoiceId voice) const override;

  private:
    struct Sound;
    Sound* soundFor(const AudioClip& clip);
    int channelOf(VoiceId voice) const;

    std::filesystem::path soundsDir_;
    bool open_ = false;
    int rate_ = 44100;
    std::map<std::string, std::unique_ptr<Sound>> sounds_;  // by source
    std::vector<VoiceId> channelVoice_;                     // which voice each channel plays
    std::unordered_map<VoiceId, float> clipGain_;
    VoiceId nextVoice_ = 1;
};

}  // namespace fd
