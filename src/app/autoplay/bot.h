#pragma once
// The autoplay bot plays a level as a person would: it reads what the level shows (the
// buttons on screen, the instruction panel, the active task volumes of the level) and acts only
// through the interface and the controls: it presses widgets through the interface's pointer
// path, steers the father with the stick and camera axes along walks found on the navigation
// mesh, and drives the car with the on-screen pedals. It never moves anyone itself and never
// calls a component's operation.
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/autoplay/level_plan.h"
#include "platform/core/ref.h"
#include "platform/engine/engine.h"
#include "platform/kits/driving/drive_pedal.h"

namespace fd {

namespace game {
class ChatBox;
class GameManager;
}  // namespace game
class Collider;
class Navigation;

class Bot {
  public:
    Bot(Engine& engine, LevelPlan plan);
    ~Bot();

    // Looks and acts; called before each frame.
    void act();
    bool won() const;
    // What the screen shows now, for the moments worth a picture.
    // Handed over to the player, with no fade hiding a change of view.
    bool inPlay() const { return handedOver_ && !fading(); }
    bool talking() const;
    // A camera flight runs: its skip button shows.
    bool flying() const;
    bool driving() const;
    bool seated() const;
    // A button of the plan is on screen or held, or a chase is on: the level's activity is
    // under way.
    bool acting() const { return holdEnds_ >= 0 || shownSince_ >= 0 || chaseBegun_; }
    // On foot with the follow camera pulled in before a wall behind the father.
    bool byAWall() const;
    bool fading() const;
    // A short account of what the bot is doing, for the log when a level is lost.
    std::string status() const;

  private:
    game::GameManager* manager() const;
    const game::ChatBox* chatBox() const;
    const PlanStep* currentStep() const;
    void finishStep();
    bool holding();
    Object* plannedButton();
    bool usePlannedButton(Object& button);
    bool cueShows(const PlanStep& step) const;
    std::optional<vec2> onScreen(const Object& o) const;
    Object* plannedGoal() const;
    Object* chasedVolume();
    void leaveGoal(Object& goal, bool planned);
    bool pressWidgets();
    bool shownAndOnTop(const Object& widget) const;
    bool tap(Object& widget);
    void move();
    Object* chooseGoal();
    Object* levelZone() const;
    std::vector<Collider*> collidersOf(Object& zone);
    bool reached(const Object& goal) const;
    Object* body() const;  // what the player moves now: the father, or the car when driving
    // Returns how far forward the stick is pushed.
    float walkTowards(vec3 point, double repathSeconds, float dragDegrees);
    void runTowards(vec3 point, double repathSeconds, float dragDegrees);
    Object* runButton() const;
    vec3 roundWhoeverStandsInTheWay(vec3 direction) const;
    void driveTowards(vec3 point);
    Navigation* navigationFor(bool car);
    vec3 nextWaypoint(vec3 from, vec3 goal, double repathSeconds);
    void stop();
    void holdPedal(DrivePedal::Control control, bool hold);
    void holdFinger(int pointer, const Object* widget, bool hold);

    Engine& engine_;
    LevelPlan plan_;
    bool handedOver_ = false;
    size_t nextStep_ = 0;
    double shownSince_ = -1.0;   // game time the current step's button was first seen shown
    bool plannedShown_ = false;  // the current walk's place has been seen shown
    double holdEnds_ = -1.0;     // game time a Hold step lifts its finger; -1 when none is down
    vec2 holdAt_{0.0f};
    double lastTap_ = -10.0;
    bool chaseBegun_ = false;  // the current Chase step has seen what it runs after
    Ref<Object> goal_;
    std::set<const Object*> visited_;
    Ref<Object> listedZone_;  // the zone whose colliders are listed
    std::vector<Ref<Collider>> zoneColliders_;
    std::vector<vec3> path_;
    double lastPath_ = -1e9;
    double lastProgress_ = 0.0;
    float bestDistance_ = 1e9f;
    std::set<int> heldPointers_;
    double stalledSince_ = -1.0;
    double reverseUntil_ = -1.0;
    std::unique_ptr<Navigation> carNavigation_;
};

}  // namespace fd
