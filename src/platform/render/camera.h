#pragma once
// A camera of the scene. Every active camera draws, lowest depth first, into its viewport
// rectangle (fractions of the screen, from the bottom-left corner), so two cameras can share
// the screen. The camera looks along its object's +z.
#include <glm/mat4x4.hpp>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/scene/describe.h"

namespace fd {

struct ViewportRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 1.0f;
    float height = 1.0f;
    bool operator==(const ViewportRect&) const = default;
    static void describe(Describe<ViewportRect>& d);
};

class Camera : public Component {
  public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.1f;
    float farClip = 600.0f;
    float depth = 0.0f;
    ViewportRect viewport;
    Color background{0.62f, 0.80f, 0.95f, 1.0f};

    static void describe(Describe<Camera>& d);
    void onEnable() override;
    void onDisable() override;

    void setViewport(ViewportRect rect) { viewport = rect; }
    // The viewport in pixels of a screen of the given size: x, y (from the bottom), w, h.
    glm::ivec4 pixelRect(int screenWidth, int screenHeight) const;
    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix(float aspect) const;
};

}  // namespace fd
