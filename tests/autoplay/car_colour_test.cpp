// The colour the player keeps for the car in the garage level is stored, and every later level
// loads with the car in that paint; the levels before the new paint keep the car's own.
#include <gtest/gtest.h>

#include <sstream>

#include "app/autoplay/autoplay_runner.h"
#include "level/GameManager.h"
#include "platform/prefs/prefs.h"
#include "platform/render/mesh_renderer.h"
#include "support/game_fixture.h"

namespace fd::test {
namespace {

class CarColourCarriesOn : public GameFixture {
  protected:
    // The car's paint as the level shows it just after the gameplay scene has loaded.
    std::string paintInLevel(int level) {
        world.service<Prefs>().setInt("Level", level);
        EXPECT_TRUE(engine.scenes().loadNow("Gameplay").ok);
        step(2);
        auto* gm = world.findByType<game::GameManager>();
        if (!gm || !gm->Car) return "no car";
        return gm->Car->getComponent<MeshRenderer>()->sharedMaterial()->name;
    }
};

TEST_F(CarColourCarriesOn, ThePaintKeptInTheGarageIsOnTheCarLater) {
    std::ostringstream out;
    AutoplaySession session(engine, {18}, out);  // the bot keeps blue
    while (session.beforeFrame())
        engine.frame(kFrame);
    ASSERT_TRUE(session.allWon()) << out.str();
    EXPECT_EQ(world.service<Prefs>().getInt("color"), 1);

    EXPECT_EQ(paintInLevel(17), "car_paint_red");
    for (int later : {19, 27, 28, 36})
        EXPECT_EQ(paintInLevel(later), "car_paint_blue") << "level " << later;
}

}  // namespace
}  // namespace fd::test
