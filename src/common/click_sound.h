#pragma once
// The button click of the menus and panels: the clip once on the owner's audio source, and only
// while sound effects are on ("SoundOnPref" holds exactly 1).
#include <memory>

#include "platform/core/component.h"
#include "platform/scene/assets.h"

namespace fd::game {

bool soundEffectsOn(const Component& owner);
void playClick(Component& owner, const std::shared_ptr<AudioClip>& clip, float volume = 0.8f);

}  // namespace fd::game
