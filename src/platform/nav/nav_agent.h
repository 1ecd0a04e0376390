#pragma once
// A navigation agent: walks its object over the navigation mesh to a destination, avoiding the
// other agents, and turns it toward where it goes. Disabled, it leaves the crowd and stands
// where it is; enabled again, it starts from wherever its object is then. A destination set
// again every frame is followed as it moves. Moving the object by script puts the agent there.
#include <optional>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/scene/describe.h"

namespace fd {

class Navigation;
struct AgentEntry;

class NavAgent : public Component {
  public:
    static void describe(Describe<NavAgent>& d);
    ~NavAgent() override;
    void onEnable() override;
    void onDisable() override;

    float speed() const { return speed_; }
    void setSpeed(float speed);
    float acceleration() const { return acceleration_; }
    void setAcceleration(float acceleration);
    // Degrees per second the object turns toward its motion.
    float angularSpeed() const { return angularSpeed_; }
    void setAngularSpeed(float degreesPerSecond) { angularSpeed_ = degreesPerSecond; }
    float radius() const { return radius_; }
    float height() const { return height_; }
    float stoppingDistance() const { return stoppingDistance_; }
    void setStoppingDistance(float distance) { stoppingDistance_ = distance; }

    void setDestination(vec3 destination);
    std::optional<vec3> destination() const { return destination_; }
    // Clears the destination; the agent slows to a stop.
    void resetPath();
    // Distance along the path still to go; 0 without a destination.
    float remainingDistance() const;
    vec3 velocity() const;
    // True while the agent is in the crowd on the navigation mesh.
    bool isOnNavMesh() const;

  private:
    friend class Navigation;
    float speed_ = 3.5f;
    float acceleration_ = 8.0f;
    float angularSpeed_ = 120.0f;
    float radius_ = 0.4f;  // as the navigation mesh is built for
    float height_ = 2.0f;
    float stoppingDistance_ = 0.0f;
    std::optional<vec3> destination_;
    Navigation* navigation_ = nullptr;
    AgentEntry* entry_ = nullptr;
};

}  // namespace fd
