#include "autoplay/camera_framing.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "characters/RPGCamera.h"
#include "dialogue/ConversationCamera.h"
#include "level/GameManager.h"
#include "level/LevelEnbalesDisables.h"
#include "level/Success.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/character_rig.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/ui.h"

namespace fd::test {

namespace {
// Where a head is drawn: its pivot sits at the neck, the face a little above it.
constexpr float kFaceAboveNeck = 0.16f;
// Closer to the father's body than this, the camera sees the inside of him.
constexpr float kInsideBody = 0.45f;
// How many people or undrawn things a line of sight looks past before it gives up.
constexpr int kMostPeoplePassed = 4;
// The cosine of the angle round from the front of a face beyond which the view shows less
// than its profile: the back of the head.
constexpr float kBackOfTheHead = 0.0f;

game::GameManager* managerOf(World& world) {
    return world.findByType<game::GameManager>();
}

// The head of a person: the first object named "Head" under them, depth first.
Object* headOf(Object& person) {
    for (Object* child : person.children()) {
        if (child->name() == "Head") return child;
        if (Object* head = headOf(*child)) return head;
    }
    return nullptr;
}

vec3 faceOf(const Object& head) {
    return vec3(head.worldMatrix() * vec4(0.0f, kFaceAboveNeck, 0.0f, 1.0f));
}

// How far the point lies from a person's upright body axis, from the feet to the top of the head.
float distanceToBody(vec3 point, Object& person) {
    vec3 feet = person.position();
    Object* head = headOf(person);
    float top = head ? faceOf(*head).y + kFaceAboveNeck - feet.y : 0.0f;
    float height = std::clamp(point.y - feet.y, 0.0f, top);
    return glm::length(point - (feet + vec3(0.0f, height, 0.0f)));
}

// The people and pets: everything drawn as a character rig.
bool isPerson(const Object& o) {
    return o.getComponent<CharacterRig>() != nullptr;
}

// Where `point` is drawn by `camera`, in pixels from the screen's top left; nothing when it lies
// behind the camera or outside the picture.
std::optional<vec2> onScreen(World& world, Object& camera, vec3 point) {
    vec2 screen = world.service<Ui>().screenSize();
    auto* lens = camera.getComponent<Camera>();
    vec4 clip =
        lens->projectionMatrix(screen.x / screen.y) * lens->viewMatrix() * vec4(point, 1.0f);
    if (clip.w <= lens->nearClip) return std::nullopt;
    vec2 ndc = vec2(clip) / clip.w;
    if (std::abs(ndc.x) > 1.0f || std::abs(ndc.y) > 1.0f) return std::nullopt;
    return vec2((ndc.x + 1.0f) * 0.5f * screen.x, (1.0f - ndc.y) * 0.5f * screen.y);
}

// A face seen from further round than this, from its front, shows the back of the head.
bool faceTurnedAway(const Object& head, vec3 toCamera) {
    vec3 facing = head.forward();
    facing.y = toCamera.y = 0.0f;
    if (glm::length(toCamera) < 1e-3f) return false;
    return glm::dot(glm::normalize(facing), glm::normalize(toCamera)) < kBackOfTheHead;
}

// Whether the renderer draws something of `o` this frame: a door leaf kept out of the picture
// while it is in the way hides nobody.
bool drawn(const Object& o) {
    for (MeshRenderer* part : o.getComponentsInChildren<MeshRenderer>())
        if (part->isActiveAndEnabled()) return true;
    return false;
}

// The first drawn thing on the line of sight from `from` to `to` that `seeThrough` does not
// look past, past `passed`; nothing when the line is clear.
template <class SeeThrough>
std::optional<LineHit> firstSeen(World& world, vec3 from, vec3 to, const Object* passed,
                                 SeeThrough seeThrough) {
    for (int i = 0; i <= kMostPeoplePassed; ++i) {
        std::optional<LineHit> hit =
            world.service<Physics>().lineTest(from, to, passed, LineOf::Sight);
        if (!hit) return hit;
        Object& body = hit->collider->bodyObject();
        if (drawn(hit->object()) && !seeThrough(body)) return hit;
        passed = &body;
        from = hit->point;
    }
    return std::nullopt;
}

std::string place(const char* what, vec3 p) {
    char text[64];
    std::snprintf(text, sizeof text, "%s (%.1f, %.1f, %.1f)", what, p.x, p.y, p.z);
    return text;
}

std::string percent(int part, int whole) {
    char text[32];
    std::snprintf(text, sizeof text, "%d of %d frames", part, whole);
    return text;
}

// The success panel on screen, the last level's or another's; nothing before it shows.
Object* shownPanel(const game::GameManager& gm) {
    if (gm.Win && gm.Win->activeInHierarchy()) return gm.Win.get();
    if (gm.WinEnd && gm.WinEnd->activeInHierarchy()) return gm.WinEnd.get();
    return nullptr;
}

// Whether `point` is in the camera's picture and outside the panel's rectangle.
bool seenBeside(World& world, Object& camera, vec3 point, const Rect& panel) {
    std::optional<vec2> pixel = onScreen(world, camera, point);
    return pixel && !panel.contains(*pixel);
}

// The camera drawn last over the whole screen: what the player sees.
Object* frontCamera(World& world) {
    Camera* front = nullptr;
    for (Camera* c : world.findAllByType<Camera>())
        if (c->isActiveAndEnabled() && c->viewport.width >= 1.0f && c->viewport.height >= 1.0f &&
            (!front || c->depth > front->depth))
            front = c;
    return front ? &front->object() : nullptr;
}
}  // namespace

void CameraFraming::afterFrame() {
    game::GameManager* gm = managerOf(engine_.world());
    Object* camera = gm ? gm->MainCamera.get() : nullptr;
    Object* success = gm ? gm->SuccessCam.get() : nullptr;
    if (success && success->activeInHierarchy()) return watchSuccessView(*success);
    Object* panel = gm ? shownPanel(*gm) : nullptr;
    if (panel) return watchOwnEndView(*panel);
    bool shown = camera && camera->activeInHierarchy() && !coveredByAnotherCamera(*camera);
    auto held = [&] {
        for (auto* mover : camera->getComponents<game::ConversationCamera>())
            if (mover->enabled() && mover->hold) return true;
        return false;
    };
    if (shown && held()) return watchHeldView(*camera);
    auto* follow = shown ? camera->getComponent<game::RPGCamera>() : nullptr;
    bool following = follow && follow->enabled();
    // A talk without a swing is seen through the follow camera: its speakers must show as well.
    if (following && gm->DialogBox && gm->DialogBox->activeInHierarchy())
        return watchHeldView(*camera);
    if (holding_) closeHeldView();
    if (following && gm->Father && gm->Father->activeInHierarchy()) watchPlay(*camera);
}

std::vector<std::string> CameraFraming::faults() {
    if (holding_) closeHeldView();
    closeSuccessView();
    std::vector<std::string> all = faults_;
    if (longestLostRun_ > kFewFrames)
        all.push_back("in play the follow camera lost the father for " +
                      std::to_string(longestLostRun_) + " frames in a row: " + longestWhy_);
    return all;
}

// The people of the conversation being shown: the father and everyone who answers him.
std::vector<Object*> CameraFraming::speakers() const {
    game::GameManager* gm = managerOf(engine_.world());
    std::vector<Object*> people;
    if (!gm || !gm->Father) return people;
    people.push_back(gm->Father.get());
    Object* zone = gm->activeZone();
    auto* level = zone ? zone->getComponent<game::LevelEnbalesDisables>() : nullptr;
    const game::LevelTalk* talk = level ? level->talkInProgress() : nullptr;
    if (!talk) return people;
    for (const game::Dialogues& line : talk->chatNum) {
        Object* other = line.OtherPerson.get();
        if (other && std::find(people.begin(), people.end(), other) == people.end())
            people.push_back(other);
    }
    return people;
}

void CameraFraming::watchHeldView(Object& camera) {
    if (!holding_) {
        holding_ = true;
        held_ = {};
        held_.camera = place("camera at", camera.position()) + " looking " +
                       std::to_string(static_cast<int>(toEuler(camera.rotation()).y)) + " degrees";
        ++views_;
    }
    ++held_.frames;
    for (Object* person : speakers()) {
        std::string why = whyUnseen(camera, *person, true);
        if (why.empty()) continue;
        ++held_.missed[person->name()];
        held_.why[person->name()] = why;
    }
}

void CameraFraming::closeHeldView() {
    holding_ = false;
    game::GameManager* gm = managerOf(engine_.world());
    int level = gm ? gm->Level : -1;
    for (auto& [name, missed] : held_.missed)
        if (missed > held_.frames * kMostOfTheView)
            faults_.push_back("level " + std::to_string(level) + ", conversation view " +
                              std::to_string(views_) + ": " + name + "'s head was not seen in " +
                              percent(missed, held_.frames) + " (" + held_.why[name] + "; " +
                              held_.camera + ")");
}

void CameraFraming::watchPlay(Object& camera) {
    ++playFrames_;
    Object& father = *managerOf(engine_.world())->Father;
    std::string why = distanceToBody(camera.position(), father) < kInsideBody
                          ? "the camera is inside him"
                          : whyUnseen(camera, father, false);
    lostRun_ = why.empty() ? 0 : lostRun_ + 1;
    if (lostRun_ > longestLostRun_) {
        longestLostRun_ = lostRun_;
        longestWhy_ = why + ", " + place("camera at", camera.position()) + ", " +
                      place("father at", father.position()) + ", at " +
                      std::to_string(engine_.world().time().now()) + " s";
    }
}

std::string CameraFraming::whyUnseen(Object& camera, Object& person, bool talking) const {
    Object* head = headOf(person);
    if (!head) return "no head to look at";
    World& world = engine_.world();
    vec3 face = faceOf(*head);
    std::optional<vec2> pixel = onScreen(world, camera, face);
    if (!pixel) return "outside the view";
    game::GameManager* gm = managerOf(world);
    if (talking && gm->DialogBox && gm->DialogBox->activeInHierarchy() &&
        world.service<Ui>().screenRect(*gm->DialogBox).contains(*pixel))
        return "under the dialogue box";
    for (MeshRenderer* part : head->getComponents<MeshRenderer>())
        if (!part->enabled()) return "the head is not drawn";
    // Over his shoulder is a fair view of whoever answers him: only their faces must turn to us.
    bool answering = talking && &person != gm->Father.get();
    if (answering && faceTurnedAway(*head, camera.position() - face))
        return "the face is turned away";
    auto self = [&](const Object& o) { return &o == &person; };
    if (auto hit = firstSeen(world, camera.position(), face, &person, self))
        return "behind '" + hit->object().path() + "'";
    return "";
}

void CameraFraming::watchSuccessView(Object& camera) {
    auto* view = camera.getComponent<game::Success>();
    Object* target = view ? view->Target.get() : nullptr;
    if (!target) return;
    ++success_.frames;
    std::string why = whyTargetUnseen(camera, *target);
    if (!why.empty()) {
        ++success_.targetMissed;
        success_.targetWhy =
            target->name() + " " + why + ", " + place("camera at", camera.position());
    }
    game::GameManager* gm = managerOf(engine_.world());
    Object* panel = shownPanel(*gm);
    if (!panel) return;
    bool byCar = target == view->CarTarget.get();
    if (target != gm->Father.get() && !byCar) return;
    ++success_.panelFrames;
    if (byCar) {
        if (carWholeBesidePanel(camera, *target, *panel)) return;
        ++success_.carCut;
        success_.carWhere =
            place("camera at", camera.position()) + ", " + place("car at", target->position());
        return;
    }
    if (fatherClearOfPanel(camera, *panel)) return;
    ++success_.fatherHidden;
    success_.fatherWhere =
        place("camera at", camera.position()) + ", " + place("father at", gm->Father->position());
}

void CameraFraming::closeSuccessView() {
    int level = managerOf(engine_.world()) ? managerOf(engine_.world())->Level : -1;
    std::string view = "level " + std::to_string(level) + ", success view: ";
    if (success_.targetMissed > success_.frames * kMostOfTheView)
        faults_.push_back(view + "its target was not seen in " +
                          percent(success_.targetMissed, success_.frames) + " (" +
                          success_.targetWhy + ")");
    if (success_.fatherHidden > success_.panelFrames * kMostOfTheView)
        faults_.push_back(view + "the father was out of the picture or under the panel in " +
                          percent(success_.fatherHidden, success_.panelFrames) + " (" +
                          success_.fatherWhere + ")");
    if (success_.carCut > success_.panelFrames * kMostOfTheView)
        faults_.push_back(view + "the car was cut at the edge or under the panel in " +
                          percent(success_.carCut, success_.panelFrames) + " (" +
                          success_.carWhere + ")");
    success_.targetMissed = success_.fatherHidden = success_.carCut = 0;
}

// The success view films a person's face, the middle of the car, or the point of the room it
// circles; looking from there to the camera, people are passed and anything else is scenery.
std::string CameraFraming::whyTargetUnseen(Object& camera, Object& target) const {
    World& world = engine_.world();
    vec3 at = camera.position();
    for (CharacterRig* person : world.findAllByType<CharacterRig>())
        if (distanceToBody(at, person->object()) < kInsideBody)
            return "is filmed from inside " + person->object().name();
    Object* head = headOf(target);
    vec3 from = head ? faceOf(*head)
                : target.getComponent<Rigidbody>()
                    ? target.position() + vec3(0.0f, game::Success::kTargetOffset.y, 0.0f)
                    : target.position();
    if (auto hit = firstSeen(world, from, at, &target, isPerson))
        return "is behind '" + hit->object().path() + "'";
    return "";
}

bool CameraFraming::fatherClearOfPanel(Object& camera, Object& panel) const {
    World& world = engine_.world();
    Object& father = *managerOf(world)->Father;
    Object* head = headOf(father);
    const vec3 parts[] = {father.position() + vec3(0.0f, 0.1f, 0.0f),
                          father.position() + vec3(0.0f, 0.9f, 0.0f),
                          head ? faceOf(*head) : father.position()};
    Rect covered = world.service<Ui>().screenRect(panel);
    return std::any_of(std::begin(parts), std::end(parts),
                       [&](vec3 part) { return seenBeside(world, camera, part, covered); });
}

bool CameraFraming::carWholeBesidePanel(Object& camera, Object& car, Object& panel) const {
    World& world = engine_.world();
    auto* body = car.getComponentInChildren<BoxCollider>();
    if (!body) return false;
    vec3 half = body->size() * 0.5f;
    for (float x : {-half.x, half.x})
        for (float y : {-half.y, half.y})
            for (float z : {-half.z, half.z}) {
                vec3 corner =
                    body->object().worldMatrix() * vec4(body->center() + vec3(x, y, z), 1.0f);
                if (!onScreen(world, camera, corner)) return false;
            }
    vec3 middle = body->object().worldMatrix() * vec4(body->center(), 1.0f);
    return seenBeside(world, camera, middle, world.service<Ui>().screenRect(panel));
}

std::string CameraFraming::familyAtTheEnd() const {
    if (ownEnd_.familyHidden <= ownEnd_.panelFrames * kMostOfTheView) return "";
    return "none of the family was seen clear of the panel in " +
           percent(ownEnd_.familyHidden, ownEnd_.panelFrames) + " (" + ownEnd_.camera + ")";
}

// Over a level's own end view (the dance, the party), some face of the family in the picture,
// seen and clear of the panel.
void CameraFraming::watchOwnEndView(Object& panel) {
    World& world = engine_.world();
    Object* camera = frontCamera(world);
    game::GameManager* gm = managerOf(world);
    if (!camera) return;
    ++ownEnd_.panelFrames;
    Rect covered = world.service<Ui>().screenRect(panel);
    for (Object* member : {gm->Mother.get(), gm->Son.get(), gm->Daughter.get()}) {
        if (!member || !member->activeInHierarchy() || !whyUnseen(*camera, *member, false).empty())
            continue;
        if (seenBeside(world, *camera, faceOf(*headOf(*member)), covered)) return;
    }
    ++ownEnd_.familyHidden;
    ownEnd_.camera = place("camera at", camera->position());
}

// A cut-scene camera drawn over the main one over the whole screen hides it.
bool CameraFraming::coveredByAnotherCamera(Object& camera) const {
    Object* front = frontCamera(engine_.world());
    return front && front != &camera &&
           front->getComponent<Camera>()->depth > camera.getComponent<Camera>()->depth;
}

}  // namespace fd::test
