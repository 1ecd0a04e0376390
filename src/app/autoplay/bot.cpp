#include "app/autoplay/bot.h"

#include <algorithm>
#include <cmath>

#include "app/autoplay/screen.h"
#include "characters/PlayerInputControllerC.h"
#include "characters/PlayerMove.h"
#include "characters/RPGCamera.h"
#include "characters/Sprint.h"
#include "dialogue/ChatBox.h"
#include "level/GameManager.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/kits/driving/car_controller.h"
#include "platform/kits/driving/drive_pedal.h"
#include "platform/kits/minimap/minimap_marker.h"
#include "platform/nav/navigation.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui.h"
#include "world/PlayerCar.h"

namespace fd {

namespace {
constexpr double kSecondsBetweenTaps = 0.4;  // a person reads before pressing on
constexpr double kRepathSeconds = 1.0;
constexpr double kChaseRepathSeconds = 0.2;  // what he runs after moves
// The turn that drags the view fully round: on a walk gently, in a chase at once, as a player
// whips the view round after a child dodging round something.
constexpr float kWalkDragDegrees = 90.0f;
constexpr float kChaseDragDegrees = 3.0f;
constexpr double kStuckSeconds = 20.0;
constexpr double kBlockedSeconds = 1.5;   // without getting nearer: someone is in the way
constexpr double kSidestepSeconds = 2.0;  // each way round them
constexpr float kWaypointReach = 0.6f;
constexpr float kCruiseSpeed = 7.0f;
constexpr float kApproachSpeed = 3.0f;
constexpr float kCarHalfWidth = 1.3f;
constexpr int kThrottlePointer = 1 + static_cast<int>(DrivePedal::Control::Throttle);
constexpr int kHoldPointer = 20;       // a finger of its own, apart from the pedals'
constexpr int kRunPointer = 21;        // the finger on the run button
constexpr float kStillRunning = 0.1f;  // forward on the stick that keeps a run going
constexpr float kWalkToReach = 1.0f;   // how near a walk of the plan goes to its object
constexpr float kReachHeight = 2.0f;   // how high above his feet the father reaches into a volume

float yawOf(vec3 v) {
    return std::atan2(v.x, v.z) * kRadToDeg;
}

// A volume whose bottom hangs above a person's reach (a ring that counts balls) is no place to
// walk to.
bool outOfReach(const Collider& volume, const Object& body) {
    ColliderGeometry g = volume.geometry();
    vec3 centre = vec3(volume.object().worldMatrix() * vec4(g.center, 1.0f));
    float below = g.kind == ColliderGeometry::Kind::Box ? g.halfExtents.y : g.radius;
    return centre.y - below > body.position().y + kReachHeight;
}

// A volume the level points the player to: it carries a marker on the minimap. Unmarked ones
// are there for the family (their seats, their errands), not for him.
bool isTaskVolume(const Object& o) {
    return o.getComponentInChildren<MinimapMarker>() != nullptr;
}
}  // namespace

Bot::Bot(Engine& engine, LevelPlan plan) : engine_(engine), plan_(std::move(plan)) {}

Bot::~Bot() {
    stop();
    if (holdEnds_ >= 0) engine_.world().service<Ui>().pointerUp(holdAt_, kHoldPointer);
}

game::GameManager* Bot::manager() const {
    return engine_.world().findByType<game::GameManager>();
}

bool Bot::won() const {
    game::GameManager* gm = manager();
    if (!gm) return false;
    auto shown = [](const Ref<Object>& panel) { return panel && panel->activeInHierarchy(); };
    return shown(gm->Win) || shown(gm->WinEnd);
}

std::string Bot::status() const {
    game::GameManager* gm = manager();
    if (!gm) return "waiting for the gameplay scene (in '" + engine_.scenes().currentScene() + "')";
    std::string s = driving() ? "driving" : "on foot";
    s += goal_ ? " towards '" + goal_->path() + "'" : ", no task volume in sight";
    s += ", " + std::to_string(visited_.size()) + " volumes visited";
    if (const PlanStep* step = currentStep()) {
        const char* verb[] = {"press", "hold", "walk to", "chase"};
        s += ", waiting to " + std::string(verb[static_cast<int>(step->action)]) + " '" +
             step->name + "'";
    }
    return s;
}

void Bot::act() {
    if (!manager()) return stop();
    if (pressWidgets()) return stop();
    move();
}

// ---- The plan ------------------------------------------------------------------------------

const PlanStep* Bot::currentStep() const {
    return nextStep_ < plan_.steps.size() ? &plan_.steps[nextStep_] : nullptr;
}

void Bot::finishStep() {
    ++nextStep_;
    shownSince_ = -1.0;
    plannedShown_ = false;
}

// Keeps the finger of a Hold step down until its time is up, then lifts it where it pressed.
bool Bot::holding() {
    if (holdEnds_ < 0) return false;
    World& world = engine_.world();
    if (world.time().now() < holdEnds_) return true;
    world.service<Ui>().pointerUp(holdAt_, kHoldPointer);
    log::info("bot: let go of '{}'", currentStep()->name);
    holdEnds_ = -1.0;
    finishStep();
    lastTap_ = world.time().unscaledNow();
    return true;
}

// The button of the current Press or Hold step while it is shown and on top, noting since when.
Object* Bot::plannedButton() {
    const PlanStep* step = currentStep();
    bool pressing =
        step && (step->action == PlanStep::Action::Press || step->action == PlanStep::Action::Hold);
    if (!pressing) return nullptr;
    Object* button = engine_.world().findObject(step->name);
    if (!button || !shownAndOnTop(*button)) {
        shownSince_ = -1.0;
        return nullptr;
    }
    if (shownSince_ < 0) shownSince_ = engine_.world().time().now();
    return button;
}

// Presses or puts a finger on the step's button once it has been shown for the step's time.
bool Bot::usePlannedButton(Object& button) {
    const PlanStep& step = *currentStep();
    double now = engine_.world().time().now();
    if (now - shownSince_ < step.afterShown || !cueShows(step)) return false;
    if (step.action == PlanStep::Action::Press) {
        tap(button);
        finishStep();
        return true;
    }
    Ui& ui = engine_.world().service<Ui>();
    holdAt_ = ui.screenCenter(button);
    ui.pointerDown(holdAt_, kHoldPointer);
    holdEnds_ = now + step.holdSeconds;
    log::info("bot: holding '{}' for {} s", button.path(), step.holdSeconds);
    return true;
}

// Whether the screen shows what the step's press waits for: two things lined up across the
// screen (a swinging marker under a ring), or a gauge high enough.
bool Bot::cueShows(const PlanStep& step) const {
    if (step.watch.empty()) return true;
    World& world = engine_.world();
    Object* watched = world.findObject(step.watch);
    if (!watched) return false;
    if (step.mark.empty()) {
        auto* gauge = watched->getComponent<Slider>();
        return gauge && gauge->normalizedValue() >= step.atLeast;
    }
    Object* mark = world.findObject(step.mark);
    std::optional<vec2> a = onScreen(*watched);
    std::optional<vec2> b = mark ? onScreen(*mark) : std::nullopt;
    return a && b && std::abs(a->x - b->x) <= step.within;
}

// Where `o` shows on the screen, in fractions of its width and height, through the camera
// drawn last; nothing when no camera shows it.
std::optional<vec2> Bot::onScreen(const Object& o) const {
    World& world = engine_.world();
    Camera* top = nullptr;
    for (Camera* c : world.findAllByType<Camera>())
        if (c->isActiveAndEnabled() && (!top || c->depth >= top->depth)) top = c;
    if (!top) return std::nullopt;
    vec2 screen = world.service<Ui>().screenSize();
    vec4 clip =
        top->projectionMatrix(screen.x / screen.y) * top->viewMatrix() * vec4(o.position(), 1.0f);
    if (clip.w <= 0.0f) return std::nullopt;
    return vec2(clip.x, clip.y) / clip.w * 0.5f + 0.5f;
}

// The object of the current WalkTo step, once the level shows it.
Object* Bot::plannedGoal() const {
    const PlanStep* step = currentStep();
    if (!step || step->action != PlanStep::Action::WalkTo) return nullptr;
    Object* goal = engine_.world().findObject(step->name);
    return goal && goal->activeInHierarchy() ? goal : nullptr;
}

// The nearest volume of the current Chase step in the level's zone. The step waits for the
// first to show and is done when the last has gone.
Object* Bot::chasedVolume() {
    const PlanStep* step = currentStep();
    Object* zone = levelZone();
    Object* me = body();
    if (!step || step->action != PlanStep::Action::Chase || !zone || !me) return nullptr;
    Object* nearest = nullptr;
    for (Collider* c : collidersOf(*zone)) {
        Object& o = c->object();
        if (!c->isActiveAndEnabled() || o.name() != step->name) continue;
        if (!nearest || glm::length(o.position() - me->position()) <
                            glm::length(nearest->position() - me->position()))
            nearest = &o;
    }
    if (nearest) {
        chaseBegun_ = true;
    } else if (chaseBegun_) {
        chaseBegun_ = false;
        finishStep();
    }
    return nearest;
}

// Done with a goal, reached or not: a planned walk is over, a task volume is not sought again.
void Bot::leaveGoal(Object& goal, bool planned) {
    if (planned)
        finishStep();
    else
        visited_.insert(&goal);
    goal_ = nullptr;
}

// ---- The interface ------------------------------------------------------------------------

bool Bot::pressWidgets() {
    World& world = engine_.world();
    if (holding()) return true;
    Object* planned = plannedButton();
    if (world.time().unscaledNow() - lastTap_ < kSecondsBetweenTaps) return false;
    if (closeAdvertisement(world)) {
        lastTap_ = world.time().unscaledNow();
        return true;
    }
    game::GameManager& gm = *manager();
    // Until the game hands over control (its play widgets show), a player watches the opening
    // and reads the instructions, and presses only their OK.
    if (!handedOver_ && gm.started()) {
        for (const Ref<Object>& widget : gm.PlayModeGUI)
            if (widget && widget->activeInHierarchy()) handedOver_ = true;
    }
    if (!handedOver_ || (gm.Instruction && gm.Instruction->activeInHierarchy())) {
        // A planned button shown meanwhile is the opening flight's skip.
        if (planned && usePlannedButton(*planned)) return true;
        Object* ok = gm.OkButton.get();
        return ok && shownAndOnTop(*ok) && tap(*ok);
    }
    if (planned && usePlannedButton(*planned)) return true;
    if (fading()) return false;  // something is changing: wait for it
    std::vector<Ref<Object>> buttons = {gm.OkButton, gm.NextBtn, gm.D_OffBtn};
    if (const game::ChatBox* chat = chatBox())
        buttons.insert(buttons.end(), {chat->NextBtn, chat->D_OffBtn});
    if (!driving()) buttons.push_back(gm.CarInButton);
    for (const Ref<Object>& button : buttons) {
        Object* widget = button.get();
        if (!widget || !shownAndOnTop(*widget)) continue;
        // Getting in ends the walk to the car: its spot is not sought again from the car.
        if (widget == gm.CarInButton.get() && goal_) visited_.insert(goal_.get());
        return tap(*widget);
    }
    return false;
}

bool Bot::shownAndOnTop(const Object& widget) const {
    return fd::shownAndOnTop(engine_.world(), widget);
}

bool Bot::tap(Object& widget) {
    engine_.world().service<Ui>().tap(widget);
    lastTap_ = engine_.world().time().unscaledNow();
    log::info("bot: pressed '{}'", widget.path());
    return true;
}

// ---- Moving -------------------------------------------------------------------------------

bool Bot::flying() const {
    game::GameManager* gm = manager();
    return gm && gm->CutSceneSkipButton && gm->CutSceneSkipButton->object().activeInHierarchy();
}

// The chat box lives beside the game manager and has a dialogue box of its own.
const game::ChatBox* Bot::chatBox() const {
    game::GameManager* gm = manager();
    return gm ? gm->object().getComponent<game::ChatBox>() : nullptr;
}

bool Bot::talking() const {
    game::GameManager* gm = manager();
    auto shown = [](const Ref<Object>& box) { return box && box->activeInHierarchy(); };
    const game::ChatBox* chat = chatBox();
    return gm && (shown(gm->DialogBox) || (chat && shown(chat->DialogBox)));
}

// The screen fades while something changes behind it (boarding the car, a cut).
bool Bot::fading() const {
    game::GameManager* gm = manager();
    return gm && gm->f_Image && gm->f_Image->object().activeInHierarchy();
}

bool Bot::byAWall() const {
    game::GameManager* gm = manager();
    auto* follow = gm && gm->MainCamera ? gm->MainCamera->getComponent<game::RPGCamera>() : nullptr;
    return follow && follow->isActiveAndEnabled() && follow->pulledIn() && !driving();
}

// In the car the father is away from the scene and the car answers its controls.
bool Bot::driving() const {
    game::GameManager* gm = manager();
    if (!gm || !gm->Car || (gm->Player && gm->Player->activeInHierarchy())) return false;
    auto* car = gm->Car->getComponent<CarController>();
    return car && car->isActiveAndEnabled();
}

// Sat down, he has neither his walk nor the stick on screen: a player's thumb leaves it, and a
// push still held would only turn him on his seat.
bool Bot::seated() const {
    game::GameManager* gm = manager();
    Object* father = gm ? gm->Player.get() : nullptr;
    auto* legs = father ? father->getComponent<game::PlayerMove>() : nullptr;
    bool stickShown = gm && gm->JoyStick && gm->JoyStick->activeInHierarchy();
    return !driving() && legs && !legs->enabled() && !stickShown;
}

Object* Bot::body() const {
    game::GameManager* gm = manager();
    if (!gm) return nullptr;
    Object* b = driving() ? gm->Car.get() : gm->Player.get();
    return b && b->activeInHierarchy() ? b : nullptr;
}

void Bot::move() {
    World& world = engine_.world();
    game::GameManager& gm = *manager();
    Object* me = body();
    bool paused = world.time().scale() == 0.0f;
    bool reading = gm.Instruction && gm.Instruction->activeInHierarchy();
    // A chat in the car is read on the way; on foot a talk holds the father still.
    bool listening = talking() && !driving();
    if (!me || !handedOver_ || paused || listening || reading || seated() || fading())
        return stop();
    // A player stands still while the button he is about to press is on screen.
    if (const PlanStep* step = currentStep();
        step && step->action == PlanStep::Action::Press && shownSince_ >= 0)
        return stop();

    Object* chased = chasedVolume();
    Object* planned = plannedGoal();
    if (const PlanStep* step = currentStep();
        !planned && step && step->action == PlanStep::Action::WalkTo) {
        // A planned walk waits for its place to show, as a player waits for the next marker,
        // and is over once the place has shown and gone (a volume that removes itself).
        if (plannedShown_) finishStep();
        return stop();
    }
    if (planned) plannedShown_ = true;
    Object* goal = chased ? chased : planned ? planned : goal_.get();
    if (!chased && !planned && (!goal || !goal->activeInHierarchy() || visited_.count(goal)))
        goal = chooseGoal();
    if (goal != goal_.get()) {
        goal_ = goal;
        path_.clear();
        bestDistance_ = 1e9f;
        lastProgress_ = world.time().now();
    }
    if (!goal) return stop();
    vec3 target = goal->position();
    if (auto* trigger = goal->getComponent<Collider>())
        target = vec3(goal->worldMatrix() * vec4(trigger->geometry().center, 1.0f));
    if (chased) {
        // A runner gets away now and then: no sign of someone standing in the way. Caught
        // when touched.
        lastProgress_ = world.time().now();
        return runTowards(target, kChaseRepathSeconds, kChaseDragDegrees);
    }
    if (reached(*goal)) {
        leaveGoal(*goal, planned != nullptr);
        return stop();
    }
    float distance = glm::length(flat(target - me->position()));
    if (distance < bestDistance_ - 0.3f) {
        bestDistance_ = distance;
        lastProgress_ = world.time().now();
    } else if (world.time().now() - lastProgress_ > kStuckSeconds) {
        log::warn("bot: cannot reach '{}' from ({:.1f}, {:.1f}); going on without it", goal->path(),
                  me->position().x, me->position().z);
        leaveGoal(*goal, planned != nullptr);
        return stop();
    }
    if (driving())
        driveTowards(target);
    else if (plan_.sprint)
        runTowards(target, kRepathSeconds, kWalkDragDegrees);
    else
        walkTowards(target, kRepathSeconds, kWalkDragDegrees);
}

// The nearest active task volume of the level: a trigger of the level's zone, or of the car's
// boarding spot while the level shows it, that reacts to what enters it, not yet visited.
Object* Bot::chooseGoal() {
    Object* me = body();
    Object* zone = levelZone();
    if (!me || !zone) return nullptr;
    std::vector<Collider*> volumes = collidersOf(*zone);
    game::GameManager& gm = *manager();
    auto* car = gm.Car ? gm.Car->getComponent<game::PlayerCar>() : nullptr;
    if (Object* spot = car ? car->SitPlayer.get() : nullptr)
        for (Collider* c : spot->getComponentsInChildren<Collider>())
            volumes.push_back(c);
    Object* best = nullptr;
    float bestDistance = 1e9f;
    for (Collider* c : volumes) {
        Object& o = c->object();
        if (!c->isTrigger() || !c->isActiveAndEnabled() || visited_.count(&o)) continue;
        if (!isTaskVolume(o) || outOfReach(*c, *me)) continue;
        float d = glm::length(o.position() - me->position());
        if (d < bestDistance) {
            bestDistance = d;
            best = &o;
        }
    }
    return best;
}

Object* Bot::levelZone() const {
    game::GameManager& gm = *manager();
    if (gm.Level < 0 || gm.Level >= static_cast<int>(gm.LevelZones.size())) return nullptr;
    return gm.LevelZones[gm.Level].get();
}

// The zone's colliders, looked up once per zone: which of them are switched on changes as the
// level goes, the colliders themselves do not.
std::vector<Collider*> Bot::collidersOf(Object& zone) {
    if (listedZone_.get() != &zone) {
        listedZone_ = &zone;
        zoneColliders_.clear();
        for (Collider* c : engine_.world().findAllByType<Collider>(/*includeInactive=*/true))
            if (c->object().isDescendantOf(zone)) zoneColliders_.emplace_back(c);
    }
    std::vector<Collider*> live;
    for (const Ref<Collider>& c : zoneColliders_)
        if (c) live.push_back(c.get());
    return live;
}

// Inside the goal's volume, or near a goal that has none.
bool Bot::reached(const Object& goal) const {
    Object* me = body();
    if (!me) return false;
    auto* trigger = goal.getComponent<Collider>();
    if (!trigger) return glm::length(flat(goal.position() - me->position())) <= kWalkToReach;
    ColliderGeometry g = trigger->geometry();
    vec3 local = vec3(glm::inverse(goal.worldMatrix()) * vec4(me->position(), 1.0f)) - g.center;
    switch (g.kind) {
        case ColliderGeometry::Kind::Box:
            return std::abs(local.x) <= g.halfExtents.x && std::abs(local.z) <= g.halfExtents.z &&
                   std::abs(local.y) <= g.halfExtents.y + kReachHeight;
        default:
            return glm::length(flat(local)) <= g.radius;
    }
}

// The navigation mesh for the body that moves: the world's for walking, and one for the car's
// width, baked the first time the bot drives, so drives keep clear of lamp posts and corners.
Navigation* Bot::navigationFor(bool car) {
    World& world = engine_.world();
    if (!car) return world.findService<Navigation>();
    if (!carNavigation_) {
        NavMeshSettings wide;
        wide.agentRadius = kCarHalfWidth;
        wide.agentHeight = 1.6f;
        carNavigation_ = std::make_unique<Navigation>(world, engine_.options().dataDir / "navmesh",
                                                      wide, /*asWorldService=*/false);
        carNavigation_->setShippedMeshes(engine_.options().assetsDir / "navmesh");
    }
    return carNavigation_.get();
}

vec3 Bot::nextWaypoint(vec3 from, vec3 goal, double repathSeconds) {
    World& world = engine_.world();
    Navigation* nav = navigationFor(driving());
    if (nav && !nav->ready()) nav->bake();
    if (nav && (path_.empty() || world.time().now() - lastPath_ > repathSeconds)) {
        path_ = nav->findPath(from, goal);
        lastPath_ = world.time().now();
        if (!path_.empty()) path_.erase(path_.begin());  // where we stand
    }
    while (path_.size() > 1 && glm::length(flat(path_.front() - from)) < kWaypointReach)
        path_.erase(path_.begin());
    return path_.empty() ? goal : path_.front();
}

float Bot::walkTowards(vec3 point, double repathSeconds, float dragDegrees) {
    game::GameManager& gm = *manager();
    Object& father = *body();
    vec3 to = flat(nextWaypoint(father.position(), point, repathSeconds) - father.position());
    InputSource& stick = engine_.world().service<Input>().scripted();
    if (glm::length(to) < 0.05f) {
        stop();
        return 0.0f;
    }
    to = roundWhoeverStandsInTheWay(glm::normalize(to));
    // The stick works in the father's own frame: forward along his facing, sideways strafes.
    vec3 local = glm::inverse(angleAxis(yawOf(father.forward()), {0, 1, 0})) * to;
    float scale = 1.0f / std::max(std::abs(local.x), std::abs(local.z));
    stick.setAxis(Axis::Horizontal, local.x * scale);
    stick.setAxis(Axis::Vertical, local.z * scale);
    // Swing the follow camera round to where he walks, as a player drags the view.
    float cameraTurn = 0.0f;
    if (gm.MainCamera) cameraTurn = wrapAngle(yawOf(to) - yawOf(flat(gm.MainCamera->forward())));
    stick.setAxis(Axis::MouseX, std::clamp(cameraTurn / dragDegrees, -1.0f, 1.0f));
    return local.z * scale;
}

// Walks towards a point with a finger on the run button. A run starts only with the stick fully
// forward and lasts while the stick keeps some forward: the finger stays down while he runs,
// turning too, and is lifted when the run is over, to go down afresh once he faces his way.
void Bot::runTowards(vec3 point, double repathSeconds, float dragDegrees) {
    float forward = walkTowards(point, repathSeconds, dragDegrees);
    auto* legs = body()->getComponent<game::PlayerInputControllerC>();
    bool fingerDown = heldPointers_.count(kRunPointer) > 0;
    if (legs && legs->sprint)
        holdFinger(kRunPointer, runButton(), forward > kStillRunning);
    else
        holdFinger(kRunPointer, runButton(), forward >= 1.0f && !fingerDown);
}

Object* Bot::runButton() const {
    auto* run = engine_.world().findByType<game::Sprint>();
    return run ? &run->object() : nullptr;
}

// Someone standing between the father and his goal, which no walk on the navigation mesh
// knows of, stops him: after a moment without getting nearer he steps aside, to the left and
// then to the right, as a player walks round them.
vec3 Bot::roundWhoeverStandsInTheWay(vec3 direction) const {
    double blocked = engine_.world().time().now() - lastProgress_;
    if (blocked < kBlockedSeconds) return direction;
    float side =
        static_cast<int>((blocked - kBlockedSeconds) / kSidestepSeconds) % 2 ? -1.0f : 1.0f;
    return glm::normalize(direction + side * 1.5f * vec3(-direction.z, 0.0f, direction.x));
}

void Bot::driveTowards(vec3 point) {
    Object& car = *body();
    double now = engine_.world().time().now();
    vec3 to = flat(nextWaypoint(car.position(), point, kRepathSeconds) - car.position());
    float angle = wrapAngle(yawOf(to) - yawOf(flat(car.forward())));
    float speed = car.getComponent<CarController>()->forwardSpeed();
    // Stuck against something with the throttle down: back off a little, steering the other way.
    bool pushing = heldPointers_.count(kThrottlePointer) > 0;
    if (pushing && std::abs(speed) < 0.3f) {
        if (stalledSince_ < 0) stalledSince_ = now;
        if (now - stalledSince_ > 1.0) {
            reverseUntil_ = now + 1.5;
            stalledSince_ = -1;
        }
    } else {
        stalledSince_ = -1;
    }
    bool backing = now < reverseUntil_;
    // A car only turns while it rolls: sharp turns are taken slowly.
    bool close = glm::length(flat(point - car.position())) < 12.0f;
    float wanted = close || std::abs(angle) > 45.0f ? kApproachSpeed : kCruiseSpeed;
    holdPedal(DrivePedal::Control::SteerLeft, backing ? angle > 6.0f : angle < -6.0f);
    holdPedal(DrivePedal::Control::SteerRight, backing ? angle < -6.0f : angle > 6.0f);
    holdPedal(DrivePedal::Control::Reverse, backing);
    holdPedal(DrivePedal::Control::Throttle, !backing && speed < wanted);
    holdPedal(DrivePedal::Control::Brake, !backing && speed > wanted + 2.0f);
}

// Keeps a finger on the driving control of that kind, or lifts it. Each kind has a finger of
// its own, numbered after it.
void Bot::holdPedal(DrivePedal::Control control, bool hold) {
    const Object* widget = nullptr;
    for (DrivePedal* pedal : engine_.world().findAllByType<DrivePedal>())
        if (pedal->control() == control && shownAndOnTop(pedal->object()))
            widget = &pedal->object();
    holdFinger(1 + static_cast<int>(control), widget, hold);
}

// Puts the finger down on the widget, if it shows, or lifts it off the screen.
void Bot::holdFinger(int pointer, const Object* widget, bool hold) {
    bool held = heldPointers_.count(pointer) > 0;
    if (hold == held) return;
    Ui& ui = engine_.world().service<Ui>();
    if (!hold) {
        ui.pointerUp(ui.screenSize() * 2.0f, pointer);
        heldPointers_.erase(pointer);
    } else if (widget && shownAndOnTop(*widget)) {
        ui.pointerDown(ui.screenCenter(*widget), pointer);
        heldPointers_.insert(pointer);
    }
}

void Bot::stop() {
    InputSource& stick = engine_.world().service<Input>().scripted();
    stick.setAxis(Axis::Horizontal, 0);
    stick.setAxis(Axis::Vertical, 0);
    stick.setAxis(Axis::MouseX, 0);
    Ui& ui = engine_.world().service<Ui>();
    for (int pointer : heldPointers_)
        ui.pointerUp(ui.screenSize() * 2.0f, pointer);
    heldPointers_.clear();
}

}  // namespace fd
