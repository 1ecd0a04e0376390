// Seats: who may sit, when the sitter is put on the spot and animated for each seat kind, the
// chair sliding out first, a seat completing the level, a seated member staying put, and the
// get-in-car button at the car door.
#include <functional>

#include "activities/ChairBack.h"
#include "activities/SitHere.h"
#include "activities/SitPlayer.h"
#include "activities/SitWithChair.h"
#include "activities_fixture.h"

namespace fd::test {
namespace {

using game::ChairBack;
using game::Seat;
using game::SitHere;
using game::SitPlayer;
using game::SitWithChair;

// The volume lies two units short of the spot, far beyond the tolerance of at(), so a body that
// has merely entered is not mistaken for one already seated.
constexpr vec3 kSeatVolume{0.0f, 1.0f, 10.0f};
constexpr vec3 kSpot{0.0f, 0.0f, 12.0f};
constexpr vec3 kChairStart{0.0f, 0.0f, 12.5f};
// Half a physics step either side of a moment.
constexpr double kSlack = 0.03;

using AddSeat = std::function<Seat&(Object&)>;
// The factories differ only in the component they add, which lets one test body run against both
// seat kinds through pointers to them.
const AddSeat kSitHere = [](Object& o) -> Seat& { return o.addComponent<SitHere>(); };
const AddSeat kSitWithChair = [](Object& o) -> Seat& { return o.addComponent<SitWithChair>(); };

class Seats : public ActivityScene {
  protected:
    // The father waits thirty units from the seat volume, so nothing notices him until a test
    // moves him. The quarter turn on the spot lets a test see that the sitter takes over its
    // rotation as well as its position.
    void SetUp() override {
        playLevel(35);
        placeFather({0.0f, 0.0f, -20.0f});
        spot = &inZone("Sitting Position");
        spot->setPosition(kSpot);
        spot->setEulerAngles({0.0f, 90.0f, 0.0f});
    }

    // All fields are filled in before the object enters the scene, so the seat starts fully
    // configured. The Enables object begins hidden and the Disables object shown; once someone is
    // seated, both must have flipped.
    Seat& seat(const AddSeat& add, std::string sitterName, bool playerSit) {
        Object& o = volume("Seat", kSeatVolume);
        Seat& s = add(o);
        s.SitterName = std::move(sitterName);
        s.PlayerSit = playerSit;
        s.SittingPosition = spot;
        s.anim = "Sitting";
        s.Enables = {&inZone("Shown when seated", false)};
        s.Disables = {&inZone("Hidden when seated")};
        world.enterScene(o);
        step();
        return s;
    }
    // Call this after seat() and before anyone walks in, because it hands the chair to an existing
    // seat. The slide starts switched off: the seat has to switch it on.
    ChairBack& chair(Seat& s) {
        Object& o = world.createDetached("Chair", nullptr);
        o.setPosition(kChairStart);
        auto& slide = o.addComponent<ChairBack>();
        slide.back = true;
        slide.speed = 2.0f;
        slide.setEnabled(false);
        world.enterScene(o);
        s.Chair = &o;
        step();
        return slide;
    }
    // A member of the family walking in by itself: a body with an animator, tagged as nobody.
    Object& member(std::string name) {
        // The tag is deliberately useless, so only the name can qualify the sitter. Walking is
        // switched on so that a test can see the seat clear it.
        Object& o = taggedBody(std::move(name), "Untagged");
        animatorOn(o).setBool("walk", true);
        return o;
    }
    // Moves `body` into the seat's volume and steps until the seat has noticed it (or not).
    bool walkIn(Object& body, const Seat& s) {
        // The body is placed once and then polled for up to four rounds. Returning at the first
        // round in which temp names it keeps the start of a test's timing close to the moment of
        // entry.
        body.setPosition(kSeatVolume);
        for (int i = 0; i < 4; ++i) {
            physicsSteps();
            if (s.temp.get() == &body) return true;
        }
        return false;
    }
    void walkFatherIn() {
        // The volume's centre is at height 1, while the father is placed at height 0, as in his
        // other placements.
        placeFather(kSeatVolume - vec3(0.0f, 1.0f, 0.0f));
        physicsSteps(2);
    }
    static bool at(const Object& o, vec3 p) { return glm::distance(o.position(), p) < 0.01f; }
    bool seated(const Object& o) const { return at(o, kSpot); }

