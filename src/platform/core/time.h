#pragma once
// Game time. The time scale is the game's pause: 0 stops scaled time, waits and physics.
#include <algorithm>
#include <cstdint>

namespace fd {

class Time {
  public:
    static constexpr float kFixedStep = 0.02f;
    static constexpr float kMaxFrameTime = 0.1f;

    float scale() const { return scale_; }
    void setScale(float scale) { scale_ = std::max(0.0f, scale); }
    // Scaled seconds of this frame; the fixed step while fixed updates run.
    float delta() const { return inFixedStep_ ? kFixedStep : delta_; }
    float unscaledDelta() const { return unscaledDelta_; }
    float fixedDelta() const { return kFixedStep; }
    // Scaled seconds that now() is ahead of the last fixed step, less than one step.
    float sinceFixedStep() const { return static_cast<float>(fixedAccumulator_); }
    // Scaled seconds since the world began.
    double now() const { return now_; }
    double unscaledNow() const { return unscaledNow_; }
    uint64_t frameCount() const { return frameCount_; }

  private:
    friend class World;
    float scale_ = 1.0f;
    float delta_ = 0.0f;
    float unscaledDelta_ = 0.0f;
    double now_ = 0.0;
    double unscaledNow_ = 0.0;
    double fixedAccumulator_ = 0.0;
    uint64_t frameCount_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace fd
