// The family dance: buttons one at a time, five moves of four seconds, and how it ends.
#include "activities/DoTheDance.h"
#include "activities_fixture.h"
#include "characters/walk.h"

namespace fd::test {
namespace {

using game::DoTheDance;

// Builds a dance around the father and presses its buttons by calling Dance() directly. The level
// number matters, because the dance ends differently in level 17 than in level 4.
class Dance : public ActivityScene {
  protected:
    // A dance in `level` with the children dancing beside the father, or nobody else.
    void dance(int level, bool withChildren) {
        playLevel(level);
        // Created inactive and activated only when the moves, buttons and dancers are all in
        // place, so that the dance begins with full lists. Its clock starts with the step() at the
        // end.
        Object& o = inZone("Dance", false);
        dancer = &o.addComponent<DoTheDance>();
        dancer->Player = father;
        for (int i = 1; i <= 5; ++i) {
            // Moves and buttons are paired by position: the button at index 0 starts Dance1, the
            // one at index 4 Dance5.
            dancer->Anims.push_back("Dance" + std::to_string(i));
            buttons.push_back(&inZone("Dance Button " + std::to_string(i), false));
            dancer->DanceButtons.push_back(buttons.back());
        }
        if (withChildren) {
            for (Object* child : {gm->Son.get(), gm->Daughter.get()}) {
                animatorOn(*child);
                dancer->OtherPlayers.push_back(child);
            }
        }
        next = &inZone("Next Step", false);
        dancer->Next = next;
        o.setActive(true);
        step();
    }
    // Presses the five buttons as each shows.
    void danceAllMoves() {
        // Call this straight after dance(), as the first wait of two seconds is measured from
        // there. Each later button shows four seconds after the press before it. It returns at the
        // fifth press, so the last move still has its four seconds to run.
        for (int move = 0; move < 5; ++move) {
            double waited = secondsUntil([&] { return buttons[move]->activeSelf(); });
            EXPECT_NEAR(waited, move == 0 ? 2.0 : 4.0, 0.1) << "move " << move;
            dancer->Dance();
            EXPECT_FALSE(buttons[move]->activeSelf());
        }
    }
    std::string state(Object* o) const { return o->getComponent<Animator>()->currentState(); }

    DoTheDance* dancer = nullptr;
    std::vector<Object*> buttons;
    Object* next = nullptr;
};

TEST_F(Dance, TheFirstButtonShowsTwoSecondsAfterTheDanceBegins) {
    dance(4, true);
    run(1.9);
    EXPECT_FALSE(buttons[0]->activeSelf());
    run(0.15);
    EXPECT_TRUE(buttons[0]->activeSelf());
}

// The family may still be walking to the dance when it begins: the first move waits for them,
// but not for ever.
TEST_F(Dance, TheFirstButtonWaitsForADancerStillOnTheWay) {
    dance(17, true);
    Object& son = *gm->Son;
    Object& place = inZone("Son's Place");
    place.setPosition(son.position() + vec3(30.0f, 0.0f, 0.0f));
    // Sent off after the dance has begun but before the first button is due. Four seconds is twice
    // the usual wait, so only the son can be holding the button back.
    game::sendWalking(son, &place, *dancer);
    run(4.0);
    EXPECT_FALSE(buttons[0]->activeSelf()) << "the son is still on his way";
    // Moving the place to the son makes him arrive at once. The usual two seconds are long past,
    // so the button follows almost immediately.
    place.setPosition(son.position());
    EXPECT_LT(secondsUntil([&] { return buttons[0]->activeSelf(); }), 0.2);
}

TEST_F(Dance, ADancerHeldUpOnTheWayDoesNotKeepTheDanceFromStarting) {
    dance(17, true);
    Object& place = inZone("Far Away");
    // Too far to reach in the time, so the button can show only because the dance gives up waiting
    // at kLatestFirstButton.
    place.setPosition(gm->Son->position() + vec3(0.0f, 0.0f, 1000.0f));
    game::sendWalking(*gm->Son, &place, *dancer);
    EXPECT_NEAR(secondsUntil([&] { return buttons[0]->activeSelf(); }),
                DoTheDance::kLatestFirstButton, 0.2);
}

// Arrived facing the way they walked, the dancers turn to the father to dance with him.
TEST_F(Dance, TheDancersTurnToFaceTheFather) {
    dance(17, true);
    Object& son = *gm->Son;
    // The direction from the father to the son turns the son's back squarely on him, so he has a
    // full half turn to make.
    son.setRotation(lookRotation(glm::normalize(son.position() - father->position())));
    run(2.05);
    ASSERT_TRUE(buttons[0]->activeSelf());
    run(1.0);
    vec3 toFather = father->position() - son.position();
    // Height is left out, so that a difference in level between the two does not count as an
    // angle.
    toFather.y = 0.0f;
    EXPECT_LT(angleBetween(son.forward(), toFather), 2.0f);
}

TEST_F(Dance, EachPressDancesTheNextMoveTogether) {
    dance(4, true);
    run(2.05);
    // The controls are switched on first, so that finding them hidden after the press is the work
    // of Dance().
    gm->CharacterControlsOn();
    dancer->Dance();
    EXPECT_FALSE(gm->CharacterGUI[0]->activeSelf());
    for (Object* o : {father, gm->Son.get(), gm->Daughter.get()})
        EXPECT_EQ(state(o), "Dance1") << o->name();
    run(3.9);
    EXPECT_FALSE(buttons[1]->activeSelf()) << "no button during a move";
    run(0.15);
    EXPECT_TRUE(buttons[1]->activeSelf());
    dancer->Dance();
    EXPECT_EQ(state(gm->Daughter.get()), "Dance2");
}

TEST_F(Dance, TheMorningJogEndsOnTheDanceWithTheDancersInTheirLastMove) {
    dance(17, true);
    danceAllMoves();
    // The fifth move runs its full four seconds before the level is won: not yet at 3.9, won by
    // 4.05.
    run(3.9);
    EXPECT_FALSE(successStarted());
    run(0.15);
    EXPECT_TRUE(successStarted());
    EXPECT_EQ(state(father), "Dance5");
    EXPECT_EQ(state(gm->Son.get()), "Dance5");
    // In this level winning takes the place of the next step, and the dancers are left in Dance5
    // instead of going to rest.
    EXPECT_FALSE(next->activeSelf());
}

TEST_F(Dance, ElsewhereTheDancersRestAndTheLevelGoesOn) {
    dance(4, true);
    danceAllMoves();
    run(4.05);
    EXPECT_FALSE(successStarted());
    EXPECT_TRUE(next->activeSelf());
    EXPECT_TRUE(gm->CharacterGUI[0]->activeSelf()) << "the controls come back";
    // The father and the children rest in different states, so a change to one idle name does not
    // cover the other.
    EXPECT_EQ(state(father), "Idle");
    EXPECT_EQ(state(gm->Son.get()), "Idle_Neutral_1");
}

TEST_F(Dance, WithNoOtherDancersTheFatherDancesAlone) {
    // With OtherPlayers empty there is nobody to wait for or turn, and the buttons must still keep
    // the same times.
    dance(4, false);
    danceAllMoves();
    EXPECT_EQ(state(father), "Dance5");
    run(4.05);
    EXPECT_TRUE(next->activeSelf());
    EXPECT_EQ(state(father), "Idle");
}

}  // namespace
}  // namespace fd::test
