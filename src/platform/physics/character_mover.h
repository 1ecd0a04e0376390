#pragma once
// A capsule that walks: move() slides it along what it hits (convex sweeps, collide and slide),
// lifts it over steps up to `stepOffset`, lets it stand on slopes up to `slopeLimit` degrees
// and slide down steeper ones. Grounded means its last move ended on walkable ground. Switched
// off, it collides with nothing and move() shifts the object straight through.
// The capsule stands on the object's origin plus `center`.
#include <cstdint>

#include "platform/core/motion_sink.h"
#include "platform/physics/collider.h"

namespace fd {

class CharacterMover : public Collider, public MotionSink {
  public:
    enum Flags : uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };

    static void describe(Describe<CharacterMover>& d);

    float radius() const { return radius_; }
    void setRadius(float radius);
    float height() const { return height_; }
    void setHeight(float height);
    float stepOffset() const { return stepOffset_; }
    void setStepOffset(float offset) { stepOffset_ = offset; }
    float slopeLimit() const { return slopeLimit_; }
    void setSlopeLimit(float degrees) { slopeLimit_ = degrees; }
    float skinWidth() const { return skinWidth_; }
    void setSkinWidth(float width) { skinWidth_ = width; }

    // Moves by `motion` (world units), stopping at and sliding along what it meets. Returns
    // the sides it touched (Flags bits).
    uint8_t move(vec3 motion);
    void moveBy(vec3 worldOffset) override { move(worldOffset); }

    bool isGrounded() const { return (flags_ & Below) != 0; }
    uint8_t collisionFlags() const { return flags_; }
    // The distance covered by the last move divided by the frame time.
    vec3 velocity() const { return velocity_; }

    ColliderGeometry geometry() const override;

  private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    float stepOffset_ = 0.3f;
    float slopeLimit_ = 45.0f;
    float skinWidth_ = 0.02f;
    uint8_t flags_ = None;
    vec3 velocity_{0.0f};
};

}  // namespace fd
