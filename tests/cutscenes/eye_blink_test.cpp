// The eye blink: eyelids close, a caption on the closed view, eyelids open, then the overlay
// goes; paused time freezes it; each request plays a blink.
#include "cutscenes/EyeCutScene.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/game_fixture.h"

namespace fd::test {
namespace {

using game::EyeCutScene;

class EyeBlinkTest : public GameFixture {
  protected:
    EyeBlinkTest() {
        overlay = &detached("EyeCutScene");
        overlay->setActive(false);
        lid0 = &detached("Lid0", overlay).addComponent<Image>();
        lid1 = &detached("Lid1", overlay).addComponent<Image>();
        caption = &detached("Caption", overlay).addComponent<Text>();
        blink = &overlay->addComponent<EyeCutScene>();
        blink->Fill_Images = {lid0, lid1};
        blink->SceneText = caption;
        enter(*overlay);
    }
    // What the caller (the game manager) does to ask for a blink.
    void request(std::string statement, float seconds) {
        overlay->setActive(true);
        blink->Statement = std::move(statement);
        blink->TextTime = seconds;
    }

    Object* overlay = nullptr;
    Image* lid0 = nullptr;
    Image* lid1 = nullptr;
    Text* caption = nullptr;
    EyeCutScene* blink = nullptr;
};

TEST_F(EyeBlinkTest, FollowsItsTimeline) {
    request("Getting Ready for Work...", 2.0f);
    EXPECT_FLOAT_EQ(lid0->fillAmount(), 0.0f);
    EXPECT_FALSE(caption->object().activeSelf());
    run(1.0);
    EXPECT_NEAR(lid0->fillAmount(), 0.6f, 0.02f);
    EXPECT_FLOAT_EQ(lid1->fillAmount(), lid0->fillAmount());
    run(0.75);  // closed at about 1.67 s
    EXPECT_FLOAT_EQ(lid0->fillAmount(), 1.0f);
    EXPECT_FALSE(caption->object().activeSelf());
    run(1.0);  // 2.75 s: the caption after a second of closed view
    EXPECT_TRUE(caption->object().activeSelf());
    EXPECT_EQ(caption->text(), "Getting Ready for Work...");
    run(2.0);  // 4.75 s: caption gone, still closed
    EXPECT_FALSE(caption->object().activeSelf());
    EXPECT_FLOAT_EQ(lid0->fillAmount(), 1.0f);
    run(1.5);  // 6.25 s: opening
    EXPECT_GT(lid0->fillAmount(), 0.0f);
    EXPECT_LT(lid0->fillAmount(), 1.0f);
    EXPECT_TRUE(overlay->activeSelf());
    run(1.2);  // 7.45 s: done
    EXPECT_FLOAT_EQ(lid0->fillAmount(), 0.0f);
    EXPECT_FALSE(overlay->activeSelf());
}

TEST_F(EyeBlinkTest, PausedTimeFreezesTheBlink) {
    request("Its Christmas Time", 4.0f);
    run(0.5);
    float fill = lid0->fillAmount();
    world.time().setScale(0.0f);
    run(10.0);
    EXPECT_FLOAT_EQ(lid0->fillAmount(), fill);
    world.time().setScale(1.0f);
    run(1.5);
    EXPECT_FLOAT_EQ(lid0->fillAmount(), 1.0f);
    run(1.0);
    EXPECT_TRUE(caption->object().activeSelf());
}

TEST_F(EyeBlinkTest, ACaptionTimeOfZeroShowsTheCaptionForOneFrame) {
    request("Now", 0.0f);
    int framesShown = 0;
    for (int i = 0; i < 6 * 60; ++i) {
        step();
        if (caption->object().activeSelf()) ++framesShown;
    }
    EXPECT_EQ(framesShown, 1);
}

// The overlay used to stay active and invisible after a second request; now each request in
// the same scene plays its own blink.
TEST_F(EyeBlinkTest, ASecondRequestInTheSameScenePlaysASecondBlink) {
    request("First", 2.0f);
    run(7.5);
    ASSERT_FALSE(overlay->activeSelf());

    request("Second", 1.0f);
    run(1.8);
    EXPECT_FLOAT_EQ(lid0->fillAmount(), 1.0f);
    run(1.1);
    EXPECT_EQ(caption->text(), "Second");
    EXPECT_TRUE(caption->object().activeSelf());
    run(4.0);
    EXPECT_FALSE(overlay->activeSelf());
}

TEST_F(EyeBlinkTest, MissingEyelidsAreReportedAndTheOverlayStillEnds) {
    blink->Fill_Images = {lid0};
    request("Short list", 0.5f);
    run(8.0);
    EXPECT_TRUE(logs.contains(log::Level::Error, "Fill_Images"));
    EXPECT_FALSE(overlay->activeSelf());
}

}  // namespace
}  // namespace fd::test
