#pragma once
// A task volume in a level zone: when the father (or the car he drives) enters, it runs one
// configured task: a conversation, a camera swing, a task animation, family members sent
// walking, objects of the level switched, or the car braked for a moment.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/scene/describe.h"

namespace fd::game {

class GameManager;

// A member to send walking: a character with a walker and a navigation agent, and where to.
struct AIWalk {
    Ref<Object> Model;
    Ref<Object> Destination;

    static void describe(Describe<AIWalk>& d);
};

class PerformTask : public Component {
  public:
    Ref<GameManager> GM;
    std::vector<Ref<Object>> EnableObjects;
    std::vector<Ref<Object>> DisableObject;
    std::vector<Ref<Object>> LateEnableObjects;
    std::vector<Ref<Object>> LateDisableObject;
    bool Dialogue = false;
    // The animator state the father plays at the task; empty for none.
    std::string TaskAnim;
    bool OnCar = false;
    float waitTime = 0.0f;
    float LateWaitTime = 0.0f;
    bool WalkAfterChat = false;
    bool Safai = false;
    // Either asks for a conversation swing. It turns towards the people the father talks to
    // when they stand clearly to one side of the view; otherwise these pick its sense.
    bool CamMoveLeft = false;
    bool CamMoveRight = false;
    Ref<Object> chatPosition;
    Ref<Object> tempPlayer;
    std::vector<AIWalk> WalkModels;

    static constexpr float kBrakeDrag = 6.0f;
    static constexpr float kBrakeSeconds = 2.0f;

    static void describe(Describe<PerformTask>& d);
    void start() override;
    void onTriggerEnter(Collider& other) override;

    Routine WaitforTask();
    Routine LateEnablesDisables();
    void RideAgain();

  private:
    void hideMarker();
    void sendWalkersNow();
    void prepareWalkAfterChat(GameManager& gm);
    void startCleaning(GameManager& gm);
    void swingCameras(GameManager& gm);
    bool swingsWithGrowingHeading(const Object& camera, GameManager& gm) const;
    std::optional<vec3> partnersPlace(GameManager& gm) const;
    void playTaskAnimation(GameManager& gm);
    void brakeCar(GameManager& gm);
    void setCarDrag(float drag);
};

}  // namespace fd::game
