// Where a goal's beacon stands on screen, or which way its edge arrow points, for a camera at
// the origin looking along -z on a 1280 x 720 screen.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/goal_beacons.h"

namespace fd::test {
namespace {

class Beacons : public ::testing::Test {
  protected:
    BeaconPlacement at(vec3 place) {
        const Rect arrows{screen.min + kMargin, screen.max - kMargin};
        return placeBeacon(viewProjection, screen, place, 6.0f, arrows);
    }
    static constexpr float kMargin = 50.0f;
    const glm::mat4 viewProjection =
        glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.1f, 300.0f) *
        glm::lookAt(vec3(0, 2, 0), vec3(0, 2, -1), vec3(0, 1, 0));
    const Rect screen{{0, 0}, {1280, 720}};
};

TEST_F(Beacons, AGoalInViewStandsOnItsPlace) {
    BeaconPlacement b = at({0, 0, -30});
    ASSERT_TRUE(b.onScreen);
    EXPECT_NEAR(b.ground.x, 640.0f, 1.0f);
    EXPECT_GT(b.ground.y, 360.0f) << "the ground is below the eye";
    EXPECT_LT(b.top.y, b.ground.y);
    // Far off it is small, but still there.
    BeaconPlacement far = at({0, 0, -250});
    ASSERT_TRUE(far.onScreen);
    EXPECT_LT(far.ground.y - far.top.y, b.ground.y - b.top.y);
}

TEST_F(Beacons, AGoalOutOfViewGetsAnArrowAtTheEdgePointingToIt) {
    struct Case {
        vec3 place;
        vec2 edge;       // where the arrow sits (a negative coordinate: any)
        vec2 direction;  // roughly
    };
    const Case cases[] = {
        {{-40, 0, -5}, {kMargin, -1}, {-1, 0}},             // far to the left
        {{40, 0, -5}, {1280 - kMargin, -1}, {1, 0}},        // far to the right
        {{0, 0, 20}, {640, 720 - kMargin}, {0, 1}},         // straight behind: down
        {{10, 0, 20}, {-1, 720 - kMargin}, {0.45f, 0.9f}},  // behind, on the right
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.place.x << ", " << c.place.z);
        BeaconPlacement b = at(c.place);
        ASSERT_FALSE(b.onScreen);
        EXPECT_NEAR(glm::length(b.direction), 1.0f, 1e-4f);
        EXPECT_GT(glm::dot(b.direction, glm::normalize(c.direction)), 0.9f);
        if (c.edge.x >= 0) {
            EXPECT_NEAR(b.edge.x, c.edge.x, 1.0f);
        }
        if (c.edge.y >= 0) {
            EXPECT_NEAR(b.edge.y, c.edge.y, 1.0f);
        }
        EXPECT_GE(b.edge.x, kMargin - 0.5f);
        EXPECT_LE(b.edge.x, 1280 - kMargin + 0.5f);
        EXPECT_GE(b.edge.y, kMargin - 0.5f);
        EXPECT_LE(b.edge.y, 720 - kMargin + 0.5f);
    }
}

// A head or arrow under a button moves straight up or down out of it, the shorter way that
// stays on screen; anywhere else it stays where it is.
TEST(BeaconClearance, HeadsAndArrowsKeepOffTheButtons) {
    const Rect screen{{0, 90}, {1280, 720}};
    const std::vector<Rect> buttons = {
        {{22, 74}, {106, 158}},      // pause, top left
        {{122, 74}, {206, 158}},     // info beside it
        {{1100, 600}, {1200, 700}},  // a button at the bottom right
        {{600, 300}, {700, 400}},    // one in the middle
    };
    struct Case {
        vec2 at, expected;
    };
    const Case cases[] = {
        {{400, 300}, {400, 300}},    // clear
        {{60, 100}, {60, 181}},      // under pause, no room above: below it
        {{150, 150}, {150, 181}},    // under info
        {{1150, 690}, {1150, 577}},  // near the bottom: above
        {{650, 310}, {650, 277}},    // the top edge is nearer
        {{650, 390}, {650, 423}},    // the bottom edge is nearer
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << ", " << c.at.y);
        vec2 moved = clearOf(c.at, 22.0f, buttons, screen);
        EXPECT_NEAR(moved.x, c.expected.x, 0.01f);
        EXPECT_NEAR(moved.y, c.expected.y, 0.01f);
    }
}

}  // namespace
}  // namespace fd::test
