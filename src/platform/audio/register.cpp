/*
 * Binds the names used in scene and asset data to the audio types: AudioSource as a component, and
 * AudioClip through describeClip, which lists the fields addAssetFile is given.
 */
#include "platform/audio/register.h"

#include "platform/audio/audio_source.h"
#include "platform/scene/asset_file.h"

namespace fd {
namespace {

void describeClip(Describe<AudioClip>& d) {
    d.field("source", &AudioClip::source);
    d.field("length", &AudioClip::length);
    d.field("volume", &AudioClip::volume);
}

}  // namespace

void registerAudioComponents(ComponentRegistry& registry) {
    registry.add<AudioSource>("AudioSource");
}

void registerAudioAssets(AssetLibrary& assets) {
    addAssetFile<AudioClip>(assets, "sounds.json", describeClip);
}

}  // namespace fd
