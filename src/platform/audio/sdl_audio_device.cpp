/*
 * Plays clips through the mixer by pairing voice ids with its channels. play gets a loaded sound
 * from soundFor, which caches by source, lets the mixer pick a channel and writes the new id into
 * channelVoice_. setVolume, stop and isPlaying look the channel up from the id, so an id whose
 * channel has since been reused finds nothing. When the constructor cannot open an output, open_
 * stays false and play returns 0.
 */
#include "platform/audio/sdl_audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/sdl_generated_sounds.h"
#include "platform/core/log.h"

namespace fd {
namespace {

constexpr int kChannels = 32;
constexpr std::string_view kGenerated = "generated:";

bool isPlainFileName(std::string_view name) {
    // Clip files live directly in the sounds folder; a source is never a path.
    return !name.empty() && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name != "." && name != "..";
}

// Maps 0..1 to the mixer's 0..128: 0.4 gives 51.2, rounded to 51.
int mixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

struct SdlAudioDevice::Sound {
    std::vector<int16_t> samples;  // stereo, interleaved; kept alive for the chunk
    Mix_Chunk* chunk = nullptr;
    // A chunk made from raw samples merely points at them, so it is freed here, before the vector
    // goes.
    ~Sound() {
        if (chunk) Mix_FreeChunk(chunk);
    }
};

SdlAudioDevice::SdlAudioDevice(std::filesystem::path soundsDir) : soundsDir_(std::move(soundsDir)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::warn("no audio output: {}", SDL_GetError());
        return;
    }
    // No format changes allowed: the mixer converts, so our samples are always 16-bit stereo.
    if (Mix_OpenAudioDevice(rate_, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        log::warn("no audio output: {}", Mix_GetError());
        // The destructor returns early when open_ is false, so the subsystem is released here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kChannels);
    channelVoice_.assign(kChannels, 0);
    open_ = true;
}

SdlAudioDevice::~SdlAudioDevice() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    // Free the chunks while the mixer is still open; left to member destruction, this would come
    // after Mix_CloseAudio.
    sounds_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SdlAudioDevice::Sound* SdlAudioDevice::soundFor(const AudioClip& clip) {
    auto it = sounds_.find(clip.source);
    if (it != sounds_.end()) return it->second.get();
    auto sound = std::make_unique<Sound>();
    std::string_view source = clip.source;
    if (source.empty()) {
        // A clip without a source (its entry was damaged) plays nothing, silently.
    } else if (source.starts_with(kGenerated)) {
        std::vector<int16_t> mono = synthesize(source.substr(kGenerated.size()), rate_);
        if (mono.empty()) log::error("audio clip '{}': no generated sound '{}'", clip.name, source);
        // Each mono sample is written to both left and right: 1000 samples become 2000 values, or
        // 4000 bytes for the chunk.
        sound->samples.resize(mono.size() * 2);
        for (size_t i = 0; i < mono.size(); ++i)
            sound->samples[2 * i] = sound->samples[2 * i + 1] = mono[i];
        if (!mono.empty())
            sound->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(sound->samples.data()),
                                             static_cast<Uint32>(sound->samples.size() * 2));
    } else if (isPlainFileName(source)) {
        sound->chunk = Mix_LoadWAV((soundsDir_ / std::string(source)).string().c_str());
        if (!sound->chunk) log::error("audio clip '{}': {}", clip.name, Mix_GetError());
    } else {
        log::error("audio clip '{}': source '{}' is not a file name", clip.name, source);
    }
    // A clip that cannot play is remembered too, so it is reported once.
    return sounds_.emplace(clip.source, std::move(sound)).first->second.get();
}

VoiceId SdlAudioDevice::play(const PlayRequest& request) {
    if (!open_) return 0;
    Sound* sound = soundFor(request.clip);
    if (!sound->chunk) return 0;
    // The first -1 asks for a free channel; as a loop count, -1 repeats without end. With no
    // channel free the call returns -1 and the sound is dropped.
    int channel = Mix_PlayChannel(-1, sound->chunk, request.loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(channelVoice_.size())) return 0;
    VoiceId voice = nextVoice_++;
    // A sound that ended by itself leaves its id and gain behind; clear them as the channel is
    // taken over.
    clipGain_.erase(channelVoice_[channel]);
    channelVoice_[channel] = voice;
    clipGain_[voice] = request.clip.volume;
    Mix_Volume(channel, mixVolume(request.volume * request.clip.volume));
    return voice;
}

int SdlAudioDevice::channelOf(VoiceId voice) const {
    // 0 marks a channel with no voice in channelVoice_, so searching for it could match one.
    if (!voice) return -1;
    auto it = std::find(channelVoice_.begin(), channelVoice_.end(), voice);
    return it == channelVoice_.end() ? -1 : static_cast<int>(it - channelVoice_.begin());
}

void SdlAudioDevice::setVolume(VoiceId voice, float volume) {
    int channel = channelOf(voice);
    if (channel < 0) return;
    Mix_Volume(channel, mixVolume(volume * clipGain_[voice]));
}

void SdlAudioDevice::stop(VoiceId voice) {
    int channel = channelOf(voice);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    channelVoice_[channel] = 0;
    clipGain_.erase(voice);
}

// The id stays on its channel after the sound runs out, so the mixer is asked as well.
bool SdlAudioDevice::isPlaying(VoiceId voice) const {
    int channel = channelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

}  // namespace fd
