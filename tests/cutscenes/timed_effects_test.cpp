// Small show-and-hide pieces of the levels: animations and lists switched when a tagged body
// arrives or stays, objects shown for some seconds or one after another, typed text.
#include <memory>

#include "cutscenes/AnimationOnObject.h"
#include "cutscenes/AnimationOnStay.h"
#include "cutscenes/OnForSec.h"
#include "cutscenes/OneByOne.h"
#include "cutscenes/T_Text.h"
#include "cutscenes/textOff.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/ui/text.h"
#include "support/game_fixture.h"

namespace fd::test {
namespace {

using game::AnimationOnObject;
using game::AnimationOnStay;

// Every name becomes a parameter that starts false, and Idle is the only state, so a test reads an
// effect from getBool and not from a change of state.
std::shared_ptr<AnimatorController> withBools(std::vector<std::string> bools) {
    auto c = std::make_shared<AnimatorController>();
    c->name = "bools";
    for (auto& b : bools)
        c->parameters.push_back({b, false});
    c->states = {{"Idle", 1.0f, true, 0.0f, ""}};
    c->defaultState = "Idle";
    return c;
}

// Tests move kinematic bodies between a far parking spot and a trigger box at the origin, then
// step the world and read the shared TV animator or the active flags of plain objects.
class TimedEffectsTest : public GameFixture {
  protected:
    TimedEffectsTest() {
        // A second Physics is made only when the world has none. Being a member of this class,
        // ownPhysics is destroyed before the base fixture.
        if (!world.findService<Physics>()) ownPhysics = std::make_unique<Physics>(world);
        Object& o = world.createObject("TV");
        tv = &o.addComponent<Animator>();
        tv->setController(withBools({"on", "sit"}));
    }
    // A trigger box at the origin carrying component C, configured before it enters.
    template <class C>
    C& volume(const std::function<void(C&)>& setUp) {
        // The object stays detached until setUp has filled the component's fields, so whatever the
        // component does on entering the world already sees its final configuration.
        Object& o = detached("Volume");
        auto& box = o.addComponent<BoxCollider>();
        box.setSize(vec3(2.0f));
        box.setTrigger(true);
        C& c = o.addComponent<C>();
        setUp(c);
        enter(o);
        return c;
    }
    // The body starts at kOutside, so creating it inside a test never counts as an entry. Being
    // kinematic, it is not pulled away by gravity and moves only when the test sets its position.
    Object& body(std::string tag) {
        Object& o = world.createObject(tag + " body");
        // The tag is moved from here on, so the object's name has to be built from it first.
        o.setTag(std::move(tag));
        o.setPosition(kOutside);
        o.addComponent<SphereCollider>().setRadius(0.3f);
        o.addComponent<Rigidbody>().setKinematic(true);
        return o;
    }
    Object& thing(std::string name, bool active) {
        Object& o = world.createObject(std::move(name));
        o.setActive(active);
        return o;
    }
    // Each frame lasts exactly one fixed step, so the count passed in is meant as a number of
    // physics steps and not of display frames.
    void physicsSteps(int steps) { step(steps, Time::kFixedStep); }

