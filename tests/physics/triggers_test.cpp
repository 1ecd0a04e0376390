/*
 * Moves bodies and characters in and out of trigger volumes and compares the reactions they cause,
 * line by line where the order matters. TriggerLog components write to a list owned by the test,
 * and nothing is reported until a physics step runs, so the tests change the scene first and step
 * afterwards. The first step of an overlap gives an enter, later ones a stay, and the step after
 * parting an exit; a volume that is switched off or deactivated just goes quiet. The last test
 * measures exactly where a character's capsule begins to count as inside.
 */
#include <gtest/gtest.h>

#include "physics_fixture.h"
#include "platform/physics/character_mover.h"

namespace fd::test {
namespace {

using Lines = std::vector<std::string>;

class Triggers : public PhysicsFixture {
  protected:
    Lines lines;
};

TEST_F(Triggers, BodyEntersStaysThreeStepsAndLeaves) {
    Object& zone = box("Zone", vec3(0), vec3(2), true);
    // The local name hides the helper, hence this->.
    Rigidbody& ball = this->ball("Ball", vec3(-5, 0, 0));
    // Kinematic, so gravity leaves it alone and only setPosition moves it.
    ball.setKinematic(true);
    logOn(zone, lines);
    logOn(ball.object(), lines);

    physicsSteps();
    ball.object().setPosition(vec3(0));
    // One enter and three stays. Of the two steps after leaving, the first gives the exit and the
    // second nothing: five reporting steps, two lines each, the trigger's before the ball's.
    physicsSteps(4);
    ball.object().setPosition(vec3(5, 0, 0));
    physicsSteps(2);

    EXPECT_EQ(lines,
              (Lines{"Zone: enter Ball", "Ball: enter Zone", "Zone: stay Ball", "Ball: stay Zone",
                     "Zone: stay Ball", "Ball: stay Zone", "Zone: stay Ball", "Ball: stay Zone",
                     "Zone: exit Ball", "Ball: exit Zone"}));
}

TEST_F(Triggers, FallingBodyIsSeenOnTheWayThrough) {
    Object& zone = box("Zone", vec3(0, 0, 0), vec3(4, 1, 4), true);
    logOn(zone, lines);
    // The zone spans -0.5 to 0.5 in height. The ball touches it after falling 2.25 and is clear
    // after 3.75; with no ground below, it falls on. How many stays come between depends on its
    // speed, so only the ends of the list are checked.
    ball("Ball", vec3(0, 3, 0), 0.25f);
    physicsSteps(100);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.front(), "Zone: enter Ball");
    EXPECT_EQ(lines.back(), "Zone: exit Ball");
}

// The car's collider sits on a child: the trigger, the child and the body's object all react,
// disabled components too, and each sees the other side's collider (and so its tag).
TEST_F(Triggers, ReachChildColliderAndBodyObjectAndDisabledComponents) {
    Object& gate = box("Gate", vec3(0), vec3(2), true);
    Object& car = world.createObject("Car");
    car.setTag("Player");
    car.setPosition(vec3(0, 0, -5));
    Rigidbody& body = car.addComponent<Rigidbody>();
    body.setKinematic(true);
    Object& hull = world.createObject("Hull", &car);
    hull.addComponent<BoxCollider>();
    logOn(gate, lines).setEnabled(false);
    logOn(car, lines);
    logOn(hull, lines);
    Lines tags;
    struct TagSeen : Component {
        Lines* tags;
        // The collider met is the untagged hull's; bodyObject leads from it to the car, which
        // carries the tag.
        void onTriggerEnter(Collider& c) override { tags->push_back(c.bodyObject().tag()); }
    };
    gate.addComponent<TagSeen>().tags = &tags;

    physicsSteps();
    car.setPosition(vec3(0));
    physicsSteps();

    // The trigger's object reacts first, then the collider's, then the body's. The gate hears of
    // the hull once, not of the car as well.
    EXPECT_EQ(lines, (Lines{"Gate: enter Hull", "Hull: enter Gate", "Car: enter Gate"}));
    EXPECT_EQ(tags, Lines{"Player"});
    EXPECT_EQ(hull.getComponent<BoxCollider>()->attachedRigidbody(), &body);
}

TEST_F(Triggers, SwitchedOffVolumeEndsTheOverlapAndEntersAgainWhenOn) {
    Object& zone = box("Zone", vec3(0), vec3(2), true);
    logOn(zone, lines);
    ball("Ball", vec3(0)).setUseGravity(false);
    physicsSteps();
    ASSERT_EQ(lines, Lines{"Zone: enter Ball"});

    zone.getComponent<BoxCollider>()->setEnabled(false);
    physicsSteps(3);
    EXPECT_EQ(lines.size(), 1u) << "no exit and no stay while the volume is off";

    zone.getComponent<BoxCollider>()->setEnabled(true);
    // The overlap was forgotten while the volume was off, so this is a second enter with no exit
    // before it.
    physicsSteps();
    EXPECT_EQ(lines.back(), "Zone: enter Ball");
}

TEST_F(Triggers, DeactivatedObjectGetsNoMoreReactions) {
    Object& zone = box("Zone", vec3(0), vec3(2), true);
    logOn(zone, lines);
    ball("Ball", vec3(0)).setUseGravity(false);
    physicsSteps(2);
    zone.setActive(false);
    physicsSteps(2);
    // Deactivating gives no exit either.
    EXPECT_EQ(lines, (Lines{"Zone: enter Ball", "Zone: stay Ball"}));
}

TEST_F(Triggers, ReactionThatSwitchesItsVolumeOffEndsTheOverlapAfterThisStep) {
    Object& zone = box("Zone", vec3(0), vec3(2), true);
    struct OneShot : Component {
        int enters = 0;
        void onTriggerEnter(Collider&) override {
            ++enters;
            // Runs in the middle of the step's reactions. The ball must still get its own enter
            // from this step, and the two steps after it add nothing for either side.
            object().getComponent<BoxCollider>()->setEnabled(false);
        }
    };
    auto& shot = zone.addComponent<OneShot>();
    Lines other;
    Rigidbody& ball = this->ball("Ball", vec3(0));
    ball.setUseGravity(false);
    logOn(ball.object(), other);
    physicsSteps(3);
    EXPECT_EQ(shot.enters, 1);
    EXPECT_EQ(other, Lines{"Ball: enter Zone"});
}

// A sensor carried by a body meets scenery, but never the body that carries it.
TEST_F(Triggers, TriggerOnABodyMeetsSceneryButNotItsOwnBody) {
    Object& cart = world.createObject("Cart");
    cart.addComponent<BoxCollider>();
    cart.addComponent<Rigidbody>().setKinematic(true);
    Object& sensor = world.createObject("Sensor", &cart);
    // The sensor surrounds the cart's own box from the start, so the empty log shows that the pair
    // is left out. It reaches 2 from its centre: far short of the post's near face at 9.5 at
    // first, well over it once the cart is at 9.
    sensor.addComponent<SphereCollider>().setRadius(2.0f);
    sensor.getComponent<SphereCollider>()->setTrigger(true);
    logOn(sensor, lines);
    box("Post", vec3(10, 0, 0), vec3(1));
    physicsSteps(2);
    EXPECT_TRUE(lines.empty());
    cart.setPosition(vec3(9, 0, 0));
    physicsSteps();
    EXPECT_EQ(lines, Lines{"Sensor: enter Post"});
}

TEST_F(Triggers, StaticSceneryAndTriggersDoNotReactToEachOther) {
    // All three boxes overlap, but none has a rigidbody or a mover, so no pair counts.
    Object& zone = box("Zone", vec3(0), vec3(2), true);
    logOn(zone, lines);
    box("Wall", vec3(0), vec3(1));
    box("Other", vec3(0.5f, 0, 0), vec3(1), true);
    physicsSteps(3);
    EXPECT_TRUE(lines.empty());
}

TEST_F(Triggers, CharacterMoverWalkingInEnters) {
    Object& zone = box("Zone", vec3(0, 1, 0), vec3(2), true);
    logOn(zone, lines);
    Object& walker = world.createObject("Walker");
    walker.setPosition(vec3(-4, 0, 0));
    auto& mover = walker.addComponent<CharacterMover>();
    mover.setCenter(vec3(0, 1, 0));
    // Sixteen moves of 0.5 go from x -4 to 4, right through the zone between -1 and 1. A step
    // after each move lets the walker be seen on the way.
    for (int i = 0; i < 16; ++i) {
        mover.move(vec3(0.5f, 0, 0));
        physicsSteps();
    }
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "Zone: enter Walker");
    EXPECT_EQ(lines.back(), "Zone: exit Walker");
}

