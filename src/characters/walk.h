#pragma once
// The walk hand-off: how any step sends a character walking and stops it again. The character
// carries a walker (NavMeshTest) and a navigation agent; the walker switches both off within
// one unit of its destination.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"

namespace fd::game {

// Sets the walker's Destination to `destination`, then enables its navigation agent and the
// walker. A character without walker or agent is a configuration error of `owner` and stays.
void sendWalking(Object& character, const Ref<Object>& destination, const Component& owner);
// Enables the agent and walker of a character whose Destination is already set.
void startWalking(Object& character, const Component& owner);
// Stops a walker before it arrives: disables agent and walker and clears "walk" and "run".
void stopWalking(Object& character);
// Whether the character is on its way somewhere: its walker is on and has not arrived yet.
bool stillWalking(const Object& character);

}  // namespace fd::game
