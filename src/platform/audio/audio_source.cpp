/*
 * Starts, tracks and stops the sounds of one scene object. A request to play goes through
 * deviceToPlay, which yields a device or a logged refusal, and the voice id the device returns is
 * kept in voice_ or oneShots_. Volume changes, stops and device switches later walk these ids,
 * where 0 means no voice. An id has meaning just on the device that gave it, so a switch has to
 * replace the ids along with the sounds.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/world.h"

namespace fd {

void AudioSource::describe(Describe<AudioSource>& d) {
    d.field("clip", &AudioSource::clip_);
    d.field("volume", &AudioSource::volume_);
    d.field("loop", &AudioSource::loop_);
    d.field("playOnAwake", &AudioSource::playOnAwake_);
    d.field("mute", &AudioSource::mute_);
    d.op("play", &AudioSource::play);
    d.op("stop", &AudioSource::stop);
}

void AudioSource::onEnable() {
    if (playOnAwake_ && clip_) play();
}

void AudioSource::onDisable() {
    silence();
}

void AudioSource::onDestroy() {
    silence();
}

// Restarts the main clip: the old voice is stopped first, as its id is about to be overwritten.
// voiceClip_ and voiceLoops_ record what was started, so a later setClip or setLoop does not
// change what moveSound starts again.
void AudioSource::play() {
    AudioDevice* device = deviceToPlay(clip_);
    if (!device) return;
    if (voice_) device->stop(voice_);
    voiceClip_ = clip_;
    voiceLoops_ = loop_;
    voice_ = device->play({*clip_, loudness(1.0f), loop_, false});
}

void AudioSource::stop() {
    silence();
}

void AudioSource::playOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    AudioDevice* device = deviceToPlay(clip);
    if (!device) return;
    // Drop the voices that have ended, so the list does not grow with each shot.
    std::erase_if(oneShots_, [device](const OneShot& s) { return !device->isPlaying(s.voice); });
    if (VoiceId voice = device->play({*clip, loudness(volumeScale), false, true}))
        oneShots_.push_back({voice, clip, volumeScale});
}

bool AudioSource::isPlaying() const {
    auto* device = world().findService<AudioDevice>();
    return voice_ && device && device->isPlaying(voice_);
}

void AudioSource::moveSound(AudioDevice& from, AudioDevice& to) {
    // Ask before stopping: once stopped, the voice no longer counts as playing and would not be
    // started on the new device.
    if (voice_ && from.isPlaying(voice_)) {
        from.stop(voice_);
        voice_ = to.play({*voiceClip_, loudness(1.0f), voiceLoops_, false});
    } else {
        voice_ = 0;
    }
    std::vector<OneShot> moved;
    for (const OneShot& s : oneShots_) {
        if (!from.isPlaying(s.voice)) continue;
        from.stop(s.voice);
        if (VoiceId voice = to.play({*s.clip, loudness(s.scale), false, true}))
            moved.push_back({voice, s.clip, s.scale});
    }
    oneShots_ = std::move(moved);
}

void switchAudioDevice(World& world, AudioDevice& to) {
    // Skipped for the same device, where moving would just restart the sounds.
    if (AudioDevice* from = world.findService<AudioDevice>(); from && from != &to)
        for (AudioSource* source : world.findAllByType<AudioSource>())
            source->moveSound(*from, to);
    world.setService<AudioDevice>(&to);
}

void AudioSource::setVolume(float volume) {
    volume_ = clamp01(volume);
    applyVolume();
}

void AudioSource::setMute(bool mute) {
    mute_ = mute;
    applyVolume();
}

AudioDevice* AudioSource::deviceToPlay(const std::shared_ptr<AudioClip>& clip) const {
    if (!clip) {
        log::warn("{}: no audio clip to play", label());
        return nullptr;
    }
    if (!isActiveAndEnabled()) {
        log::warn("{}: cannot play '{}' while the source is disabled or inactive", label(),
                  clip->name);
        return nullptr;
    }
    auto* device = world().findService<AudioDevice>();
    if (!device) log::error("{}: no audio device", label());
    return device;
}

// volume_ is clamped here too, since describe binds the field itself and not setVolume. A volume_
// of 0.5 with scale 3 gives 1.5, held to 1.
float AudioSource::loudness(float scale) const {
    return mute_ ? 0.0f : clamp01(clamp01(volume_) * scale);
}

void AudioSource::applyVolume() {
    auto* device = world().findService<AudioDevice>();
    if (!device) return;
    if (voice_) device->setVolume(voice_, loudness(1.0f));
    for (const OneShot& s : oneShots_)
        device->setVolume(s.voice, loudness(s.scale));
}

void AudioSource::silence() {
    auto* device = world().findService<AudioDevice>();
    if (device) {
        if (voice_) device->stop(voice_);
        for (const OneShot& s : oneShots_)
            device->stop(s.voice);
    }
    voice_ = 0;
    oneShots_.clear();
}

}  // namespace fd
