#pragma once
// A volume in a level zone: when the father walks in, the screen blinks closed with "Getting
// Ready for Work..." and, while it is closed, the father's outfit changes. Works once: it
// removes itself after the change.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/scene/describe.h"

namespace fd::game {

class GameManager;

class ChangePlayer : public Component {
  public:
    Ref<GameManager> GM;
    int TexNum = 0;
    Ref<Object> Next;

    static constexpr float kChangeAfter = 2.0f;  // seconds, inside the closed blink

    static void describe(Describe<ChangePlayer>& d);
    void start() override;
    void onTriggerEnter(Collider& other) override;

    void fun();
};

}  // namespace fd::game
