// The school run's stops: the car braked at a pick-up stop while the children get in behind a
// fade; the drop-off that lets them out one after the other and sends them walking; the chat
// spot on the way; and none of them reacting to anything but the player's body.
#include "activities/school_run.h"
#include "activities/DropSchool.h"
#include "activities/PickKids.h"
#include "activities/PickMe.h"
#include "activities_fixture.h"
#include "characters/NavMeshTest.h"
#include "characters/walk.h"
#include "dialogue/ChatBox.h"
#include "platform/nav/nav_agent.h"

namespace fd::test {
namespace {

using game::DropSchool;
using game::PickKids;
using game::PickMe;

// Moves a car tagged as the player into trigger volumes and checks what each stop does to the car,
// the children and the objects it enables. SetUp puts the car into its driving state; pickUpStop
// and dropOffStop build a stop, and driveCarIn sets the car on it. The tests then advance
// simulated time to either side of each expected change. Stops that finish are destroyed, so their
// fate is read through Ref handles taken before the car enters. The drop-off table reuses the same
// car and children, and therefore resets them for each row.
constexpr vec3 kStop{0.0f, 1.0f, 10.0f};
constexpr vec3 kSonOut{2.0f, 0.0f, 12.0f};
constexpr vec3 kDaughterOut{2.0f, 0.0f, 13.0f};
// Half a physics step either side of a moment.
constexpr double kSlack = 0.03;

class SchoolRun : public ActivityScene {
  protected:
    void SetUp() override {
        playLevel(11);
        car->setTag("Player");  // boarded: the car carries the player's tag
        // The car drives: rolling, its controls on screen.
        car->getComponent<Rigidbody>()->setDrag(game::kRollingDrag);
        gm->DrivingCanvas->setEnabled(true);
    }

    // Drag is how the tests tell braking from rolling: kStopDrag while a stop holds the car,
    // kRollingDrag otherwise.
    float carDrag() const { return car->getComponent<Rigidbody>()->drag(); }
    // Both the walking component and the nav agent have to be enabled; one alone does not count.
    // The child must own both, since the lookups are dereferenced unchecked.
    bool walking(const Object& child) const {
        return child.getComponent<game::NavMeshTest>()->enabled() &&
               child.getComponent<NavAgent>()->enabled();
    }
    // Null for a child that stands still and also for one that walks without a destination, so a
    // non-null result proves both things at once.
    Object* walkingTo(const Object& child) const {
        return walking(child) ? child.getComponent<game::NavMeshTest>()->Destination.get()
                              : nullptr;
    }
    static bool at(const Object& o, vec3 p) { return glm::distance(o.position(), p) < 0.01f; }

    // The car driven into the stop at `kStop`, stepped until the stop has reacted.
    void driveCarIn() {
        // The stop's centre is one unit up; subtracting it puts the car at ground height, (0, 0,
        // 10).
        car->setPosition(kStop - vec3(0.0f, 1.0f, 0.0f));
        physicsSteps(2);
    }

    PickKids& pickUpStop() {
        Object& o = volume("Pick-up Stop", kStop, vec3(4.0f));
        PickKids& stop = o.addComponent<PickKids>();
        stop.Next = &inZone("Next Step", false);
        stop.addedText = &inZone("Added Text", false);
        world.enterScene(o);
        step();
        return stop;
    }

