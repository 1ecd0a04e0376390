#pragma once
// A camera flight: a cut-scene camera glides towards an end point while scripted objects are
// switched, with the cut-scene panel and its skip button shown. At its end (or on a skip) the
// screen fades and play takes over: the play camera, the father on the level's start point and
// the level's instructions. Flights chain (each hands over to the next), and a flight in the
// middle of a level gives only the play camera back, skipped or not.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/scene/describe.h"

namespace fd {
class Button;
}

namespace fd::game {

class GameManager;

class UpdatedCutScene : public Component {
  public:
    Ref<GameManager> GM;
    Ref<Object> Camera;
    Ref<Object> FinalPoint;
    Ref<Object> CameraLookAt;
    float SceneTime = 0.0f;
    bool MergeScene = false;
    Ref<Object> MergedScene;
    Ref<Object> LastScene;
    bool StartSceneInstruction = false;
    bool MiddleScene = false;
    bool CarCam = false;
    bool PersonCam = false;
    std::vector<Ref<Object>> EnableSt;
    std::vector<Ref<Object>> DisableSt;
    std::vector<Ref<Object>> EnableEnd;
    std::vector<Ref<Object>> DisableEnd;

    static void describe(Describe<UpdatedCutScene>& d);
    void start() override;
    void update() override;

    void EnableStart();
    void DisableStart();
    void EnableLast();
    void DisableLast();
    Routine SceneEndFade();
    void SkipAllScenes();
    Routine AllSkip();

  private:
    enum class Ending { None, Chain, HandOver, Middle };
    Ending ending() const;
    void applyStartLists();
    void applyEndLists();
    void showSkipButton(bool shown);
    void showPanel(bool shown);
    void chainOn();
    void handOver();
    void endMiddleFlight();
    void playOnFoot();
    void removeSelf();

    Ref<Button> skip;
    bool SKIP = false;
};

}  // namespace fd::game
