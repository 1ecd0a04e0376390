/*
 * Simulates playback by comparing the clock with each voice's start and length. play logs the
 * request in played_, which keeps the starting volume, while setVolume and stop touch voices_
 * alone.
 */
#include "platform/audio/null_audio_device.h"

namespace fd {

VoiceId NullAudioDevice::play(const PlayRequest& request) {
    forgetEnded();
    double now = time_.unscaledNow();
    VoiceId id = nextVoice_++;
    played_.push_back({id, request.clip.name, request.volume, request.loop, request.oneShot, now});
    voices_[id] = {now, request.clip.length, request.volume, request.loop};
    return id;
}

void NullAudioDevice::setVolume(VoiceId voice, float volume) {
    auto it = voices_.find(voice);
    if (it != voices_.end()) it->second.volume = volume;
}

void NullAudioDevice::stop(VoiceId voice) {
    voices_.erase(voice);
}

bool NullAudioDevice::isPlaying(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && running(it->second);
}

float NullAudioDevice::volumeOf(VoiceId voice) const {
    return isPlaying(voice) ? voices_.at(voice).volume : 0.0f;
}

// Called from play alone, so isPlaying still tests the time itself: a 2 second unlooped clip begun
// at 10 ends at 12 but may stay in voices_ longer.
void NullAudioDevice::forgetEnded() {
    std::erase_if(voices_, [this](const auto& entry) { return !running(entry.second); });
}

}  // namespace fd