    // The Out flags say who leaves the car. The Goes flags say who is given a destination, and a
    // child without one gets out but stays standing.
    struct DropOff {
        bool sonOut;
        bool daughterOut;
        bool sonGoes;
        bool daughterGoes;
    };
    DropSchool& dropOffStop(const DropOff& d) {
        Object& o = volume("Drop-off Stop", kStop, vec3(4.0f));
        DropSchool& stop = o.addComponent<DropSchool>();
        stop.SonOut = d.sonOut;
        stop.DaughterOut = d.daughterOut;
        stop.SonPositionOut = &inZone("Son Out");
        stop.SonPositionOut->setPosition(kSonOut);
        stop.DaghterPositionOut = &inZone("Daughter Out");
        stop.DaghterPositionOut->setPosition(kDaughterOut);
        // Without the flag the destination stays null, which is how the stop learns that this
        // child does not walk.
        if (d.sonGoes) stop.DestinationSon = &inZone("Classroom");
        if (d.daughterGoes) stop.DestinationDaughter = &inZone("Schoolyard");
        // Starts hidden, so its appearance marks the moment the stop applies its enable list.
        stop.enableObjects = {&inZone("Next Goal", false)};
        world.enterScene(o);
        step();
        return stop;
    }
};

TEST_F(SchoolRun, APickUpBrakesTheCarThenTheChildrenGetInBehindTheFade) {
    PickKids& stop = pickUpStop();
    // The stop removes itself at the end: what it shows is read off these.
    Ref<Object> stopObject(stop.object());
    Ref<Object> next = stop.Next;
    Ref<Object> addedText = stop.addedText;
    driveCarIn();
    EXPECT_FLOAT_EQ(carDrag(), game::kStopDrag);
    EXPECT_FALSE(gm->DrivingCanvas->enabled()) << "no driving while the car stands";
    EXPECT_FALSE(stop.object().getComponent<BoxCollider>()->enabled()) << "the stop works once";

    // With a halt of two seconds the checks fall at 1.97 s and 2.03 s for the start of the fade,
    // then at 2.97 s and 3.03 s for the moment the screen is covered.
    run(PickKids::kHaltSeconds - kSlack);
    EXPECT_FALSE(shown(gm->f_Image->object()));
    EXPECT_TRUE(shown(gm->Son));
    run(2 * kSlack);
    EXPECT_TRUE(shown(gm->f_Image->object())) << "the fade starts after two seconds";

    run(1.0 - 2 * kSlack);
    EXPECT_TRUE(shown(gm->Son)) << "the children get in only under the covered screen";
    EXPECT_FALSE(shown(next));
    run(2 * kSlack);
    // Everything from here on changes within the same 0.06 s: the children vanish, the car rolls
    // again, the next step appears and the stop is gone.
    EXPECT_FALSE(shown(gm->Son));
    EXPECT_FALSE(shown(gm->Daughter));
    EXPECT_FLOAT_EQ(carDrag(), game::kRollingDrag);
    EXPECT_TRUE(gm->DrivingCanvas->enabled());
    EXPECT_TRUE(shown(next));
    EXPECT_TRUE(shown(addedText));
    EXPECT_FALSE(stopObject);
}

TEST_F(SchoolRun, ADropOffLetsTheChildrenOutOneAfterTheOther) {
    struct Case {
        const char* name;
        bool sonOut, daughterOut, sonGoes, daughterGoes;
        double sonWalksAt;       // 0: does not walk
        double daughterWalksAt;  // 0: does not walk
        double doneAt;           // the enable list applied and the stop gone
    };
    // The stop acts one second after the car arrives, and each child who walks adds a second, so
    // doneAt is 1 plus the number of walkers: two walkers give 3, one gives 2, none gives 1. When
    // both walk, the son leaves at 2 and the daughter at 3.
    const Case cases[] = {
        {"both out, both with a destination", true, true, true, true, 2.0, 3.0, 3.0},
        {"the son without a destination", true, true, false, true, 0.0, 2.0, 2.0},
        {"the daughter without a destination", true, true, true, false, 2.0, 0.0, 2.0},
        {"only the son", true, false, true, true, 2.0, 0.0, 2.0},
        {"nobody gets out", false, false, true, true, 0.0, 0.0, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Object& son = *gm->Son;
        Object& daughter = *gm->Daughter;
        // Puts every row into the same starting state. The positions matter too: a child still
        // standing at its exit from the row before would pass the position check without having
        // been moved.
        son.setActive(false);  // in the car
        daughter.setActive(false);
        son.setPosition({-5.0f, 0.0f, 0.0f});
        daughter.setPosition({-6.0f, 0.0f, 0.0f});
        car->getComponent<Rigidbody>()->setDrag(game::kRollingDrag);
        DropSchool& stop = dropOffStop({c.sonOut, c.daughterOut, c.sonGoes, c.daughterGoes});
        Ref<Object> stopObject(stop.object());
        Ref<Object> next = stop.enableObjects[0];
        Ref<Object> classroom = stop.DestinationSon;
        Ref<Object> schoolyard = stop.DestinationDaughter;
        // Read before the car moves, so that the physics steps inside driveCarIn count towards the
        // times in the table.
        double entered = world.time().now();
        driveCarIn();
        EXPECT_FLOAT_EQ(carDrag(), game::kStopDrag);
        EXPECT_EQ(stop.temp.get(), car);
        EXPECT_TRUE(gm->DrivingCanvas->enabled()) << "a drop-off leaves the driving controls";

        // Runs up to a moment counted from the entry and not by a fixed amount, so that overshoot
        // in one wait is not added to the next. The moments have to be asked for in rising order.
        auto until = [&](double t) { run(t - (world.time().now() - entered)); };
        until(1.0 - kSlack);
        EXPECT_FLOAT_EQ(carDrag(), game::kStopDrag);
        EXPECT_FALSE(shown(son));
        until(1.0 + kSlack);
        EXPECT_FLOAT_EQ(carDrag(), game::kRollingDrag) << "braked for the first second only";
        EXPECT_EQ(shown(son), c.sonOut);
        EXPECT_EQ(at(son, kSonOut), c.sonOut) << "put beside the car, or left in it";
        // In the first row the son walks, so at 1.03 s she is still hidden; in the second he has
        // no destination, so she is already out beside him.
        EXPECT_EQ(shown(daughter), c.daughterOut && (!c.sonOut || !c.sonGoes))
            << "the daughter gets out at once only when the son does not walk first";

        // Samples at 1.03, 1.53, 2.03 s and so on, ending just after doneAt. The offset keeps each
        // sample off the whole seconds at which things change, so plain comparisons with the table
        // are enough.
        for (double t = 1.0 + kSlack; t < c.doneAt + 0.5; t += 0.5) {
            until(t);
            EXPECT_EQ(walkingTo(son) != nullptr, c.sonWalksAt > 0 && t > c.sonWalksAt)
                << "son at " << t << " s";
            EXPECT_EQ(walkingTo(daughter) != nullptr,
                      c.daughterWalksAt > 0 && t > c.daughterWalksAt)
                << "daughter at " << t << " s";
            EXPECT_EQ(shown(next), t > c.doneAt) << "enable list at " << t << " s";
            EXPECT_EQ(bool(stopObject), t < c.doneAt) << "stop at " << t << " s";
        }
        EXPECT_EQ(shown(daughter), c.daughterOut);
        if (c.sonWalksAt > 0) {
            EXPECT_EQ(walkingTo(son), classroom.get());
        }
        if (c.daughterWalksAt > 0) {
            EXPECT_EQ(walkingTo(daughter), schoolyard.get());
        } else {
            // The position is checked only for a daughter who does not walk, as a walking one has
            // already left the spot. In the row where nobody gets out, both sides are false.
            EXPECT_EQ(at(daughter, kDaughterOut), c.daughterOut) << "she stands where she got out";
        }
        // Without this the next row would begin with a child still walking, and its first samples
        // expect no destination yet.
        game::stopWalking(son);
        game::stopWalking(daughter);
        step();
    }
}

TEST_F(SchoolRun, TheChatSpotOpensTheNextLineOfTheLevelsConversationOnce) {
    auto& chat = gm->object().addComponent<game::ChatBox>();
    chat.DialogBox = gm->DialogBox;
    chat.NextBtn = gm->NextBtn;
    chat.D_OffBtn = gm->D_OffBtn;
    chat.Dialogtext = gm->Dialogtext;
    chat.DialogPhoto = gm->DialogPhoto;
    // The list is indexed by level number, so it needs one entry more than the level: 12 entries
    // for level 11.
    chat.Lvl_Num.resize(gm->Level + 1);
    game::ChatBox::LevelTalk talk;
    // The spot is expected to open the second entry. The third is there to expose a repeated
    // trigger, which would move the text on to it.
    for (const char* text : {"never shown", "Are we nearly there?", "Nearly!"}) {
        game::Dialogues line;
        line.chat = text;
        line.img = std::make_shared<Sprite>();
        talk.chatNum.push_back(line);
    }
    chat.Lvl_Num[gm->Level].talk = {talk};
    step();

    Object& o = volume("Chat Spot", kStop);
    o.addComponent<PickMe>().GM = gm;
    world.enterScene(o);
    step();
    Ref<Object> spot(o);
    driveCarIn();
    EXPECT_TRUE(shown(gm->DialogBox));
    EXPECT_EQ(gm->Dialogtext->text(), "Are we nearly there?") << "one line, not one per collider";
    EXPECT_FALSE(spot);
}

TEST_F(SchoolRun, ABodyWithoutThePlayersTagChangesNothingAtAnyStop) {
    PickKids& pickUp = pickUpStop();
    Ref<Object> pickUpObject(pickUp.object());
    Object& o = volume("Chat Spot", kStop);
    o.addComponent<PickMe>().GM = gm;
    world.enterScene(o);
    step();
    Ref<Object> chatSpot(o);
    // All three stops share one place, so a single drive puts the car into each of them at once.
    DropSchool& dropOff = dropOffStop({true, true, true, true});
    Ref<Object> dropOffObject(dropOff.object());

    // Only the tag differs from the tests in which these stops react, so the tag alone must
    // account for the lack of any reaction.
    car->setTag("Untagged");
    driveCarIn();
    // Outlasts the longest sequences, about three seconds for a pick-up and for a drop-off with
    // two walkers, so a late reaction would be seen as well.
    run(4.0);
    EXPECT_FLOAT_EQ(carDrag(), game::kRollingDrag);
    EXPECT_TRUE(gm->DrivingCanvas->enabled());
    EXPECT_FALSE(shown(gm->f_Image->object()));
    EXPECT_TRUE(shown(gm->Son)) << "nobody got in";
    EXPECT_FALSE(walking(*gm->Son)) << "nobody got out";
    EXPECT_FALSE(shown(gm->DialogBox));
    EXPECT_FALSE(dropOff.temp.get());
    EXPECT_TRUE(pickUpObject && chatSpot && dropOffObject);
    // A stop that reacts disables its collider at once, so an enabled one shows that the pick-up
    // was not even begun.
    EXPECT_TRUE(pickUp.object().getComponent<BoxCollider>()->enabled());
}

}  // namespace
}  // namespace fd::test