    static constexpr vec3 kOutside{0.0f, 0.0f, 30.0f};
    std::unique_ptr<Physics> ownPhysics;
    // Not owned here: the component belongs to its object in the world.
    Animator* tv = nullptr;
};

TEST_F(TimedEffectsTest, AnimationOnObjectActsOnEachEntryOfItsTag) {
    Object& hint = thing("Hint", false);
    Object& marker = thing("Marker", true);
    Object& late = thing("Late", false);
    auto& on = volume<AnimationOnObject>([&](AnimationOnObject& a) {
        a.Obj = tv;
        a.PlayerTag = "Player";
        a.AnimName = "on";
        a.type = true;
        a.EnableObjects = {&hint};
        a.DisableObjects = {&marker};
        a.LateEnableObjects = {&late};
        a.LateTime = 1.0f;
    });
    on.setEnabled(false);  // volume reactions reach it all the same
    Object& cat = body("Cat");
    Object& father = body("Player");
    // Both bodies are stepped while outside first, so the later moves to the origin are real
    // entries.
    physicsSteps(2);
    cat.setPosition(vec3(0.0f));
    physicsSteps(2);
    EXPECT_FALSE(tv->getBool("on")) << "other tags are ignored";
    EXPECT_FALSE(hint.activeSelf());

    father.setPosition(vec3(0.0f));
    physicsSteps(2);
    EXPECT_TRUE(tv->getBool("on"));
    EXPECT_TRUE(hint.activeSelf());
    EXPECT_FALSE(marker.activeSelf());
    // A second entry half a second later runs a second late sequence of its own.
    run(0.5);
    // The body has to be seen outside before it can enter again, hence the physics steps between
    // the two moves.
    father.setPosition(kOutside);
    physicsSteps(2);
    late.setActive(false);
    father.setPosition(vec3(0.0f));
    physicsSteps(2);
    // The first entry is now 0.5 + 0.45 s old plus the physics steps in between, just past its
    // LateTime of 1 s. The second is only about 0.45 s old, so what shows here can come only from
    // the first.
    run(0.45);
    EXPECT_TRUE(late.activeSelf()) << "the first entry's late lists";
    // Switched off by hand so that the next check can only pass through the second sequence, which
    // reaches its own second during the 0.6 s below (0.45 + 0.6 = 1.05).
    late.setActive(false);
    run(0.6);
    EXPECT_TRUE(late.activeSelf()) << "the second entry's late lists";
}

TEST_F(TimedEffectsTest, AnimationOnObjectAtStartPlacesAndActsWithoutLateListsAtZero) {
    Object& spot = thing("Spot", true);
    spot.setPosition(vec3(3.0f, 0.0f, 1.0f));
    Object& late = thing("Late", false);
    // The animator's object starts inactive, so the check below proves that the start action
    // switches it on as well as placing it.
    tv->object().setActive(false);
    volume<AnimationOnObject>([&](AnimationOnObject& a) {
        a.Obj = tv;
        a.PlayerTag = "Player";
        a.AnimName = "sit";
        a.type = true;
        a.atStart = true;
        a.PlayerPosition = &spot;
        a.LateEnableObjects = {&late};
        // A LateTime of zero means no late lists at all, not late lists at once: the object is
        // still off after five seconds.
        a.LateTime = 0.0f;
    });
    // No body exists in this test, so everything checked next comes from atStart alone.
    step();
    EXPECT_TRUE(tv->object().activeSelf());
    EXPECT_EQ(tv->object().position(), spot.position());
    EXPECT_TRUE(tv->getBool("sit"));
    run(5.0);
    EXPECT_FALSE(late.activeSelf());
}

// True while a tagged body is inside; false once the last one has left.
TEST_F(TimedEffectsTest, AnimationOnStayFollowsTaggedBodiesInside) {
    volume<AnimationOnStay>([&](AnimationOnStay& a) {
        a.Obj = tv;
        a.Playertag = "Player";
        a.AnimName = "on";
    });
    Object& first = body("Player");
    Object& second = body("Player");
    Object& dog = body("DogWalk");
    physicsSteps(1);
    dog.setPosition(vec3(0.0f));
    physicsSteps(2);
    EXPECT_FALSE(tv->getBool("on"));
    first.setPosition(vec3(0.0f));
    // Set slightly aside so that the two bodies do not share one point; both still overlap the
    // box.
    second.setPosition(vec3(0.2f, 0.0f, 0.0f));
    physicsSteps(2);
    EXPECT_TRUE(tv->getBool("on"));
    // The leaving body clears it, and the one still inside sets it again by the step's end.
    first.setPosition(kOutside);
    physicsSteps(2);
    EXPECT_TRUE(tv->getBool("on"));
    second.setPosition(kOutside);
    // With nobody left inside, no stay follows the exit to set the bool again, so the cleared
    // value lasts.
    physicsSteps(3);
    EXPECT_FALSE(tv->getBool("on"));
}

// Three timers run side by side. Zero seconds is over within two frames, 1.5 s falls between the
// checks at about 1.4 and 1.6 s, and 2 s falls between those at about 1.6 and 2.1 s.
TEST_F(TimedEffectsTest, OnForSecAndTextOffSwitchTheirObjectOff) {
    Object& hint = detached("Hint");
    hint.addComponent<game::OnForSec>().timegiven = 1.5f;
    Object& caption = detached("Caption");
    caption.addComponent<game::textOff>().OffTime = 2;
    Object& instant = detached("Instant");
    instant.addComponent<game::textOff>().OffTime = 0;
    for (Object* o : {&hint, &caption, &instant})
        enter(*o);
    step(2);
    EXPECT_FALSE(instant.activeSelf());
    run(1.4);
    EXPECT_TRUE(hint.activeSelf());
    run(0.2);
    EXPECT_FALSE(hint.activeSelf());
    EXPECT_TRUE(caption.activeSelf());
    run(0.5);
    EXPECT_FALSE(caption.activeSelf());
}

TEST_F(TimedEffectsTest, OneByOneShowsEachInTurnOrPilesThemUp) {
    // Each pass makes its own pictures and its own show, so nothing left on by one mode can
    // satisfy the checks of the other.
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "kept on" : "one at a time");
        std::vector<Object*> pictures;
        for (int i = 0; i < 3; ++i)
            pictures.push_back(&thing("Picture " + std::to_string(i), false));
        Object& show = detached("Show");
        auto& one = show.addComponent<game::OneByOne>();
        for (Object* p : pictures)
            one.obj.push_back(p);
        one.delay = 1.0f;
        one.KeepObjOn = keep;
        enter(show);
        step();
        EXPECT_TRUE(pictures[0]->activeSelf());
        EXPECT_FALSE(pictures[1]->activeSelf());
        // Just past the first delay: picture 1 is on in both modes, and picture 0 stays only when
        // kept.
        run(1.05);
        EXPECT_EQ(pictures[0]->activeSelf(), keep);
        EXPECT_TRUE(pictures[1]->activeSelf());
        // About 3.05 s in, all three one-second turns are over. Without KeepObjOn nothing is left
        // showing, the last picture included.
        run(2.0);
        EXPECT_EQ(pictures[2]->activeSelf(), keep) << "the last goes after its turn too";
        EXPECT_EQ(pictures[1]->activeSelf(), keep);
    }
}

