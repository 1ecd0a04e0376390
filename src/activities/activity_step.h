#pragma once
// What every activity step is made of. An activity is one or more components in a level zone;
// each follows the same conventions, written once in common/ and gathered here:
//
//   class ThrowSpot : public Component {
//     public:
//       Ref<GameManager> GM;                     // looked up once, never configured
//       std::vector<Ref<Object>> EnableObjects;
//       std::vector<Ref<Object>> DisableObject;
//       Ref<Object> Next;
//       std::string Anim;                        // a clip: the animator state of that name
//
//       void start() override { gameManager(GM, *this); }
//       void onTriggerEnter(Collider& other) override {
//           if (isPlayer(other)) startRoutine(Begin());  // only the tag "Player" counts
//       }
//       Routine Begin() {
//           GameManager* gm = gameManager(GM, *this);
//           if (!gm) co_return;
//           co_await fadeThenWait(*gm);          // the screen is covered from here on
//           applyLists(EnableObjects, DisableObject);  // enable first, then disable
//           playClip(required(gm->Player, "GM.Player", *this), Anim, *this);
//           activateNext(Next, *this);
//           finishOneShot(*this);                // one-shot: its object goes at the frame's end
//       }
//   };
//
// - Game manager: gameManager(GM, *this) finds it the first time and keeps it in `GM`; it is
//   nullptr (logged) when the scene has none.
// - The player's body: isPlayer(other); other bodies are ignored.
// - Enable and disable lists: applyLists(enable, disable), always in that order.
// - Next step: activateNext(Next, *this).
// - One-shot steps: finishOneShot(*this) when done, or closeOwnVolume(*this) when begun.
// - Level completion: completeLevel(GM, *this).
// - Screen fade: co_await fadeThenWait(*gm), then make the changes nobody should see.
// - Clips as state names: playClip(character, clip, *this); animatorOf(character, *this) for
//   the bools and the speed.
// - Configuration that may be missing: required(ref, "Field", *this) and at(list, i, "Field",
//   *this) log one line naming the object and the field and return nullptr; skip that part.
#include "common/animators.h"
#include "common/config.h"
#include "common/game_manager_lookup.h"
#include "common/lists.h"
#include "common/step.h"
#include "level/GameManager.h"
