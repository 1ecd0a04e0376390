#include <gtest/gtest.h>

#include "anim_fixture.h"
#include "platform/anim/clip_player.h"

namespace fd::test {
namespace {

class Clips : public AnimFixture {
  protected:
    Clips() {
        assets.add<AnimatorController>("dog", controllerFrom(R"({"states": [
            {"name": "idle", "length": 2}, {"name": "walk", "length": 1},
            {"name": "run", "length": 0.5}, {"name": "die", "length": 1, "loop": false}]})"));
        load(R"({"components": [{"type": "ClipPlayer", "clips": "dog", "clip": "idle"}]})");
        dog = world.findByType<ClipPlayer>();
    }
    ClipPlayer* dog = nullptr;
};

TEST_F(Clips, CrossFadeBlendsFromTheOldClipToTheNew) {
    EXPECT_TRUE(dog->isPlaying("idle"));  // the scene's clip plays from the start
    dog->crossFade("run", 0.5f);
    EXPECT_TRUE(dog->isPlaying("run"));
    EXPECT_EQ(dog->weightOf("run"), 0.0f);
    // Asked every frame, even right after a call for another clip (the father's animation
    // resets to one clip and then asks for the one it wants): the fade runs on undisturbed.
    for (int i = 0; i < 15; ++i) {
        step();
        dog->crossFade("idle", 0.5f);
        dog->crossFade("run", 0.5f);
    }
    EXPECT_NEAR(dog->weightOf("run"), 0.5f, 1e-3f);
    EXPECT_NEAR(dog->weightOf("idle"), 0.5f, 1e-3f);

    // Turning back halfway fades on from where the weights are.
    dog->crossFade("idle", 1.0f);
    run(0.25);
    EXPECT_NEAR(dog->weightOf("idle"), 0.75f, 1e-3f);
    EXPECT_NEAR(dog->weightOf("run"), 0.25f, 1e-3f);
    run(0.3);
    EXPECT_TRUE(dog->isPlaying("idle"));
    EXPECT_FALSE(dog->isPlaying("run"));
    EXPECT_EQ(dog->weightOf("idle"), 1.0f);
}

TEST_F(Clips, PlaySwitchesAtOnceAndAClipThatDoesNotLoopStops) {
    dog->play("walk");
    EXPECT_FALSE(dog->isPlaying("idle"));
    dog->setSpeed("walk", 2.0f);
    run(0.25);
    EXPECT_NEAR(dog->layers().at(0).time, 0.5f, 1e-3f);

    dog->play("die");
    run(0.9);
    EXPECT_TRUE(dog->isPlaying("die"));
    run(0.2);
    EXPECT_FALSE(dog->isPlaying());
}

TEST_F(Clips, TimeScaleZeroHoldsTheFade) {
    dog->crossFade("walk", 1.0f);
    run(0.5);
    world.time().setScale(0.0f);
    run(1.0);
    EXPECT_NEAR(dog->weightOf("walk"), 0.5f, 1e-3f);
}

TEST_F(Clips, UnknownClipsAreLoggedOnceAndIgnored) {
    for (int i = 0; i < 3; ++i)
        dog->crossFade("fly", 0.2f);
    EXPECT_TRUE(dog->isPlaying("idle"));
    EXPECT_EQ(logs.count(log::Level::Error), 1);
}

}  // namespace
}  // namespace fd::test
