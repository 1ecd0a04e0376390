#pragma once
// A world stepped frame by frame with a fixed frame time, for behaviour tests.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace fd::test {

constexpr double kFrame = 1.0 / 60.0;

class WorldFixture : public ::testing::Test {
  protected:
    WorldFixture() { log::setQuiet(true); }
    World world;
    log::Capture logs;

    void step(int frames = 1, double dt = kFrame) {
        for (int i = 0; i < frames; ++i)
            world.frame(dt);
    }
    // Steps until `seconds` of unscaled time have passed.
    void run(double seconds, double dt = kFrame) {
        int frames = static_cast<int>(seconds / dt + 0.5);
        step(frames, dt);
    }
};

}  // namespace fd::test
