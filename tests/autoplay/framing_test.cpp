// The bot plays each built level from the shipped scenes while the framing check watches every
// frame: the held conversation views show the faces of the people talking, the follow camera
// keeps the father in sight, and the success view films the level's end before and behind the
// success panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "app/autoplay/autoplay_runner.h"
#include "autoplay/camera_framing.h"
#include "common/levels.h"
#include "level/GameManager.h"
#include "level/Success.h"
#include "platform/physics/box_collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/rect_transform.h"
#include "support/game_fixture.h"

namespace fd::test {
namespace {

// The levels held to the framing check. When you land a level, add its number here (one line,
// with a word on what it shows); the bot must win it (see src/app/autoplay/level_plan.cpp).
const int kFramedLevels[] = {
    0,   // the opening flights, breakfast talk in the kitchen, waking the son
    1,   // waking the daughter; the children walk to the bathroom
    2,   // breakfast: the trays to the table, the talk, the seats
    3,   // the daughter's question in the living room
    4,   // the walk to the supermarket, the picks and the dance, the walk home
    5,   // tidying up: the talk in the living room, the jobs in hall and kitchen
    6,   // the fruit lesson at the kitchen table
    7,   // the family dance in the living room, then the sofa
    8,   // the walk to the court and the throws at the south hoop
    9,   // the walk to the pitch and the passes in the side view
    10,  // the change spots in the house
    11,  // out to the car, the school run with a chat on the way, goodbye at the gate
    12,  // the talk by the playhouse and the chase round the playhouse and the hedge
    13,  // the dust balls and the cleaning spots in the house
    14,  // calling the children for their bath, hints on the way
    15,  // the homework talk in the kitchen and the chat at the study desk
    16,  // the gym's three stations and the station camera
    17,  // the jog along the park path and the dance at the meeting point
    18,  // the garage shutter, the paint on the shelf, the car at the kerb
    19,  // the drive to the park and the walk to the picnic blanket
    20,  // the race on the park lawn round the two round hedges
    21,  // the drive to school and home again, a chat on the way
    23,  // the call to the sofa, the TV's film menu and the sofa
    24,  // the weekly shop's picks, back to the car and the drive home round the loop
    22,  // the dog's round of the park
    25,  // the rainy-day toys in the living room
    26,  // the talk about the sofa and the shop at the study desk
    27,  // the wardrobe, the goodbyes on the front lawn, the drive to the office
    28,  // the drive home and the welcome in the living room
    29,  // the throws at the north hoop with the son watching
    30,  // the drive to school, the talk at the gate in its own view
    31,  // the jobs in the garden
    32,  // the park pick-up, the long way round, the ice-cream counter
    33,  // the birthday party in the living room
    34,  // the rematch at the pitch's west end
    35,  // the bedtime story on the children's beds
    36,  // the station, the grandparents at its entrance, the long way home
    37,  // the crane over the snow, the chase round the two giant snowballs
    38,  // over the crossing, the presents on three shelves, paying at the checkout
    39,  // the Christmas dance by the tree and the presents
};

class Framing : public GameFixture {
  protected:
    // The bot plays the level up to its success panel while `framing` watches.
    bool win(int level, CameraFraming& framing) {
        AutoplaySession session(engine, {level}, out);
        while (session.beforeFrame()) {
            engine.frame(kFrame);
            framing.afterFrame();
        }
        return session.results().size() == 1 && session.results()[0].won;
    }
    // The bot is done when the panel shows; the view goes on behind it until the success
    // sequence stops time.
    void watchBehindThePanel(CameraFraming& framing) {
        for (double waited = 0.0; waited < kPanelSeconds && world.time().scale() > 0.0f;
             waited += kFrame) {
            engine.frame(kFrame);
            framing.afterFrame();
        }
    }
    static constexpr double kPanelSeconds = 6.0;
    std::ostringstream out;
};

// The check itself: behind the panel of a level whose success view films the father, a drawn
// block riding on the camera puts it inside scenery, and a panel grown over the whole screen
// hides him; both are reported. The same block while it is not drawn hides nothing.
TEST_F(Framing, ReportsASuccessViewFromInsideSceneryAndTheFatherUnderThePanel) {
    for (bool blockDrawn : {true, false}) {
        SCOPED_TRACE(blockDrawn ? "drawn block" : "block not drawn");
        const int level = 13;
        CameraFraming framing(engine);
        ASSERT_TRUE(win(level, framing)) << out.str();
        auto* gm = world.findByType<game::GameManager>();
        ASSERT_EQ(world.findByType<game::Success>()->Target.get(), gm->Father.get());
        Object& block = world.createObject("Block", gm->SuccessCam.get());
        block.addComponent<BoxCollider>();
        block.addComponent<MeshRenderer>().setEnabled(blockDrawn);
        gm->Win->getComponent<RectTransform>()->setSizeDelta(vec2(4000.0f));
        watchBehindThePanel(framing);
        std::vector<std::string> faults = framing.faults();
        auto reported = [&](const std::string& what) {
            return std::any_of(faults.begin(), faults.end(), [&](const std::string& f) {
                return f.find(what) != std::string::npos;
            });
        };
        EXPECT_EQ(reported("success view: its target was not seen"), blockDrawn);
        EXPECT_TRUE(reported("success view: the father was out of the picture or under the panel"));
    }
}

class FramingTest : public Framing, public ::testing::WithParamInterface<int> {};

TEST_P(FramingTest, CamerasShowTheFatherAndWhoeverTalks) {
    CameraFraming framing(engine);
    ASSERT_TRUE(win(GetParam(), framing)) << out.str();
    watchBehindThePanel(framing);
    EXPECT_GT(framing.playFrames(), 0) << "the follow camera was never watched";
    // The dance and the party end over the view the level is watched from.
    if (GetParam() != game::kDanceNightLevel && GetParam() != game::kBirthdayLevel) {
        EXPECT_GT(framing.successFrames(), 0) << "the success view was never watched";
    }
    // The dance and the party end over views that show the family.
    if (GetParam() == game::kDanceNightLevel || GetParam() == game::kBirthdayLevel) {
        EXPECT_EQ(framing.familyAtTheEnd(), "");
    }
    for (const std::string& fault : framing.faults())
        ADD_FAILURE() << fault;
}

INSTANTIATE_TEST_SUITE_P(BuiltLevels, FramingTest, ::testing::ValuesIn(kFramedLevels),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace fd::test
