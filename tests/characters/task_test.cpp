// The walk-to task volume: controls, camera swings, conversations, walkers, the car brake,
// task animations and the lists, on real triggers and navigation.
#include <glm/geometric.hpp>

#include "characters/PerformTask.h"
#include "characters/Player.h"
#include "characters/RPGCamera.h"
#include "characters_fixture.h"
#include "dialogue/CameraMoveLeft.h"
#include "dialogue/CameraMoveRight.h"
#include "level/LevelEnbalesDisables.h"
#include "platform/kits/minimap/minimap_marker.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace fd::test {
namespace {

using game::LevelEnbalesDisables;
using game::PerformTask;

// Drives a task volume from entry to its last timed effect. A test calls level to build the world,
// then task to configure and enter the volume, then walkIn to put a body inside, and lets time run
// before checking the outcome. That order is needed: level fills the pointers the other helpers
// use, and the volume must exist before it can be entered. The game manager ties the pieces
// together, since the box, zone, camera, car and controls are all reached through it.
constexpr vec3 kTaskPlace{0.0f, 1.0f, 10.0f};

// A level with the game manager's shared pieces, one zone with a one-line conversation, the
// father away from the task volume, a main camera with its movers, two walkers and a car.
class TaskTest : public CharactersTest {
  protected:
    // The order matters: the helpers write into gm, and camera needs dad as its target. The
    // closing steps let everything start before a test changes anything.
    void level(int number) {
        ground();
        withNavigation();
        gm = &manager(number);
        controls = &world.createObject("JoystickUI");
        gm->CharacterGUI = {controls};
        dialogueBox();
        zone(number);
        dad = &father();
        gm->Player = dad;
        camera();
        car();
        son = &walker(vec3(3.0f, 0.0f, 0.0f), "Son");
        daughter = &walker(vec3(-3.0f, 0.0f, 0.0f), "Daughter");
        step(3);
    }

    // The box starts hidden, so finding it active later shows that a conversation opened it.
    void dialogueBox() {
        gm->DialogBox = &world.createObject("DialogBox");
        gm->DialogBox->setActive(false);
        gm->Dialogtext = &world.createObject("DialogText").addComponent<Text>();
        gm->DialogPhoto = &world.createObject("DialogPhoto").addComponent<Image>();
        gm->NextBtn = &world.createObject("NextBtn");
        gm->NextBtn->addComponent<Button>();
        gm->D_OffBtn = &world.createObject("D_OffBtn");
        gm->D_OffBtn->addComponent<Button>();
    }

    // Builds zones 0 to number inclusive, so that LevelZones can be indexed by level. Level 5
    // gives six zones, of which only Zone5 is active and becomes PlayerPosition.
    void zone(int number) {
        for (int i = 0; i <= number; ++i) {
            Object& o = detached("Zone" + std::to_string(i));
            auto& talk = o.addComponent<LevelEnbalesDisables>();
            talk.talk.resize(1);
            talk.talk[0].chatNum.resize(1);
            talk.talk[0].chatNum[0].chat = "Let's go";
            // Two empty slots, enough for both walkers; a task that waits for the conversation
            // writes its walkers here.
            talk.Models.resize(2);
            o.setActive(i == number);
            enter(o);
            gm->LevelZones.push_back(&o);
            if (i == number) gm->PlayerPosition = &talk;
        }
    }

    // Both movers start switched off and share a pivot at the task place, so one found enabled
    // later was enabled by the task.
    void camera() {
        Object& o = detached("MainCamera");
        auto& follow = o.addComponent<game::RPGCamera>();
        follow.target = dad;
        // Forty entries give every level number used here its own place in the list, the highest
        // being 11.
        follow.LevelRotation.assign(40, 0.0f);
        Object& pivot = marker(kTaskPlace, "Pivot");
        o.addComponent<game::CameraMoveLeft>().Target = &pivot;
        o.addComponent<game::CameraMoveRight>().Target = &pivot;
        o.getComponent<game::CameraMoveLeft>()->setEnabled(false);
        o.getComponent<game::CameraMoveRight>()->setEnabled(false);
        enter(o);
        gm->MainCamera = &o;
    }