TEST_F(TimedEffectsTest, OneByOneWithNoDelayShowsEachForAFrame) {
    Object& a = thing("A", false);
    Object& b = thing("B", false);
    Object& show = detached("Show");
    // Only the list is set, so delay and KeepObjOn keep their defaults: A has the first frame, B
    // the second, and the third shows neither.
    show.addComponent<game::OneByOne>().obj = {&a, &b};
    enter(show);
    step();
    EXPECT_TRUE(a.activeSelf());
    EXPECT_FALSE(b.activeSelf());
    step();
    EXPECT_FALSE(a.activeSelf());
    EXPECT_TRUE(b.activeSelf());
    step();
    EXPECT_FALSE(b.activeSelf());
}

// Typed letter by letter behind what the label shows, one click a letter, on game time.
TEST_F(TimedEffectsTest, TypedTextStopsWhileTheGameIsPaused) {
    Object& label = world.createObject("Greeting");
    auto& text = label.addComponent<Text>();
    text.setText(">> ");
    Object& typer = detached("Typer");
    auto& typing = typer.addComponent<game::T_Text>();
    typer.addComponent<AudioSource>().setPlayOnAwake(false);
    typing.Statement = "Happy birthday!";
    typing.MyText = &text;
    enter(typer);
    step();
    // The first letter comes with the first frame and is added behind the label's old text, which
    // stays as a prefix.
    EXPECT_EQ(text.text(), ">> H");
    step(2);
    std::string typed = text.text();
    // At scale zero the sixty frames pass without any game time, so a typer that counted frames or
    // real time would add letters here.
    world.time().setScale(0.0f);
    step(60);
    EXPECT_EQ(text.text(), typed);
    world.time().setScale(1.0f);
    // All fifteen characters of the statement have to be out after roughly one second of unpaused
    // time.
    run(1.0);
    EXPECT_EQ(text.text(), ">> Happy birthday!");
}

TEST_F(TimedEffectsTest, AnEmptyTextTypesNothing) {
    Object& label = world.createObject("Label");
    auto& text = label.addComponent<Text>();
    text.setText("kept");
    Object& typer = detached("Typer");
    // Statement is left unset and there is no AudioSource beside the typer; neither may change the
    // label or log an error.
    typer.addComponent<game::T_Text>().MyText = &text;
    enter(typer);
    run(1.0);
    EXPECT_EQ(text.text(), "kept");
    EXPECT_EQ(logs.count(log::Level::Error), 0);
}

}  // namespace
}  // namespace fd::test
