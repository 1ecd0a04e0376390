#pragma once
// What the bots see of the screen and do on it, as a player's eyes and finger do.
#include "platform/core/world.h"

namespace fd {

// Shown, on an enabled canvas, and the first thing under the pointer at its centre.
bool shownAndOnTop(World& world, const Object& widget);

// A full-screen advertisement is closed with one click, as a player does; true when one was.
bool closeAdvertisement(World& world);

}  // namespace fd