    void car() {
        Object& o = detached("Car");
        o.setPosition(vec3(20.0f, 0.5f, 0.0f));
        auto& body = o.addComponent<Rigidbody>();
        // The brake test expects exactly this value back once braking ends.
        body.setDrag(0.05f);
        // Without gravity the body does not fall while it waits beside the scene.
        body.setUseGravity(false);
        o.addComponent<BoxCollider>().setSize(vec3(2.0f, 1.0f, 4.0f));
        enter(o);
        gm->Car = &o;
        Object& canvas = world.createObject("DrivingCanvas");
        gm->DrivingCanvas = &canvas.addComponent<Canvas>();
    }

    // The task volume, configured by `setUp` before it enters.
    template <class F>
    PerformTask& task(F setUp) {
        Object& o = volume(kTaskPlace, vec3(3.0f));
        // The marker is a child of the volume, which is why the tests look for it with
        // getComponentInChildren.
        Object& mark = detached("TaskMarker", &o);
        mark.addComponent<MinimapMarker>();
        auto& t = o.addComponent<PerformTask>();
        setUp(t);
        enter(o);
        // Lets the volume start while it is still empty.
        step();
        return t;
    }

    // Puts the father (or another body) into the task volume and lets physics see it.
    void walkIn(Object* body = nullptr) {
        (body ? body : dad)->setPosition(vec3(kTaskPlace.x, 0.05f, kTaskPlace.z));
        // The body is moved by setting its position, so the overlap is noticed only when the world
        // steps. After this, callers can check the entry effects directly.
        step(2);
    }
    void closeBox() { gm->D_OffBtn->getComponent<Button>()->click(); }

    // All three components have to be enabled; a single one still off means he has not got control
    // back.
    bool onFoot() const {
        return dad->getComponent<game::PlayerMove>()->enabled() &&
               dad->getComponent<game::PlayerInputControllerC>()->enabled() &&
               dad->getComponent<game::PlayerAnimationC>()->enabled();
    }
    bool walking(const Object& o) const { return o.getComponent<game::NavMeshTest>()->enabled(); }

