/*
 * Keeps a single music player alive across scenes and sets its volume from "MusicOnPref" every
 * frame, so a change stored elsewhere is heard without a call to this class.
 */
#include "frontend/MusicOn.h"

#include "common/config.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/prefs/prefs.h"
#include "platform/services/screen.h"

namespace fd::game {

namespace {
constexpr int kNeverSleep = -1;
}

void MusicOn::onLoad() {
    world().service<Screen>().setSleepTimeout(kNeverSleep);
    // A later copy must leave before it replaces the shared instance or touches the preferences.
    if (instance && instance.get() != this) {
        world().destroy(object());
        return;
    }
    instance = this;
    world().keepAcrossLoads(object());
    Prefs& prefs = world().service<Prefs>();
    if (prefs.getInt("FirstAtMenu") == 0) {
        // Stored as well as applied, because update() would replace a volume set only on the
        // source.
        prefs.setFloat("MusicOnPref", 0.2f);
        setVolume(0.2f);
    }
}

void MusicOn::update() {
    setVolume(world().service<Prefs>().getFloat("MusicOnPref"));
}

void MusicOn::setVolume(float volume) {
    if (auto* source = getComponent<AudioSource>())
        source->setVolume(volume);
    else
        configError(*this, "no audio source for the music");
}

}  // namespace fd::game
