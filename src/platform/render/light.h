#pragma once
// The scene's directional light (the sun), shining along its object's +z, with the scene's
// ambient light. The first active one lights the scene; it casts the shadows.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/scene/describe.h"

namespace fd {

class Light : public Component {
  public:
    Color color{1.0f, 0.97f, 0.90f, 1.0f};
    float intensity = 0.85f;
    Color ambient{0.36f, 0.39f, 0.46f, 1.0f};
    bool shadows = true;
    float shadowDistance = 60.0f;  // shadows are drawn this far around the first camera's view

    static void describe(Describe<Light>& d);
    void onEnable() override;
    void onDisable() override;

    vec3 direction() const;
};

}  // namespace fd