// Beside a face, an edge or a corner of a box turned about the vertical (or upside down), a
// character is in it once its capsule reaches the box, not before.
TEST_F(Triggers, ACharacterIsInABoxOnceItsCapsuleReachesIt) {
    const float r = 0.4f, half = 0.5f;  // the capsule's radius and half its straight part
    const float side = 1.0f / std::sqrt(2.0f), corner = 1.0f / std::sqrt(3.0f);
    struct Case {
        const char* where;
        vec3 touch;  // where the capsule's centre first touches, seen from the box
        vec3 out;    // the way out of the box there
    };
    // The box reaches 1 from its centre. The capsule's centre touches at 1 + 0.4 = 1.4 from a face
    // and at 1 + 0.5 + 0.4 = 1.9 above the top. At an upright edge x and z are each 1 + 0.4 *
    // 0.707, about 1.28, because the round side meets the edge diagonally.
    const Case cases[] = {
        {"face", vec3(1 + r, 0, 0), vec3(1, 0, 0)},
        {"upright edge", vec3(1 + r * side, 0.3f, 1 + r * side), vec3(side, 0, side)},
        {"top", vec3(0.2f, 1 + half + r, -0.3f), vec3(0, 1, 0)},
        {"top corner", vec3(1, 1 + half, 1) + r * corner, vec3(corner)},
    };
    // Both turns keep the box's upright axis vertical, so the capsule stays upright seen from the
    // box and the touch points above hold. A tilting turn would need other points.
    const quat turns[] = {angleAxis(30.0f, vec3(0, 1, 0)), angleAxis(180.0f, vec3(1, 0, 0))};
    for (const quat& turn : turns)
        for (const Case& c : cases)
            for (float off : {-0.05f, 0.05f}) {
                SCOPED_TRACE(testing::Message() << c.where << " off by " << off);
                Lines seen;
                Object& zone = box("Zone", vec3(0, 5, 0), vec3(2), true);
                zone.setRotation(turn);
                logOn(zone, seen);
                Object& walker = world.createObject("Walker");
                // The touch point is turned with the box and placed from its centre. The 0.9 comes
                // off because the mover's centre lies that far above its object.
                walker.setPosition(vec3(0, 5, 0) + turn * (c.touch + c.out * off) -
                                   vec3(0, 0.9f, 0));
                auto& mover = walker.addComponent<CharacterMover>();
                mover.setRadius(r);
                mover.setHeight(2 * (half + r));
                mover.setCenter(vec3(0, 0.9f, 0));
                physicsSteps();
                // Moved 0.05 inward the capsule overlaps and enters; moved 0.05 outward it must
                // not.
                EXPECT_EQ(seen.empty(), off > 0);
                // The zone's log points at seen, so the zone goes before seen leaves scope. The
                // step runs before the next case builds on the same spot.
                world.destroy(zone);
                world.destroy(walker);
                physicsSteps();
            }
}

}  // namespace
}  // namespace fd::test
