#include "world/SeeThroughWhenBlocking.h"

#include <algorithm>

#include "common/game_manager_lookup.h"
#include "dialogue/ConversationCamera.h"
#include "level/GameManager.h"
#include "level/LevelEnbalesDisables.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/character_rig.h"
#include "platform/render/mesh_renderer.h"

namespace fd::game {

namespace {
// People and props a line of sight looks past before it gives up.
constexpr int kMostPassed = 4;
// The face sits a little above the head's pivot at the neck; the middle of the body above the feet.
constexpr float kFaceAboveNeck = 0.16f;
constexpr float kMiddleHeight = 0.9f;

// The camera whose picture is on screen: the success view once it runs, else the main camera.
Object* cameraOnScreen(GameManager& gm) {
    if (gm.SuccessCam && gm.SuccessCam->activeInHierarchy()) return gm.SuccessCam.get();
    if (gm.MainCamera && gm.MainCamera->activeInHierarchy()) return gm.MainCamera.get();
    return nullptr;
}

bool conversationHeld(Object& camera) {
    for (auto* mover : camera.getComponents<ConversationCamera>())
        if (mover->enabled() && mover->hold) return true;
    return false;
}

// The father, and while a conversation view holds, everyone who answers him in it.
std::vector<Object*> filmed(GameManager& gm, Object& camera) {
    std::vector<Object*> people;
    if (!gm.Father || !gm.Father->activeInHierarchy()) return people;
    people.push_back(gm.Father.get());
    Object* zoneObject = conversationHeld(camera) ? gm.activeZone() : nullptr;
    auto* zone = zoneObject ? zoneObject->getComponent<LevelEnbalesDisables>() : nullptr;
    const LevelTalk* talk = zone ? zone->talkInProgress() : nullptr;
    if (!talk) return people;
    for (const Dialogues& line : talk->chatNum)
        if (Object* other = line.OtherPerson.get(); other && other->activeInHierarchy())
            people.push_back(other);
    return people;
}

// Where a person is looked at: the face, and the middle of the body.
std::vector<vec3> sightPoints(Object& person) {
    std::vector<vec3> points{person.position() + vec3(0.0f, kMiddleHeight, 0.0f)};
    auto* rig = person.getComponent<CharacterRig>();
    if (Object* head = rig ? rig->joint(Joint::Head) : nullptr)
        points.push_back(vec3(head->worldMatrix() * vec4(0.0f, kFaceAboveNeck, 0.0f, 1.0f)));
    return points;
}
}  // namespace

void SeeThroughWhenBlocking::describe(Describe<SeeThroughWhenBlocking>&) {}

void SeeThroughWhenBlocking::lateUpdate() {
    setDrawn(!blocksTheView());
}

void SeeThroughWhenBlocking::onDisable() {
    setDrawn(true);
}

bool SeeThroughWhenBlocking::blocksTheView() {
    GameManager* gm = gameManager(GM, *this, Missing::IsFine);
    Object* camera = gm ? cameraOnScreen(*gm) : nullptr;
    if (!camera) return false;
    for (Object* person : filmed(*gm, *camera))
        for (vec3 point : sightPoints(*person))
            if (withinReach(camera->position(), point) && standsBetween(camera->position(), point))
                return true;
    return false;
}

// Whether the line from `eye` to `point` comes near enough to the leaf's box to meet it at all:
// a cheap look that spares every other leaf of the house its line tests each frame.
bool SeeThroughWhenBlocking::withinReach(vec3 eye, vec3 point) const {
    auto* box = getComponent<BoxCollider>();
    if (!box) return true;
    const glm::mat4 toWorld = object().worldMatrix();
    const float scale = std::max({glm::length(vec3(toWorld[0])), glm::length(vec3(toWorld[1])),
                                  glm::length(vec3(toWorld[2]))});
    const vec3 middle = vec3(toWorld * vec4(box->center(), 1.0f));
    const vec3 along = point - eye;
    const float t = std::clamp(glm::dot(middle - eye, along) / glm::dot(along, along), 0.0f, 1.0f);
    return glm::length(eye + along * t - middle) <= 0.5f * glm::length(box->size()) * scale;
}

// Whether the line of sight from `eye` to `point` meets this object before a wall does.
bool SeeThroughWhenBlocking::standsBetween(vec3 eye, vec3 point) const {
    auto* physics = world().findService<Physics>();
    if (!physics) return false;
    const Object* passed = nullptr;
    for (int i = 0; i <= kMostPassed; ++i) {
        std::optional<LineHit> hit = physics->lineTest(eye, point, passed, LineOf::Sight);
        if (!hit || hit->tag() == "Wall") return false;
        if (&hit->object() == &object()) return true;
        passed = &hit->object();
        eye = hit->point;
    }
    return false;
}

void SeeThroughWhenBlocking::setDrawn(bool drawn) {
    if (hidden_ != drawn) return;
    hidden_ = !drawn;
    for (MeshRenderer* part : object().getComponentsInChildren<MeshRenderer>(true))
        part->setEnabled(drawn);
}

}  // namespace fd::game
