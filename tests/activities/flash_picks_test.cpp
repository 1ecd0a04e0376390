// Pick-up spots: the pick button while the father stands there, the flash fading one step a
// frame, the next spot after it, and the dance that only the groceries' last pick opens.
#include <string>

#include "activities/FlashPicks.h"
#include "activities_fixture.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"

namespace fd::test {
namespace {

using game::FlashPicks;

// Builds one FlashPicks spot with its button, flash, next spot and dance buttons, and drives it
// both through physics and by direct calls. Each test calls shop first, because that creates the
// objects the fixture's pointers name. Moving the father in and out of the volume switches the
// button, while pressPick prepares the flash and calls pickAllItems. The frames stepped after that
// carry the fade, whose end hides the flash and shows the next spot.
constexpr vec3 kSpot{20.0f, 1.0f, 0.0f};
constexpr vec3 kAway{0.0f, 0.0f, -20.0f};

// The pointers stay null until shop has run; setup is a plain method and not SetUp because the
// level and the completing flag differ from test to test.
class Picks : public ActivityScene {
  protected:
    // A pick-up spot in `level`; `completing` makes it the one that ends the shopping.
    void shop(int level, bool completing = false) {
        playLevel(level);
        placeFather(kAway);
        Object& flashObject = inZone("Flash", false);
        flashObject.addComponent<CanvasGroup>();
        flash = &flashObject.addComponent<Image>();
        pickButton = &inZone("Pick Up", false);
        nextSpot = &inZone("Next Spot", false);
        gm->DanceBtns = &inZone("Dance Buttons", false);

        Object& o = volume("Pick Spot", kSpot);
        spot = &o.addComponent<FlashPicks>();
        spot->PickBtn = pickButton;
        spot->FlashImage = flash;
        spot->NextParticle = nextSpot;
        spot->ItemsStatus = completing;
        // The spot enters the scene only after its fields are filled in, so it never runs a frame
        // without its references.
        world.enterScene(o);
        step();
    }
    // What the pick button's own actions do before the step: the flash covers the screen.
    void pressPick(float flashAlpha = 1.0f) {
        flash->object().setActive(true);
        group().setAlpha(flashAlpha);
        spot->pickAllItems();
    }
    // Dereferences without a check, so it may be called only after shop has put the CanvasGroup on
    // the flash's object.
    CanvasGroup& group() { return *flash->object().getComponent<CanvasGroup>(); }
    bool buttonShown() const { return pickButton->activeSelf(); }

    FlashPicks* spot = nullptr;
    Image* flash = nullptr;
    Object* pickButton = nullptr;
    Object* nextSpot = nullptr;
};

TEST_F(Picks, TheButtonShowsOnlyWhileTheFatherStandsAtTheSpot) {
    shop(24);
    Object& stranger = taggedBody("Shopper", "OtherPlayers");
    // Placed at the centre of the volume, so that the tag and not the distance is what keeps the
    // button hidden.
    stranger.setPosition(kSpot);
    physicsSteps(3);
    EXPECT_FALSE(buttonShown()) << "only the player's body counts";

    // The spot's centre is one unit up, so this puts the father at ground height beneath it: (20,
    // 1, 0) becomes (20, 0, 0).
    placeFather(kSpot - vec3(0.0f, 1.0f, 0.0f));
    physicsSteps(3);
    EXPECT_TRUE(buttonShown());
    placeFather(kAway);
    physicsSteps(3);
    EXPECT_FALSE(buttonShown()) << "walking out before the pick hides it";
    placeFather(kSpot - vec3(0.0f, 1.0f, 0.0f));
    physicsSteps(3);
    EXPECT_TRUE(buttonShown()) << "and coming back shows it again";
}

TEST_F(Picks, APickFadesTheFlashAStepAFrameThenLightsTheNextSpot) {
    shop(24);
    placeFather(kSpot - vec3(0.0f, 1.0f, 0.0f));
    physicsSteps(3);
    // Taken while the spot still exists: the raw pointer cannot tell later whether the object was
    // destroyed, but this handle can.
    Ref<Object> picked = &spot->object();
    pressPick();
    EXPECT_FALSE(buttonShown());
    EXPECT_FALSE(spot->object().getComponent<Collider>()->enabled()) << "the spot stops reacting";

    EXPECT_FLOAT_EQ(group().alpha(), 1.0f);
    step();
    EXPECT_NEAR(group().alpha(), 0.97f, 1e-4f) << "the fade begins a frame after the pick";
    step();
    EXPECT_NEAR(group().alpha(), 0.94f, 1e-4f);
    int frames = 2;
    // The limit of 100 frames makes a fade that never ends fail the count below instead of hanging
    // the test.
    while (flash->object().activeSelf() && frames < 100) {
        EXPECT_FALSE(nextSpot->activeSelf()) << "frame " << frames;
        step();
        ++frames;
    }
    // Each step takes 0.03 off the alpha: 33 steps leave 0.01, the 34th uses up the rest, and the
    // 35th frame hides the flash and shows the next spot.
    EXPECT_EQ(frames, 35) << "34 steps down, one a frame, and the frame that ends it";
    EXPECT_TRUE(nextSpot->activeSelf());
    EXPECT_FALSE(gm->DanceBtns->activeSelf()) << "a spot that does not end the shopping";
    EXPECT_FALSE(picked) << "a spot is used once";
}

TEST_F(Picks, AClearFlashIsHiddenAFrameAfterThePickWithTheNextSpotShown) {
    shop(24);
    // With the alpha already at zero there is nothing to step down, so the first frame after the
    // pick is also the one that ends the fade.
    pressPick(0.0f);
    EXPECT_TRUE(flash->object().activeSelf());
    EXPECT_FALSE(nextSpot->activeSelf());
    step();
    EXPECT_FALSE(flash->object().activeSelf());
    EXPECT_TRUE(nextSpot->activeSelf());
}

TEST_F(Picks, WithoutAFlashImageThePickStillLeadsOn) {
    shop(38);
    spot->FlashImage = nullptr;
    // Called directly, since pressPick would switch on a flash object that the spot no longer
    // refers to.
    spot->pickAllItems();
    step(2);
    EXPECT_TRUE(nextSpot->activeSelf());
}

struct DanceCase {
    int level;
    bool completing;
    bool dance;
};

class PicksDance : public Picks, public ::testing::WithParamInterface<DanceCase> {};

// The rows separate the two conditions: level 4 without the completing flag and level 24 with it
// each miss one, and only level 4 with the flag opens the dance.
TEST_P(PicksDance, OnlyTheGroceriesLastPickOpensTheDance) {
    const DanceCase& c = GetParam();
    shop(c.level, c.completing);
    pressPick();
    EXPECT_EQ(gm->DanceBtns->activeSelf(), c.dance) << "at the press";
    // Long enough for the whole fade, as the next spot being shown confirms, so the dance buttons
    // are checked both at the press and after the sequence has ended.
    run(1.0);
    EXPECT_EQ(gm->DanceBtns->activeSelf(), c.dance);
    EXPECT_TRUE(nextSpot->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Spots, PicksDance,
                         ::testing::Values(DanceCase{4, true, true}, DanceCase{4, false, false},
                                           DanceCase{24, true, false}),
                         [](const ::testing::TestParamInfo<DanceCase>& info) {
                             // Gives names such as Level4LastPick and Level4EarlierPick. Names
                             // within a suite must be unique, so two rows with the same level and
                             // flag would clash.
                             return "Level" + std::to_string(info.param.level) +
                                    (info.param.completing ? "LastPick" : "EarlierPick");
                         });

}  // namespace
}  // namespace fd::test
