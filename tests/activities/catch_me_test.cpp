// The catching game: the messages that count the catches, the count of a new play, a child
// that runs off when the father comes near, and a caught child that stands in no one's way.
// (Walking and sprinting after the children round their obstacles: tests/autoplay.)
#include <glm/geometric.hpp>

#include "activities/CatchMe.h"
#include "activities_fixture.h"
#include "platform/input/input.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"

namespace fd::test {
namespace {

using game::CatchMe;

constexpr float kChildSpeed = 13.0f;  // as fast as the shipped children

class Catching : public ActivityScene {
  protected:
    // Level `level` with the son and the daughter to catch, standing 5 apart 20 ahead of the
    // father (too far to notice him), with six places to run to in a ring around them.
    void playCatching(int level = 12) {
        playLevel(level);
        message = &inZone("Catch Message", false);
        label = &world.createObject("Line", message).addComponent<Text>();
        Object& centre = inZone("Garden");
        centre.setPosition(father->position() + vec3(0.0f, 0.0f, 20.0f));
        for (int i = 0; i < 6; ++i) {
            float angle = glm::radians(60.0f * float(i));
            places.push_back(&world.createObject("Place", &centre));
            places.back()->setPosition(centre.position() +
                                       8.0f * vec3(std::sin(angle), 0.0f, std::cos(angle)));
        }
        for (Object* child : {gm->Son.get(), gm->Daughter.get()}) {
            child->setPosition(centre.position() + vec3(child == gm->Son ? -2.5f : 2.5f, 0, 0));
            child->getComponent<NavAgent>()->setSpeed(kChildSpeed);
            auto& body = child->addComponent<CapsuleCollider>();
            body.setRadius(0.25f);
            body.setHeight(1.25f);
            body.setCenter({0.0f, 0.63f, 0.0f});
            child->addComponent<Rigidbody>().setKinematic(true);
            catchers.push_back(&catcherFor(*child));
        }
        step();
    }
    CatchMe& catcherFor(Object& child) {
        Object& o = detached("Catch " + child.name(), &zone());
        o.setPosition(child.position());
        auto& box = o.addComponent<BoxCollider>();
        box.setSize({1.2f, 2.0f, 1.2f});
        box.setCenter({0.0f, 1.0f, 0.0f});
        box.setTrigger(true);
        auto& catcher = o.addComponent<CatchMe>();
        catcher.Me = &child;
        catcher.ShowTextPanel = message;
        for (Object* place : places)
            catcher.RunPlaces.push_back(place);
        enter(o);
        return catcher;
    }
    // Puts the father on the child, as if he had run into it.
    void touch(Object& child) {
        placeFather(child.position() + vec3(0.0f, 0.05f, 0.0f));
        physicsSteps(2);
        step();
    }
    size_t live() const {
        size_t n = 0;
        for (const Ref<CatchMe>& c : catchers)
            n += c ? 1 : 0;
        return n;
    }
    bool walking(const Object& child) const {
        return child.getComponent<game::NavMeshTest>()->enabled();
    }

    Object* message = nullptr;
    Text* label = nullptr;
    std::vector<Object*> places;
    std::vector<Ref<CatchMe>> catchers;
};

TEST_F(Catching, EachCatchShowsTheCountStopsTheChildAndTheSecondWins) {
    playCatching();
    Object& son = *gm->Son;
    touch(son);
    EXPECT_TRUE(message->activeSelf());
    EXPECT_EQ(label->text(), "You Caught 1 out of 2");
    EXPECT_FALSE(walking(son));
    EXPECT_FALSE(son.getComponent<NavAgent>()->enabled());
    EXPECT_FALSE(son.getComponent<Animator>()->getBool("walk"));
    EXPECT_EQ(live(), 1u) << "the caught child's volume is gone";
    EXPECT_EQ(father->getComponent<game::Player>()->counter, 1);
    run(2.0);
    EXPECT_FALSE(successStarted());

    touch(*gm->Daughter);
    EXPECT_EQ(label->text(), "You Caught 2 out of 2");
    EXPECT_EQ(live(), 0u);
    run(1.1);
    EXPECT_TRUE(successStarted());
}

// Every play of the level is a new scene: its first catch is 1 again, whatever the last play
// counted.
TEST_F(Catching, APlayAfterARestartCountsFromOneAgain) {
    playCatching();
    touch(*gm->Son);
    ASSERT_EQ(label->text(), "You Caught 1 out of 2");
    world.destroy(*root);
    step();
    catchers.clear();
    places.clear();
    playCatching();
    EXPECT_EQ(CatchMe::count, 0);
    touch(*gm->Daughter);
    EXPECT_EQ(label->text(), "You Caught 1 out of 2");
}

TEST_F(Catching, AChildStandsUntilTheFatherComesNearThenRunsAway) {
    playCatching();
    Object& son = *gm->Son;
    run(1.0);
    EXPECT_FALSE(walking(son));
    placeFather(son.position() + vec3(0.0f, 0.05f, -5.0f));
    step(3);
    ASSERT_TRUE(walking(son));
    run(1.5);
    EXPECT_GT(glm::distance(son.position(), father->position()), 10.0f);
}

// Caught children stand where they are caught, often by a wall: the father walks on past.
TEST_F(Catching, TheFatherWalksOnPastACaughtChild) {
    playCatching();
    Object& son = *gm->Son;
    touch(son);
    ASSERT_EQ(live(), 1u);
    placeFather(son.position() + vec3(0.0f, 0.05f, -1.5f));
    father->setRotation(angleAxis(0.0f, {0, 1, 0}));
    InputSource& pad = world.service<Input>().scripted();
    pad.setAxis(Axis::Vertical, 1.0f);
    run(1.0);
    pad.setAxis(Axis::Vertical, 0.0f);
    EXPECT_GT(father->position().z, son.position().z + 2.0f) << "held up by the caught son";
}

}  // namespace
}  // namespace fd::test
