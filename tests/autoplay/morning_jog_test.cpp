// Level 17 from the shipped scene: the bot runs the jog with a finger on the run button, as a
// player would, and the level is still won.
#include <gtest/gtest.h>

#include <sstream>

#include "app/autoplay/autoplay_runner.h"
#include "characters/PlayerInputControllerC.h"
#include "level/GameManager.h"
#include "platform/core/world.h"
#include "support/game_fixture.h"

namespace fd::test {
namespace {

TEST_F(GameFixture, TheMorningJogIsRunWithTheRunButtonHeld) {
    std::ostringstream out;
    AutoplaySession session(engine, {17}, out);
    int framesRunning = 0;
    while (session.beforeFrame()) {
        engine.frame(kFrame);
        auto* gm = engine.world().findByType<game::GameManager>();
        Object* father = gm ? gm->Player.get() : nullptr;
        if (!father || gm->Level != 17) continue;
        auto* input = father->getComponent<game::PlayerInputControllerC>();
        if (input && input->sprint) ++framesRunning;
    }
    ASSERT_EQ(session.results().size(), 1u);
    EXPECT_TRUE(session.results()[0].won) << out.str();
    // The path is about 70 long: at sprint speed 12 that is some six seconds of running.
    EXPECT_GT(framesRunning * kFrame, 3.0) << out.str();
}

}  // namespace
}  // namespace fd::test
