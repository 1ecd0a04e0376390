// The catching levels from the shipped scenes: the bot plays up to the catching, then a player
// takes the controls. Walking, at the fastest walk there is (the stick on a diagonal), he never
// catches a child in a minute, whether he goes after it or heads it off; sprinting, he catches
// both.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <sstream>

#include "app/autoplay/autoplay_runner.h"
#include "characters/Player.h"
#include "characters/PlayerInputControllerC.h"
#include "characters/RPGCamera.h"
#include "level/GameManager.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/nav/navigation.h"
#include "platform/physics/collider.h"
#include "support/game_fixture.h"

namespace fd::test {
namespace {

// How the father runs after a child: the shortest way round whatever stands between them, to
// where the child is or to where it is going.
enum class Chase { Walk, WalkToHeadOff, Sprint };

struct CatchingLevel {
    int level;
    const char* name;
};

class Catching : public GameFixture, public ::testing::WithParamInterface<CatchingLevel> {
  protected:
    // The bot plays the level until the children can be caught.
    void playUpToTheCatching() {
        AutoplaySession session(engine, {GetParam().level}, out);
        while (!catchable() && session.beforeFrame())
            engine.frame(kFrame);
        ASSERT_TRUE(catchable()) << out.str();
        gm = world.findByType<game::GameManager>();
        father = gm->Player.get();
    }
    bool catchable() {
        for (Collider* c : world.findAllByType<Collider>())
            if (c->object().name() == "Catch Me" && c->isActiveAndEnabled()) return true;
        return false;
    }
    int caught() const { return father->getComponent<game::Player>()->counter; }

    // Runs after `child` for up to `seconds` as `how` says, until it is caught; returns the
    // nearest the father came.
    float chase(Object& child, Chase how, double seconds) {
        int before = caught();
        float nearest = 1e9f;
        vec3 was = child.position();
        for (int frame = 0; frame < int(seconds / kFrame) && caught() == before; ++frame) {
            vec3 velocity = flat(child.position() - was) / float(kFrame);
            was = child.position();
            vec3 to = flat(child.position() - father->position());
            nearest = std::min(nearest, glm::length(to));
            vec3 goal = child.position();
            if (how == Chase::WalkToHeadOff)
                goal += velocity * std::min(glm::length(to) / 8.0f, 1.0f);
            push(wayTo(goal), how == Chase::Sprint, frame);
            engine.frame(kFrame);
        }
        release();
        return nearest;
    }
    // Towards the next corner of the shortest way to `goal`.
    vec3 wayTo(vec3 goal) {
        std::vector<vec3> way = world.service<Navigation>().findPath(father->position(), goal);
        vec3 to = flat(goal - father->position());
        for (vec3 corner : way)
            if (glm::length(flat(corner - father->position())) > 0.3f)
                return flat(corner - father->position());
        return to;
    }
    // The stick fully pushed towards `to`, the camera dragged round to the heading: walking, on
    // the diagonal that points there (the fastest walk); sprinting, straight ahead with the run
    // button held, steered by the camera alone (a diagonal sprint is faster still).
    void push(vec3 to, bool sprinting, int frame) {
        InputSource& pad = world.service<Input>().scripted();
        float wanted = yaw(to) + (sprinting ? 0.0f : 45.0f);
        auto* camera = gm->MainCamera->getComponent<game::RPGCamera>();
        float turn = wrapAngle(wanted - camera->heading());
        pad.setAxis(Axis::MouseX, std::clamp(turn / 5.0f, -1.0f, 1.0f));
        vec3 stick(0.0f, 0.0f, 1.0f);
        if (!sprinting) {
            vec3 local = glm::inverse(father->rotation()) * glm::normalize(to);
            stick = local / std::max(std::abs(local.x), std::abs(local.z));
        }
        pad.setAxis(Axis::Horizontal, stick.x);
        pad.setAxis(Axis::Vertical, stick.z);
        // A run that ends when he turns is taken up again with a fresh press.
        bool running = father->getComponent<game::PlayerInputControllerC>()->sprint;
        pad.setButton(InputButton::Sprint, sprinting && (running || frame % 2 == 0));
    }
    void release() {
        InputSource& pad = world.service<Input>().scripted();
        for (Axis a : {Axis::Horizontal, Axis::Vertical, Axis::MouseX})
            pad.setAxis(a, 0.0f);
        pad.setButton(InputButton::Sprint, false);
        engine.frame(kFrame);
    }
    static float yaw(vec3 v) { return std::atan2(v.x, v.z) * kRadToDeg; }

    std::ostringstream out;
    game::GameManager* gm = nullptr;
    Object* father = nullptr;
};

TEST_P(Catching, AWalkingFatherNeverCatchesAChild) {
    playUpToTheCatching();
    for (Chase how : {Chase::Walk, Chase::WalkToHeadOff})
        for (Object* child : {gm->Son.get(), gm->Daughter.get()}) {
            float nearest = chase(*child, how, 60.0);
            EXPECT_EQ(caught(), 0) << child->name() << " caught walking, chase " << int(how);
            EXPECT_GT(nearest, 1.3f) << child->name() << ", chase " << int(how);
        }
}

TEST_P(Catching, ASprintingFatherCatchesBoth) {
    playUpToTheCatching();
    double started = world.time().now();
    for (Object* child : {gm->Son.get(), gm->Daughter.get()})
        chase(*child, Chase::Sprint, 60.0);
    EXPECT_EQ(caught(), 2);
    std::printf("level %d: both caught sprinting in %.1f s\n", GetParam().level,
                world.time().now() - started);
}

INSTANTIATE_TEST_SUITE_P(Levels, Catching,
                         ::testing::Values(CatchingLevel{12, "CatchMe"},
                                           CatchingLevel{20, "RaceInThePark"},
                                           CatchingLevel{37, "SnowDay"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fd::test
