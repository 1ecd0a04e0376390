#pragma once
// What the two conversation cameras share: a mover on the main camera that swings the view out
// around a target point, holds, swings back and hands the view back to the follow camera. A
// conversation move (chat set) holds until the dialogue box's close stops it. The two movers
// differ only in the sense of their turn.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/scene/describe.h"

namespace fd::game {

class ConversationCamera : public Component {
  public:
    Ref<Object> Target;
    bool stop = false;
    bool Once = false;
    bool hold = false;
    bool chat = false;

    static constexpr float kSwingSeconds = 0.5f;
    static constexpr float kHoldSeconds = 1.5f;

    void update() override;

    void FunStopChat();
    Routine StopChat();
    void CameraMove();
    Routine Moving();
    void MoveRight();
    void MoveBack();

  protected:
    // `turnSign` +1 turns the swing out with a growing heading, -1 with a falling one.
    explicit ConversationCamera(float turnSign) : turnSign_(turnSign) {}

    template <class T>
    static void describeCommon(Describe<T>& d) {
        d.field("Target", static_cast<Ref<Object> T::*>(&ConversationCamera::Target))
            .op("FunStopChat", &T::FunStopChat)
            .op("CameraMove", &T::CameraMove);
    }
    // Called when a move without a conversation hands the view back.
    virtual void onPlainHandBack() {}

  private:
    // One frame of the swing; `direction` +1 out, -1 back.
    void swing(float direction);
    void handBack();
    void setFollowCamera(bool enabled);

    float turnSign_;
};

}  // namespace fd::game
