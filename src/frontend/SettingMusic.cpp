/*
 * Connects the sound settings panel to the music player and the stored preferences. At start the
 * stored values are put into the scroll bar and the toggle; after that SetMusic() and
 * SoundEffect() write the widgets' state back. The panel's clicks are played through the music's
 * own audio source, so they need a BackgroundMusic object that has one.
 */
#include "frontend/SettingMusic.h"

#include "common/config.h"
#include "common/lists.h"
#include "frontend/MusicOn.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/canvas_group.h"

namespace fd::game {

void SettingMusic::describe(Describe<SettingMusic>& d) {
    d.field("SoundCheck", &SettingMusic::SoundCheck);
    d.field("VolumeSlider", &SettingMusic::VolumeSlider);
    d.field("ButonClick", &SettingMusic::ButonClick);
    d.field("BackgroundMusic", &SettingMusic::BackgroundMusic);
    d.op("SetMusic", &SettingMusic::SetMusic);
    d.op("SoundEffect", &SettingMusic::SoundEffect);
    d.op("ButtonClickSound", &SettingMusic::ButtonClickSound);
    d.op("ShowTarget", &SettingMusic::ShowTarget);
    d.op("HideTarget", &SettingMusic::HideTarget);
}

void SettingMusic::start() {
    // An object assigned in the scene wins; otherwise the shared player is used, which must have
    // loaded by now to be found.
    if (!BackgroundMusic)
        if (MusicOn* music = MusicOn::Instance()) BackgroundMusic = &music->object();
    // The bar opens at the volume the music plays at; moving it there stores nothing.
    if (VolumeSlider)
        VolumeSlider->setValueWithoutNotify(world().service<Prefs>().getFloat("MusicOnPref"));
    if (AudioSource* source = musicSource(); source && VolumeSlider)
        source->setVolume(VolumeSlider->value());
    // Setting the toggle to the stored state counts as a change when it differs.
    if (SoundCheck) SoundCheck->setIsOn(world().service<Prefs>().getInt("SoundOnPref") == 1);
}

AudioSource* SettingMusic::musicSource() const {
    return BackgroundMusic ? BackgroundMusic->getComponent<AudioSource>() : nullptr;
}

void SettingMusic::SetMusic() {
    ScrollBar* slider = required(VolumeSlider, "VolumeSlider", *this);
    if (!slider) return;
    float volume = slider->value();
    // The source is set directly only when the object carries MusicOn. The preference is stored in
    // either case, and MusicOn picks it up in its next update.
    if (BackgroundMusic && BackgroundMusic->getComponent<MusicOn>())
        if (AudioSource* source = musicSource()) source->setVolume(volume);
    world().service<Prefs>().setFloat("MusicOnPref", volume);
}

// Switching the sounds on answers with a click, switching them off stays silent.
void SettingMusic::SoundEffect() {
    Toggle* toggle = required(SoundCheck, "SoundCheck", *this);
    if (!toggle) return;
    if (!toggle->isOn()) {
        world().service<Prefs>().setInt("SoundOnPref", 0);
        return;
    }
    world().service<Prefs>().setInt("SoundOnPref", 1);
    ButtonClickSound();
}

// The panel's own click sounds whatever the sound-effects switch says.
void SettingMusic::ButtonClickSound() {
    if (AudioSource* source = musicSource())
        source->playOneShot(ButonClick, 0.5f);
    else
        configError(*this, "no music player to play the settings click");
}

void SettingMusic::ShowTarget(Object* Target) {
    ButtonClickSound();
    if (Target) Target->setActive(true);
}

// Besides hiding the target, this makes the BackgroundMusic object's canvas group respond to input
// again, if it has one.
void SettingMusic::HideTarget(Object* Target) {
    ButtonClickSound();
    if (Target) Target->setActive(false);
    if (BackgroundMusic)
        if (auto* group = BackgroundMusic->getComponent<CanvasGroup>())
            group->setInteractable(true);
}

}  // namespace fd::game
