/*
 * Plays a click through the owner's own audio source, after asking the stored preferences whether
 * effects are on.
 */
#include "common/click_sound.h"

#include "common/config.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/prefs/prefs.h"

namespace fd::game {

bool soundEffectsOn(const Component& owner) {
    return owner.world().service<Prefs>().getInt("SoundOnPref") == 1;
}

void playClick(Component& owner, const std::shared_ptr<AudioClip>& clip, float volume) {
    // Checked first, so with effects off a missing audio source is not logged.
    if (!soundEffectsOn(owner)) return;
    if (auto* source = owner.getComponent<AudioSource>())
        source->playOneShot(clip, volume);
    else
        configError(owner, "no audio source beside it for the click");
}

}  // namespace fd::game
