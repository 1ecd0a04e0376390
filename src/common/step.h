#pragma once
// The building blocks of a level step: a component in a level zone that reacts when the player
// arrives, does its part and hands on to the next step. Level triggers, task volumes, doors and
// every activity are made of these.
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace fd {
class Collider;
}

namespace fd::game {

class GameManager;

// The tag of the player's body: the father on foot, and the car once he drives it.
inline constexpr const char* kPlayerTag = "Player";

// How long the game manager's fade keeps the screen covered: a step that fades makes its
// changes after this wait, while nobody sees them.
inline constexpr double kFadeCoveredSeconds = 1.0;

// Whether the body that touched a volume is the player's.
bool isPlayer(const Collider& other);

// Activates the step's `Next`; a missing one is logged with the field's name.
void activateNext(const Ref<Object>& Next, const Component& step);

// A one-shot step that has finished removes itself: its scene object is destroyed at the end
// of the frame.
void finishOneShot(Component& step);

// A one-shot step that has begun stops reacting: the collision volumes of its own object are
// switched off.
void closeOwnVolume(Component& step);
// A step that is ready again: its own collision volumes are switched back on.
void reopenOwnVolume(Component& step);

// Ends the level: the game manager's success sequence starts.
void completeLevel(Ref<GameManager>& GM, const Component& step);

// Starts the game manager's fade and waits while it covers the screen:
//     co_await fadeThenWait(*gm);   // now move people and objects unseen
WaitSeconds fadeThenWait(GameManager& gm);

// Makes the animator of `character` play the state named like `clip`: the animator controllers
// name their states after the clips the scene configures.
void playClip(Object* character, const std::string& clip, const Component& step);

}  // namespace fd::game