    Object* spot = nullptr;
};

// Both times count from the moment the seat notices the body, so 1.5 and 1.7 mean that the
// animation starts 0.2 s after the sitting.
struct Timing {
    const char* kind;
    const AddSeat* add;
    bool withChair;
    double seatedAfter;
    double animatedAfter;
};

TEST_F(Seats, EachKindSeatsAndAnimatesOnItsOwnTimeline) {
    const Timing timings[] = {
        {"SitHere with a chair", &kSitHere, true, 1.5, 1.7},
        {"SitHere without a chair", &kSitHere, false, 0.5, 0.7},
        {"SitWithChair with a chair", &kSitWithChair, true, 1.0, 1.5},
        {"SitWithChair without a chair", &kSitWithChair, false, 0.0, 0.5},
    };
    for (const Timing& t : timings) {
        SCOPED_TRACE(t.kind);
        Seat& s = seat(*t.add, "Grandma", false);
        ChairBack* slide = t.withChair ? &chair(s) : nullptr;
        Object& grandma = member("Grandma");
        Animator& animator = *grandma.getComponent<Animator>();

        ASSERT_TRUE(walkIn(grandma, s)) << "a body of the right name is seated whatever its tag";
        EXPECT_FALSE(animator.getBool("walk"));
        // For the first row the clock reads 1.47 s here (not seated), 1.53 s (seated), 1.67 s (not
        // animated) and 1.73 s (animated). A row with zero skips this block, because walkIn()
        // returns with the sitter already on the spot.
        if (t.seatedAfter > 0.0) {
            run(t.seatedAfter - kSlack);
            EXPECT_FALSE(seated(grandma));
            EXPECT_TRUE(s.Disables[0]->activeSelf());
            if (slide) {
                EXPECT_TRUE(slide->enabled()) << "the chair slides back before the sitter sits";
                EXPECT_GT(glm::distance(slide->object().position(), kChairStart), 0.5f);
            }
            run(2 * kSlack);
        }
        EXPECT_TRUE(seated(grandma));
        EXPECT_NEAR(grandma.eulerAngles().y, 90.0f, 0.1f);
        EXPECT_TRUE(s.Enables[0]->activeSelf());
        EXPECT_FALSE(s.Disables[0]->activeSelf());
        // The 2 * kSlack already spent in the block above is taken off, which stops the clock just
        // short of the animation.
        run(t.animatedAfter - t.seatedAfter - 2 * kSlack);
        EXPECT_FALSE(animator.isInState("Sitting"));
        run(2 * kSlack);
        EXPECT_TRUE(animator.isInState("Sitting"));
        EXPECT_TRUE(Ref<Object>(s.object())) << "a member's seat stays for the next time";

        // The next row puts a seat for the same name in the same place, so this one has to be gone
        // before another Grandma walks in.
        world.destroy(s.object());
        world.destroy(grandma);
        if (slide) world.destroy(slide->object());
        step();
    }
}

TEST_F(Seats, ABodyOfAnotherNameChangesNothingWhateverItsTag) {
    for (const AddSeat* add : {&kSitHere, &kSitWithChair}) {
        Seat& s = seat(*add, "Grandma", false);
        Object& stranger = member("Grandpa");
        // The wrong name with the player's tag: a seat that went by tags would take this body.
        stranger.setTag("Player");
        EXPECT_FALSE(walkIn(stranger, s));
        // Longer than any delay in the timeline test, so a late reaction would show as well.
        run(2.0);
        EXPECT_FALSE(s.temp.get());
        EXPECT_TRUE(at(stranger, kSeatVolume));
        EXPECT_TRUE(stranger.getComponent<Animator>()->getBool("walk"));
        EXPECT_FALSE(s.Enables[0]->activeSelf());
        EXPECT_TRUE(s.Disables[0]->activeSelf());
        world.destroy(s.object());
        world.destroy(stranger);
        step();
    }
}

TEST_F(Seats, TheFathersSitHereSeatStopsHimAtOnceAndCanCompleteTheLevel) {
    Seat& s = seat(kSitHere, "Father", true);
    s.levelFinish = true;
    // The seat object is destroyed during the run, so its end is observed through a Ref taken
    // beforehand; `s` must not be used after that.
    Ref<Object> seatObject(s.object());
    walkFatherIn();
    EXPECT_EQ(s.Player.get(), father);
    EXPECT_FALSE(father->getComponent<game::PlayerMove>()->enabled());
    EXPECT_FALSE(gm->CharacterGUI[0]->activeSelf()) << "the on-foot controls are gone";

    // Without a chair this kind seats at 0.5 s and animates at 0.7 s. Stopping at 0.67 s catches
    // him seated with the level still unfinished.
    run(0.5 + 0.2 - kSlack);
    EXPECT_TRUE(seated(*father));
    EXPECT_FALSE(successStarted());
    run(2 * kSlack);
    EXPECT_TRUE(fatherAnimator().isInState("Sitting"));
    EXPECT_TRUE(successStarted()) << "the level completes as the animation starts";
    EXPECT_FALSE(seatObject) << "the player's seat runs once";
}

TEST_F(Seats, TheFathersSitWithChairSeatLeavesTheControlsAndHeStaysSeated) {
    // Brings up the on-foot controls first, so that finding them shown later says something about
    // the seat.
    gm->CharacterControls();
    Ref<Object> seatObject(seat(kSitWithChair, "Father", true).object());
    walkFatherIn();
    EXPECT_FALSE(father->getComponent<CharacterMover>()->enabled());
    EXPECT_TRUE(gm->CharacterGUI[0]->activeSelf()) << "this seat leaves the controls shown";
    EXPECT_TRUE(seated(*father));

    // Far past the animation's start at 0.5 s, which leaves time for gravity or leftover movement
    // to carry him off the spot.
    run(3.0);
    EXPECT_TRUE(seated(*father)) << "no falling through the floor, no walking off the seat";
    EXPECT_TRUE(fatherAnimator().isInState("Sitting"));
    EXPECT_FALSE(anyOnFoot());
    EXPECT_FALSE(successStarted());
    EXPECT_FALSE(seatObject);
}

TEST_F(Seats, AWalkingMemberStopsWalkingOnTheSeatAndItsSeatServesAgain) {
    Object& son = *gm->Son;
    // He needs a collider and a body for the volume to notice him; a kinematic one leaves his
    // movement to the agent and the seat.
    son.addComponent<SphereCollider>().setRadius(0.3f);
    son.addComponent<Rigidbody>().setKinematic(true);
    // A destination past the seat gives him somewhere to go, so an agent left running would pull
    // him off the spot.
    son.getComponent<game::NavMeshTest>()->Destination = &inZone("Beyond the seat");
    for (const AddSeat* add : {&kSitHere, &kSitWithChair}) {
        son.setPosition({0.0f, 0.0f, -5.0f});
        Seat& s = seat(*add, "Son", false);
        // The previous seat switched both off, so each round has to set him walking again.
        son.getComponent<NavAgent>()->setEnabled(true);
        son.getComponent<game::NavMeshTest>()->setEnabled(true);

        ASSERT_TRUE(walkIn(son, s));
        run(1.0);
        EXPECT_TRUE(seated(son));
        EXPECT_FALSE(son.getComponent<NavAgent>()->enabled());
        EXPECT_FALSE(son.getComponent<game::NavMeshTest>()->enabled());
        run(2.0);
        EXPECT_TRUE(seated(son));

        // Without this, walkIn() would see the value left by the first visit and return true
        // without a new entry.
        s.temp = nullptr;
        EXPECT_TRUE(walkIn(son, s)) << "a member's seat reacts to every entry";
        run(1.0);
        EXPECT_TRUE(seated(son));
        world.destroy(s.object());
        step();
    }
}

struct Slide {
    const char* flags;
    bool forward, back, right, left;
    float speed;
    vec3 travel;  // in the chair's own frame: x right, z forward
};

TEST_F(Seats, AChairSlidesAlongItsOwnAxisForItsDurationAndOnlyOnce) {
    // Two rows set opposing flags to fix the precedence: right wins over left, and forward over
    // back. In the moving rows the distance equals the speed value, so 0.5 moves half a unit.
    const Slide slides[] = {
        {"back", false, true, false, false, 2.0f, {0.0f, 0.0f, -2.0f}},
        {"right before left", false, false, true, true, 1.0f, {1.0f, 0.0f, 0.0f}},
        {"forward first", true, true, false, false, 0.5f, {0.0f, 0.0f, 0.5f}},
        {"none", false, false, false, false, 1.0f, {0.0f, 0.0f, 0.0f}},
    };
    for (const Slide& s : slides) {
        SCOPED_TRACE(s.flags);
        Object& o = world.createDetached("Chair", nullptr);
        o.setPosition(kChairStart);
        o.setEulerAngles({0.0f, 90.0f, 0.0f});
        auto& c = o.addComponent<ChairBack>();
        c.forward = s.forward;
        c.back = s.back;
        c.right = s.right;
        c.left = s.left;
        c.speed = s.speed;
        c.setEnabled(false);
        world.enterScene(o);
        run(1.0);
        EXPECT_TRUE(at(o, kChairStart)) << "still until a seat switches it on";

        // Turned by 90 degrees, the chair faces +x, so the "back" row ends at x = -2 with z still
        // 12.5. A slide along the world's axes would change z instead and miss this point.
        const vec3 end = kChairStart + o.right() * s.travel.x + o.forward() * s.travel.z;
        c.setEnabled(true);
        run(s.speed + 1.0);
        EXPECT_TRUE(c.stop);
        EXPECT_NEAR(glm::distance(o.position(), end), 0.0f, 0.05f);

        // Switching the component off and on could start a second slide; the chair must stay where
        // the first one ended.
        c.setEnabled(false);
        c.setEnabled(true);
        run(1.0);
        EXPECT_NEAR(glm::distance(o.position(), end), 0.0f, 0.05f) << "a chair slides once";
        world.destroy(o);
        step();
    }
}

TEST_F(Seats, TheCarButtonShowsOnlyWhileTheFatherStandsAtTheDoor) {
    Object& door = volume("Car Door", {20.0f, 1.0f, 0.0f});
    door.addComponent<SitPlayer>();
    world.enterScene(door);
    Object& carBody = taggedBody("Family Car", "Player");
    step();
    const auto buttonShown = [this] { return gm->CarInButton->activeSelf(); };
    // Hidden beforehand, so a visible button can only come from the door.
    gm->CarInButton->setActive(false);

    carBody.setPosition({20.0f, 1.0f, 0.0f});
    physicsSteps(3);
    EXPECT_FALSE(buttonShown()) << "the player's tag is not enough";
    // The car leaves before the father arrives, so what follows depends on him alone.
    carBody.setPosition({0.0f, 50.0f, -50.0f});
    physicsSteps(3);

    placeFather({20.0f, 0.0f, 0.0f});
    physicsSteps(3);
    EXPECT_TRUE(buttonShown());
    placeFather({0.0f, 0.0f, -20.0f});
    physicsSteps(3);
    EXPECT_FALSE(buttonShown());
}

}  // namespace
}  // namespace fd::test
