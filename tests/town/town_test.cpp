// The town as the levels use it, loaded from the shipped viewer scene: it loads and runs
// cleanly, its doors answer the door components' parameters, a seated member stands up to
// walk, the navigation mesh joins the house's rooms to every place in town, the car drives off
// the driveway onto the road, and nothing drives off the edge of the world.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "characters/PlayerMove.h"
#include "platform/anim/animator.h"
#include "platform/input/input.h"
#include "platform/kits/driving/car_controller.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/navigation.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/texture_image.h"
#include "support/game_fixture.h"

namespace fd::test {
namespace {

class Town : public GameFixture {
  protected:
    Town() {
        LoadResult r = engine.scenes().loadNow("Town");
        EXPECT_TRUE(r.ok) << (r.errors.empty() ? "" : r.errors[0].text());
    }

    Object& named(const std::string& name) {
        Object* o = world.findObject(name);
        if (!o) ADD_FAILURE() << "no object named '" << name << "'";
        return o ? *o : *world.findObject("Town");
    }
    static float flatDistance(vec3 a, vec3 b) { return glm::length(vec2(a.x - b.x, a.z - b.z)); }
};

TEST_F(Town, RunsWithoutErrors) {
    run(2.0);
    EXPECT_EQ(logs.count(log::Level::Error), 0)
        << (logs.lines().empty() ? "" : logs.lines()[0].text);
}

// Each door opens on the parameter its door component sets and shuts when it is cleared, and
// its leaf (or the shutter) moves with it: room doors stand ajar until first used.
TEST_F(Town, DoorsOpenAndCloseOnTheirComponentsParameters) {
    struct Case {
        const char* door;
        const char* parameter;
        const char* first;
        const char* open;
        const char* closed;
    };
    const Case cases[] = {
        {"Front door", "open", "Closed", "Open", "Closed"},
        {"Back door", "openOut", "Ajar", "Open", "Closed"},
        {"Parents' bedroom door", "openIn", "Ajar", "Open", "Closed"},
        {"Bathroom door", "openIn", "Ajar", "Open", "Closed"},
        {"Garage shutter", "up", "Down", "Up", "Down"},
    };
    // How far the leaf has turned from its closed place, or how far the shutter has rolled up.
    auto opened = [](Object& door) {
        if (Object* leaf = door.findChild("Leaf"))
            return angleBetween(leaf->localRotation() * vec3(1, 0, 0), vec3(1, 0, 0)) / 90.0f;
        return 1.0f - door.localScale().y;
    };
    for (const Case& c : cases) {
        Object& door = named(c.door);
        auto* animator = door.getComponent<Animator>();
        ASSERT_NE(animator, nullptr) << c.door;
        step();
        EXPECT_EQ(animator->currentState(), c.first) << c.door;
        EXPECT_NEAR(opened(door), std::string(c.first) == "Ajar" ? 1.05f : 0.0f, 0.01f) << c.door;
        animator->setBool(c.parameter, true);
        run(2.0);
        EXPECT_EQ(animator->currentState(), c.open) << c.door;
        EXPECT_GT(opened(door), 0.8f) << c.door << " does not look open";
        animator->setBool(c.parameter, false);
        run(2.0);
        EXPECT_EQ(animator->currentState(), c.closed) << c.door;
        EXPECT_LT(opened(door), 0.01f) << c.door << " does not look shut";
    }
    EXPECT_EQ(logs.count(log::Level::Error), 0);
}

// The cameras' lines of sight meet each door leaf (and the shutter) where it stands: across the
// shut doorway, not across the open one, and where the open leaf or the rolled-up shutter now
// stands. Points are in the door's own frame when shut: the hinge at the origin, the leaf along
// +x, the room towards +z (the shutter hangs from its top edge's middle).
TEST_F(Town, LinesOfSightMeetTheDoorLeavesWhereTheyStand) {
    struct Case {
        const char* door;
        const char* parameter;
        vec3 across[2];   // through the middle of the doorway
        vec3 besides[2];  // through where the open leaf or the rolled-up shutter stands
    };
    const Case cases[] = {
        {"Front door",
         "open",
         {{0.85f, 1.2f, -1}, {0.85f, 1.2f, 1}},
         {{1.2f, 1.2f, 0.8f}, {-0.6f, 1.2f, 0.8f}}},
        {"Back door",
         "openOut",
         {{0.85f, 1.2f, -1}, {0.85f, 1.2f, 1}},
         {{1.2f, 1.2f, 0.8f}, {-0.6f, 1.2f, 0.8f}}},
        {"Children's room door",
         "openIn",
         {{0.85f, 1.2f, -1}, {0.85f, 1.2f, 1}},
         {{1.2f, 1.2f, 0.8f}, {-0.6f, 1.2f, 0.8f}}},
        {"Garage shutter", "up", {{0, -1.3f, -1}, {0, -1.3f, 1}}, {{0, -0.2f, -1}, {0, -0.2f, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.door);
        Object& door = named(c.door);
        auto* animator = door.getComponent<Animator>();
        const glm::mat4 shut = door.worldMatrix();
        auto leafMet = [&](const vec3(&ends)[2]) {
            vec3 from = vec3(shut * vec4(ends[0], 1.0f));
            vec3 to = vec3(shut * vec4(ends[1], 1.0f));
            auto hit = world.service<Physics>().lineTest(from, to, nullptr, LineOf::Sight);
            return hit && (&hit->object() == &door || hit->object().isDescendantOf(door));
        };
        animator->setBool(c.parameter, true);
        run(2.0);
        EXPECT_FALSE(leafMet(c.across)) << "the open doorway is not clear";
        EXPECT_TRUE(leafMet(c.besides)) << "the sight passes the open leaf";
        animator->setBool(c.parameter, false);
        run(2.0);
        EXPECT_TRUE(leafMet(c.across)) << "the sight passes the shut door";
    }
}

// A seated member of the family stays seated until a step sends it walking, then stands up
// and walks instead of sliding along in its seated pose.
TEST_F(Town, ASeatedMemberSitsOnUntilItWalks) {
    for (const char* member : {"Son", "Mother"}) {
        auto* animator = named(member).getComponent<Animator>();
        ASSERT_NE(animator, nullptr) << member;
        animator->play("Sit");
        animator->setBool("walk", false);
        run(1.5);
        EXPECT_EQ(animator->currentState(), "Sit") << member;
        animator->setBool("walk", true);
        step();
        EXPECT_EQ(animator->currentState(), "Walk") << member << " walks on in its seated pose";
        animator->setBool("walk", false);
    }
}

// Every door of the house walks the father through its doorway both ways, on his walk's root
// motion: in from where the door leads in, and out again from inside. The door opens as he
// comes, shuts behind him, and he has his controls back two seconds after he entered.
TEST_F(Town, TheFatherIsWalkedThroughEveryDoorwayBothWays) {
    struct Case {
        const char* door;
        const char* in;  // the spot facing through the doorway into the room
    };
    const Case cases[] = {
        {"Parents' bedroom door", "Parents' bedroom door: in"},
        {"Children's room door", "Children's room door: in"},
        {"Study door", "Study door: in"},
        {"Bathroom door", "Bathroom door: in"},
        {"Door from the kitchen to the garage", "Garage door: into the garage"},
        {"Back door", "Back door: into the house"},
    };
    Object& father = named("Father");
    auto* move = father.getComponent<game::PlayerMove>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.door);
        Object& spot = named(c.in);
        auto* door = named(c.door).getComponent<Animator>();
        const vec3 through = spot.forward();
        auto along = [&] { return glm::dot(father.position() - spot.position(), through); };
        for (float way : {1.0f, -1.0f}) {
            SCOPED_TRACE(way > 0 ? "in" : "out");
            // Standing clear of the doorway, then stepping into its volume facing away.
            father.setPosition(spot.position() - way * 2.5f * through + vec3(0, 0.05f, 0));
            father.setRotation(lookRotation(-way * through));
            step();
            father.setPosition(spot.position() - way * 0.6f * through + vec3(0, 0.05f, 0));
            run(1.0);
            EXPECT_FALSE(move->enabled()) << "he is not walked through";
            EXPECT_TRUE(door->currentState() == "Opening" || door->currentState() == "Open")
                << door->currentState();
            run(1.2);
            EXPECT_TRUE(move->enabled()) << "his controls are not back";
            EXPECT_GT(way * along(), 0.9f) << "he did not get through the doorway";
            EXPECT_LT(std::abs(glm::dot(father.position() - spot.position(),
                                        glm::cross(through, vec3(0, 1, 0)))),
                      0.2f)
                << "he left the doorway's line";
            run(1.0);
            EXPECT_EQ(door->currentState(), "Closed");
        }
    }
}

// Walkers set off from the front door step for every room and place; each arrives.
TEST_F(Town, NavigationJoinsTheRoomsAndThePlaces) {
    const NavBakeReport& bake = world.service<Navigation>().bake();
    ASSERT_TRUE(bake.ok);
    const std::vector<std::string> places = {
        "Living room",
        "Hall",
        "Kitchen",
        "Father's seat",
        "Parents' bedroom",
        "Father's side of the bed",
        "Children's room",
        "Beside the son's bed",
        "Back hall",
        "Bathroom",
        "Beside the bath",
        "Study",
        "Desk chair",
        "Garage",
        "Garden",
        "School gate",
        "Schoolyard",
        "Inside the supermarket",
        "Supermarket shelf: presents",
        "Office door",
        "The station platform",
        "Gym station: bike",
        "Ice-cream counter",
        "Park entrance",
        "Basketball: where the thrower stands",
        "Centre spot",
        "Picnic seat (north)",
        "Jogging path 4",
    };
    const vec3 start = named("Front door step").position();
    std::vector<NavAgent*> walkers;
    for (size_t i = 0; i < places.size(); ++i) {
        Object& walker = world.createObject("Walker to " + places[i]);
        // Side by side along the front path, so they do not start on top of each other.
        walker.setPosition(start + vec3(0.0f, 0.0f, -0.5f * static_cast<float>(i % 8)));
        auto& agent = walker.addComponent<NavAgent>();
        agent.setSpeed(12.0f);
        agent.setAcceleration(60.0f);
        agent.setDestination(named(places[i]).position());
        walkers.push_back(&agent);
    }
    run(45.0);
    for (size_t i = 0; i < places.size(); ++i) {
        vec3 at = walkers[i]->object().position();
        EXPECT_LT(flatDistance(at, named(places[i]).position()), 1.0f)
            << places[i] << ": stopped at " << at.x << ", " << at.z;
    }
}

// Every outfit the levels put on is a texture that draws; dressing one part dresses the parts
// that follow it (sleeves, the other leg); the cat's stored fur recolours the whole cat.
TEST_F(Town, OutfitsAndFursReachTheWholeFigure) {
    installTextureDescriptions(engine.assets());
    std::vector<std::string> textures;
    for (int i = 0; i < 5; ++i)
        for (const char* part : {"father_coat_", "father_waistcoat_", "father_pant_"})
            textures.push_back(part + std::to_string(i));
    for (int i = 0; i < 3; ++i)
        for (const char* child : {"son_", "daughter_"})
            textures.push_back(child + std::to_string(i));
    for (const std::string& t : textures)
        EXPECT_GT(loadTexture(engine.assets(), t).width, 0) << t;
    for (const char* m : {"pets_cat_ginger", "pets_cat_grey", "pets_cat_black", "pets_cat_white",
                          "pets_cat_tabby", "car_paint_red", "car_paint_blue", "car_paint_yellow",
                          "car_paint_green", "car_paint_white", "car_paint_black"})
        EXPECT_NE(engine.assets().find<Material>(m), nullptr) << m;

    struct Follow {
        const char* figure;
        const char* dressed;
        std::vector<const char*> followers;
    };
    const Follow follows[] = {
        {"Father", "Body", {"ArmL", "ArmR"}},
        {"Father", "LegL", {"LegR"}},
        {"Son", "Body", {"ArmL", "ArmR"}},
        {"Daughter", "Body", {"ArmL", "ArmR", "Skirt"}},
    };
    auto below = [](Object& root, const char* name) {
        std::vector<Object*> open{&root};
        while (!open.empty()) {
            Object* o = open.back();
            open.pop_back();
            if (o->name() == name) return o;
            for (Object* c : o->children())
                open.push_back(c);
        }
        return static_cast<Object*>(nullptr);
    };
    for (const Follow& f : follows) {
        Object& figure = named(f.figure);
        Object* dressed = below(figure, f.dressed);
        ASSERT_NE(dressed, nullptr) << f.figure << " " << f.dressed;
        dressed->getComponent<MeshRenderer>()->material().texture = "father_coat_2";
        for (const char* follower : f.followers) {
            Object* o = below(figure, follower);
            ASSERT_NE(o, nullptr) << f.figure << " " << follower;
            EXPECT_EQ(o->getComponent<MeshRenderer>()->materialFor(0)->texture, "father_coat_2")
                << f.figure << " " << follower;
        }
    }

    Object& cat = named("Cat");
    cat.getComponentInChildren<MeshRenderer>(true)->setMaterial(
        engine.assets().find<Material>("pets_cat_black"));
    for (MeshRenderer* r : cat.getComponentsInChildren<MeshRenderer>(true))
        EXPECT_EQ(r->materialFor(0)->name, "pets_cat_black") << r->object().name();
}

// The car, woken as boarding wakes it, rolls off the driveway over the kerb onto the south
// road and drives east along it, on the ground and upright.
TEST_F(Town, TheCarDrivesOverTheKerbAndAlongTheRoad) {
    Object& car = named("Car");
    auto* body = car.getComponent<Rigidbody>();
    auto* controller = car.getComponent<CarController>();
    ASSERT_NE(body, nullptr);
    ASSERT_NE(controller, nullptr);
    body->setDrag(0.05f);
    body->setKinematic(false);
    controller->setEnabled(true);
    controller->setControls({0.0f, 0.6f, 0.0f, false});
    step();

    // Out of the driveway (heading -z) until the car is in the road's near lane.
    float lowest = car.position().y;
    for (int i = 0; i < 600 && car.position().z > -17.5f; ++i) {
        step();
        lowest = std::min(lowest, car.position().y);
    }
    EXPECT_LT(car.position().z, -16.5f) << "the car did not get over the kerb onto the road";
    // Then east along the road: steer towards heading +x and hold the lane at z -22.
    const float startX = car.position().x;
    for (int i = 0; i < 360; ++i) {
        vec3 f = car.forward();
        // Headings as atan2(x, z), which steering to the right increases: east is pi/2.
        float heading = std::atan2(f.x, f.z);
        float wanted = 1.5708f + 0.08f * (car.position().z + 22.0f);
        float error = std::remainder(wanted - heading, 6.2832f);
        // Slow for the corner, as a driver would.
        bool cornering = std::abs(error) > 0.3f;
        float brake = cornering && controller->forwardSpeed() > 3.0f ? 0.8f : 0.0f;
        controller->setControls(
            {std::clamp(1.5f * error, -1.0f, 1.0f), cornering ? 0.0f : 0.6f, brake, false});
        step();
        lowest = std::min(lowest, car.position().y);
        EXPECT_GT(car.position().z, -24.0f) << "off the road's south edge";
        EXPECT_LT(car.position().z, -15.0f) << "back onto the block";
    }
    EXPECT_GT(car.position().x - startX, 25.0f);
    EXPECT_GT(controller->forwardSpeed(), 4.0f);
    EXPECT_GT(lowest, -0.1f) << "the car sank into the ground";
    EXPECT_LT(car.position().y, 0.3f) << "the car is not on the road";
    EXPECT_GT(glm::dot(car.up(), vec3(0, 1, 0)), 0.999f);
}

// Full throttle straight at the edge, past the road's end and over the grass: the hedge stops the
// car inside the ground, the car is then stuck and, reset, stands again where it drove freely.
TEST_F(Town, TheCarStaysInsideTheWorldAndAStuckCarIsPutBackOnTheRoad) {
    Object& car = named("Car");
    auto* body = car.getComponent<Rigidbody>();
    auto* controller = car.getComponent<CarController>();
    ASSERT_NE(body, nullptr);
    ASSERT_NE(controller, nullptr);
    // At the south-east corner, heading east (+x) along the south road's line.
    car.setPosition({40.0f, 0.2f, -20.0f});
    car.setRotation(angleAxis(90.0f, vec3(0, 1, 0)));
    body->setDrag(0.05f);
    body->setKinematic(false);
    controller->setEnabled(true);
    controller->setControls({0.0f, 1.0f, 0.0f, false});
    float fastest = 0.0f;
    for (int i = 0; i < 60 * 12; ++i) {
        step();
        fastest = std::max(fastest, controller->forwardSpeed());
        ASSERT_LT(car.position().x, 88.0f) << "through the hedge at frame " << i;
    }
    EXPECT_GT(fastest, controller->maxSpeed() * 0.95f) << "never reached full speed";
    EXPECT_GT(car.position().x, 80.0f) << "stopped short of the edge";
    EXPECT_GT(car.position().y, -0.2f) << "fell off the ground";
    EXPECT_TRUE(controller->stuck());

    controller->resetToRoad();
    EXPECT_FALSE(controller->stuck());
    EXPECT_LT(car.position().x, 80.0f) << "not put back where it drove freely";
    EXPECT_GT(car.position().x, 40.0f);
    EXPECT_NEAR(car.position().z, -20.0f, 0.5f);
    EXPECT_LT(glm::length(body->velocity()), 0.01f);
    step(30);
    EXPECT_LT(std::abs(car.position().x - 60.0f), 25.0f) << "the car jumped on after its reset";
}

// Walking into the hedge holds the father inside too.
TEST_F(Town, TheFatherCannotWalkOffTheWorld) {
    Object& father = named("Father");
    father.setPosition({80.0f, 0.0f, 0.0f});
    father.setRotation(angleAxis(90.0f, vec3(0, 1, 0)));
    for (int i = 0; i < 60 * 6; ++i) {
        world.service<Input>().scripted().setAxis(Axis::Vertical, 1.0f);
        step();
    }
    EXPECT_GT(father.position().x, 84.0f) << "never reached the edge";
    EXPECT_LT(father.position().x, 88.0f) << "walked through the hedge";
}

}  // namespace
}  // namespace fd::test
