#pragma once
// Sets the father's animator parameters "walk" and "run" and its playback speed from the
// forward stick and the sprint state, or, without an animator, cross-fades clips by name.
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/scene/describe.h"

namespace fd {
class Animator;
class ClipPlayer;
}  // namespace fd

namespace fd::game {

class GameManager;

class PlayerAnimationC : public Component {
  public:
    bool b_Animator = true;
    float runMaxAnimationSpeed = 1.0f;
    Ref<Object> player;
    Ref<Object> mainModel;
    std::string idle;
    std::string walk;
    std::string run;
    std::string die;
    Ref<GameManager> GM;
    float moveVertical = 0.0f;

    static void describe(Describe<PlayerAnimationC>& d);
    void start() override;
    void update() override;

    void AnimPlay();
    void AnimationSpeedSet();

  private:
    bool grounded() const;
    bool sprinting() const;
    int level() const;
    void animateAnimator(Animator& animator, float v);
    void animateClips(ClipPlayer& clips, float v);
};

}  // namespace fd::game