    GameManager* gm = nullptr;
    Object* controls = nullptr;
    Object* dad = nullptr;
    Object* son = nullptr;
    Object* daughter = nullptr;
};

TEST_F(TaskTest, PlainTaskFollowsItsTimes) {
    level(5);
    Object& early = marker(vec3(0.0f), "Early");
    Object& late = marker(vec3(0.0f), "Late");
    Object& gone = marker(vec3(0.0f), "Gone");
    early.setActive(false);
    late.setActive(false);
    PerformTask& t = task([&](PerformTask& t) {
        t.waitTime = 0.5f;
        t.LateWaitTime = 1.5f;
        t.EnableObjects = {&early};
        t.DisableObject = {&gone};
        t.LateEnableObjects = {&late};
    });
    game::takeFatherControl(*dad);  // as a door pass would leave him
    walkIn();
    // A set tempPlayer marks an accepted entry; the test for untagged bodies expects it empty.
    EXPECT_EQ(t.tempPlayer.get(), dad);
    EXPECT_FALSE(controls->activeSelf());
    EXPECT_FALSE(t.object().getComponentInChildren<MinimapMarker>()->enabled());
    run(0.4);
    EXPECT_FALSE(onFoot());
    run(0.2);  // 0.6 s
    EXPECT_TRUE(onFoot());
    EXPECT_FALSE(early.activeSelf());
    run(0.5);  // 1.1 s: waitTime + 0.5
    EXPECT_TRUE(early.activeSelf());
    EXPECT_FALSE(gone.activeSelf());
    EXPECT_FALSE(late.activeSelf());
    EXPECT_FALSE(controls->activeSelf());
    run(0.5);  // 1.6 s
    EXPECT_TRUE(late.activeSelf());
    EXPECT_TRUE(controls->activeSelf());
    EXPECT_TRUE(t.object().activeSelf());  // the volume stays for another run
}

TEST_F(TaskTest, BodiesNotTaggedPlayerAreIgnored) {
    level(5);
    PerformTask& t = task([](PerformTask&) {});
    walkIn(son);
    EXPECT_FALSE(t.tempPlayer);
    EXPECT_TRUE(controls->activeSelf());
    EXPECT_TRUE(t.object().getComponentInChildren<MinimapMarker>()->enabled());
}

// The walk is handed to the zone while the box is open: the walkers appear in the zone's Models
// and its WalkAfterChat is set, and closing the box sends them off.
TEST_F(TaskTest, ConversationHoldsTheCameraAndTheFamilyWalksWhenTheBoxCloses) {
    level(6);
    Object& spotA = marker(vec3(8.0f, 0.0f, 8.0f), "SpotA");
    Object& spotB = marker(vec3(-8.0f, 0.0f, 8.0f), "SpotB");
    task([&](PerformTask& t) {
        t.Dialogue = true;
        t.CamMoveRight = true;
        t.WalkAfterChat = true;
        t.LateWaitTime = 1.0f;
        t.WalkModels = {{son, &spotA}, {daughter, &spotB}};
    });
    Object& cam = *gm->MainCamera;
    auto& right = *cam.getComponent<game::CameraMoveRight>();
    walkIn();
    EXPECT_TRUE(gm->DialogBox->activeSelf());
    EXPECT_EQ(gm->Dialogtext->text(), "Let's go");
    EXPECT_TRUE(right.enabled());
    EXPECT_TRUE(right.chat);
    EXPECT_FALSE(cam.getComponent<game::CameraMoveLeft>()->enabled());
    EXPECT_FALSE(cam.getComponent<game::RPGCamera>()->enabled());
    EXPECT_TRUE(gm->PlayerPosition->WalkAfterChat);
    EXPECT_EQ(gm->PlayerPosition->Models[0].get(), son);
    EXPECT_EQ(gm->PlayerPosition->Models[1].get(), daughter);

    // Three seconds is well past the LateWaitTime of 1 s, so whatever is still held here is held
    // by the open box and not by a timer.
    run(3.0);
    EXPECT_FALSE(walking(*son));
    EXPECT_TRUE(right.enabled());          // held while the box is open
    EXPECT_FALSE(controls->activeSelf());  // the widgets wait for the close
    // Control does not wait for the box; only the widgets stay hidden until it closes.
    EXPECT_TRUE(onFoot());

    closeBox();
    EXPECT_TRUE(walking(*son));
    EXPECT_TRUE(walking(*daughter));
    EXPECT_TRUE(controls->activeSelf());
    // The walkers and widgets must react to the click at once, while the camera is given 0.6 s to
    // go back to following.
    run(0.6);
    EXPECT_FALSE(right.enabled());
    EXPECT_FALSE(right.chat);
    EXPECT_TRUE(cam.getComponent<game::RPGCamera>()->enabled());
    // Each spot is about 9.4 units from its walker, roughly 3 s at 3 units a second, so both have
    // ample time to arrive. They stop within one unit of the spot, not on it.
    run(6.0);
    EXPECT_FALSE(walking(*son));
    EXPECT_FALSE(walking(*daughter));
    EXPECT_LE(glm::distance(son->position(), spotA.position()), 1.0f);
    EXPECT_LE(glm::distance(daughter->position(), spotB.position()), 1.0f);
}

// With no conversation to wait for, the task's own walker leaves at once and is not listed in the
// zone, so Models[0] stays empty. The zone's flag is set all the same, and the next close sends
// whoever was already listed and clears it.
TEST_F(TaskTest, WalkAfterChatWithoutConversationWalksAtOnceAndArmsTheZone) {
    level(6);
    Object& spotA = marker(vec3(8.0f, 0.0f, 0.0f), "SpotA");
    Object& spotB = marker(vec3(-8.0f, 0.0f, 6.0f), "SpotB");
    task([&](PerformTask& t) {
        t.WalkAfterChat = true;
        t.WalkModels = {{son, &spotA}};
    });
    // Set earlier in the zone: the daughter is listed to walk after its next conversation.
    daughter->getComponent<game::NavMeshTest>()->Destination = &spotB;
    // The list holds who walks, not where to, so her destination has to be set on her own walker.
    gm->PlayerPosition->Models[1] = daughter;
    walkIn();
    EXPECT_TRUE(walking(*son));
    EXPECT_FALSE(walking(*daughter));
    EXPECT_TRUE(gm->PlayerPosition->WalkAfterChat);
    EXPECT_FALSE(gm->PlayerPosition->Models[0]);

    closeBox();
    EXPECT_TRUE(walking(*daughter));
    EXPECT_FALSE(gm->PlayerPosition->WalkAfterChat);
}

TEST_F(TaskTest, ZoneModelsTooShortAreReportedAndTheRestStillWalks) {
    level(6);
    Object& spot = marker(vec3(8.0f, 0.0f, 0.0f), "Spot");
    // One slot for two walkers: the son still gets Models[0], while the daughter has no place, is
    // reported, and stays where she is.
    gm->PlayerPosition->Models.resize(1);
    task([&](PerformTask& t) {
        t.Dialogue = true;
        t.WalkAfterChat = true;
        t.WalkModels = {{son, &spot}, {daughter, &spot}};
    });
    walkIn();
    EXPECT_TRUE(logs.contains(log::Level::Error, "Models"));
    EXPECT_EQ(gm->PlayerPosition->Models[0].get(), son);
    closeBox();
    EXPECT_TRUE(walking(*son));
    EXPECT_FALSE(walking(*daughter));
}

TEST_F(TaskTest, TaskFromTheCarBrakesItForTwoSeconds) {
    level(8);
    task([](PerformTask& t) { t.OnCar = true; });
    Object& car = *gm->Car;
    car.setTag("Player");  // the car carries the tag once the father has boarded it
    // The car itself enters the volume in the father's place, carrying the Player tag that gets a
    // body accepted.
    walkIn(&car);
    auto& body = *car.getComponent<Rigidbody>();
    // Drag rises from 0.05 to 6 on entry and must drop back after 2 s; the checks at about 1.9 and
    // 2.1 s sit on either side of that moment.
    EXPECT_FLOAT_EQ(body.drag(), 6.0f);
    EXPECT_FALSE(gm->DrivingCanvas->enabled());
    run(1.9);
    EXPECT_FLOAT_EQ(body.drag(), 6.0f);
    run(0.2);
    EXPECT_FLOAT_EQ(body.drag(), 0.05f);
    EXPECT_FALSE(gm->DrivingCanvas->enabled());  // until something shows it again
}

// The animation waits for waitTime, so it is checked on both sides of 0.3 s: not yet playing just
// after the entry, playing 0.4 s later.
TEST_F(TaskTest, TaskAnimationPlaysFacingTheChatPosition) {
    level(9);
    Object& facing = marker(vec3(0.0f), "ChatPosition");
    facing.setEulerAngles(vec3(0.0f, 90.0f, 0.0f));
    task([&](PerformTask& t) {
        t.TaskAnim = "Wave";
        t.chatPosition = &facing;
        t.waitTime = 0.3f;
    });
    walkIn();
    auto& animator = *dad->getComponent<Animator>();
    EXPECT_NE(animator.currentState(), "Wave");
    run(0.4);
    EXPECT_EQ(animator.currentState(), "Wave");
    // He takes over the marker's heading and does not turn to look at it: the marker is at the
    // origin, behind him, and looking at it would give 180 degrees.
    EXPECT_NEAR(dad->eulerAngles().y, 90.0f, 0.01f);
}

// One position of the partner with the swing the level asks for and the swing expected. A positive
// partnerX is on the camera's right.
struct SwingCase {
    float partnerX;  // beside the task place, seen from the camera behind the father
    bool configuredLeft;
    bool swingsLeft;  // CameraMoveLeft: the heading grows, the view turns right
};

class TaskSwingTest : public TaskTest, public ::testing::WithParamInterface<SwingCase> {};

// The follow camera looks along +z as the father walks in; the side the person he talks to
// stands on decides the swing's sense, and straight ahead keeps the level's own choice.
TEST_P(TaskSwingTest, ConversationSwingTurnsTowardsThePersonHeTalksTo) {
    const SwingCase& c = GetParam();
    level(4);
    // The -1 cancels the task place's height, putting her on the ground, and the 2 puts her beyond
    // the father, so partnerX alone decides her side.
    daughter->setPosition(kTaskPlace + vec3(c.partnerX, -1.0f, 2.0f));
    gm->PlayerPosition->talk[0].chatNum[0].OtherPerson = daughter;
    task([&](PerformTask& t) {
        t.Dialogue = true;
        t.CamMoveLeft = c.configuredLeft;
        t.CamMoveRight = !c.configuredLeft;
    });
    walkIn();
    Object& cam = *gm->MainCamera;
    EXPECT_EQ(cam.getComponent<game::CameraMoveLeft>()->enabled(), c.swingsLeft);
    EXPECT_EQ(cam.getComponent<game::CameraMoveRight>()->enabled(), !c.swingsLeft);
}

INSTANTIATE_TEST_SUITE_P(Sides, TaskSwingTest,
                         ::testing::Values(SwingCase{12.0f, false, true},
                                           SwingCase{-12.0f, true, false},
                                           SwingCase{0.3f, false, false},
                                           SwingCase{-0.3f, true, true}));

TEST_F(TaskTest, InLevelTwoATaskWithoutAnimationPutsTheTrayDown) {
    level(2);
    task([](PerformTask&) {});
    // Set after the volume has started and before he enters, so it is the entry that has to clear
    // it.
    dad->getComponent<Animator>()->setBool("tray", true);
    walkIn();
    EXPECT_FALSE(param(*dad, "tray"));
}

TEST_F(TaskTest, CleaningTaskMovesTheFatherByHisAnimationForFiveSeconds) {
    level(11);
    auto& player = dad->addComponent<game::Player>();
    player.setEnabled(false);
    Object& joystick = world.createObject("JoyStick");
    gm->JoyStick = &joystick;
    task([](PerformTask& t) { t.Safai = true; });
    walkIn();
    auto& animator = *dad->getComponent<Animator>();
    EXPECT_EQ(animator.currentState(), "Clean");
    EXPECT_TRUE(animator.applyRootMotion());
    EXPECT_FALSE(joystick.activeSelf());
    vec3 from = dad->position();
    run(4.8);
    // The animation carries him about one unit a second, so 4.8 s should give about 4.8 units;
    // without root motion he would stay in place.
    EXPECT_NEAR(glm::distance(dad->position(), from), 4.8f, 0.3f);
    // Brings the total to 5.1 s, just past the five-second end.
    run(0.3);
    EXPECT_FALSE(animator.applyRootMotion());
    EXPECT_TRUE(joystick.activeSelf());
    vec3 after = dad->position();
    run(1.0);
    // With root motion off again, another second must leave him standing where he was.
    EXPECT_LT(glm::distance(dad->position(), after), 0.05f);
}

}  // namespace
}  // namespace fd::test
