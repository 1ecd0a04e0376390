// The walking controls come and go with the walks between a level's tasks. A task that takes
// them away and hands them back in the wrong order shows them for a moment (while the father
// turns to the task, or under the task's own buttons): every showing of them is for a walk.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "app/autoplay/autoplay_runner.h"
#include "level/GameManager.h"
#include "platform/core/subsystem.h"
#include "support/game_fixture.h"

namespace fd::test {
namespace {

// A showing this short in which the father does not walk is a flash.
constexpr double kMoment = 1.0;
constexpr float kWalked = 0.25f;  // a step

// Looks at the joystick when the frame is drawn, and notes every showing of it that ends
// within a moment without a walk.
class ControlsWatch : public Subsystem {
  public:
    explicit ControlsWatch(World& world) : world_(world) { world_.addSubsystem(*this); }
    ~ControlsWatch() override { world_.removeSubsystem(*this); }

    void render() override {
        const double now = world_.time().unscaledNow();
        auto* gm = world_.findByType<game::GameManager>();
        Object* stick = gm ? gm->JoyStick.get() : nullptr;
        Object* father = gm ? gm->Father.get() : nullptr;
        const bool shown = stick && stick->activeInHierarchy();
        if (shown && father) {
            if (shownSince_ < 0.0) from_ = father->position();
            walked_ = std::max(walked_, glm::distance(from_, father->position()));
        }
        if (shown && shownSince_ < 0.0) shownSince_ = now;
        if (!shown && shownSince_ >= 0.0) {
            if (now - shownSince_ < kMoment && walked_ < kWalked) {
                std::ostringstream moment;
                moment << "shown for " << now - shownSince_ << " s from " << shownSince_ << " s";
                moments.push_back(moment.str());
            }
            shownSince_ = -1.0;
            walked_ = 0.0f;
        }
    }

    std::vector<std::string> moments;

  private:
    World& world_;
    double shownSince_ = -1.0;
    vec3 from_{0.0f};
    float walked_ = 0.0f;
};

class ControlsFlash : public GameFixture, public ::testing::WithParamInterface<int> {};

TEST_P(ControlsFlash, TheWalkingControlsNeverShowForAMoment) {
    std::ostringstream out;
    ControlsWatch watch(world);
    AutoplaySession session(engine, {GetParam()}, out);
    while (session.beforeFrame())
        engine.frame(kFrame);
    ASSERT_EQ(session.results().size(), 1u) << out.str();
    EXPECT_TRUE(session.results()[0].won) << out.str();
    for (const std::string& m : watch.moments)
        ADD_FAILURE() << m;
}

INSTANTIATE_TEST_SUITE_P(AllLevels, ControlsFlash, ::testing::Range(0, 40),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace fd::test
