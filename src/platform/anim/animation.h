#pragma once
// Advances every live animator and clip player in the frame's animator slot, on scaled time
// (a time scale of 0 freezes them), and moves bodies by root motion: the state's forward speed
// times the frame time along the object's forward, through the enabled MotionSink (a character
// mover) of its body, on it or on an ancestor, else by moving the animator's object.
//
// The owner registers it: world.setService<Animation>(&a) and world.addSubsystem(a).
#include <vector>

#include "platform/core/subsystem.h"

namespace fd {

class World;
class Animator;
class ClipPlayer;

class Animation : public Subsystem {
  public:
    // Takes in the animators and clip players already live in `world`.
    explicit Animation(World& world);
    ~Animation() override;
    Animation(const Animation&) = delete;
    Animation& operator=(const Animation&) = delete;

    void animate(float dt) override;

    // Animators and clip players report in while they are live.
    void add(Animator& animator);
    void remove(Animator& animator);
    void add(ClipPlayer& player);
    void remove(ClipPlayer& player);

  private:
    void applyRootMotion(Animator& animator, float distance);
    World& world_;
    std::vector<Animator*> animators_;
    std::vector<ClipPlayer*> players_;
};

}  // namespace fd
