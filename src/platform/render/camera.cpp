/*
 * Turns a camera's settings and its object's placement into the pixel rectangle, view matrix and
 * projection matrix for drawing, and keeps the camera in the render list while it is enabled.
 */
#include "platform/render/camera.h"

#include "platform/render/render_list.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/object.h"

namespace fd {

void ViewportRect::describe(Describe<ViewportRect>& d) {
    d.field("x", &ViewportRect::x);
    d.field("y", &ViewportRect::y);
    d.field("width", &ViewportRect::width);
    d.field("height", &ViewportRect::height);
}

void Camera::describe(Describe<Camera>& d) {
    d.field("fieldOfView", &Camera::fieldOfView);
    d.field("nearClip", &Camera::nearClip);
    d.field("farClip", &Camera::farClip);
    d.field("depth", &Camera::depth);
    d.field("viewport", &Camera::viewport);
    d.field("background", &Camera::background);
}

glm::ivec4 Camera::pixelRect(int screenWidth, int screenHeight) const {
    // Fractions outside the screen are clipped to it, as a viewport cannot leave the screen.
    float x0 = std::clamp(viewport.x, 0.0f, 1.0f);
    float y0 = std::clamp(viewport.y, 0.0f, 1.0f);
    float x1 = std::clamp(viewport.x + viewport.width, 0.0f, 1.0f);
    float y1 = std::clamp(viewport.y + viewport.height, 0.0f, 1.0f);
    // Rounds the edges and not the size, so viewports that share an edge leave no gap or overlap.
    // On a screen 101 wide, the left half ends at 50.5, rounded to 51, and the right half starts
    // there and is 50 wide.
    int px0 = static_cast<int>(std::lround(x0 * screenWidth));
    int py0 = static_cast<int>(std::lround(y0 * screenHeight));
    int px1 = static_cast<int>(std::lround(x1 * screenWidth));
    int py1 = static_cast<int>(std::lround(y1 * screenHeight));
    return {px0, py0, std::max(0, px1 - px0), std::max(0, py1 - py0)};
}

glm::mat4 Camera::viewMatrix() const {
    const Object& o = object();
    vec3 eye = o.position();
    // Our space is left-handed (+z forward, +x right), so the view and projection are too.
    return glm::lookAtLH(eye, eye + o.forward(), o.up());
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
    // At 0 or 180 degrees the tangent of the half angle breaks the projection, and an aspect of 0
    // would divide by zero, hence both limits. The NO form maps depth to -1..1, as OpenGL expects.
    float fov = std::clamp(fieldOfView, 1.0f, 179.0f) * kDegToRad;
    return glm::perspectiveLH_NO(fov, std::max(aspect, 1e-4f), nearClip, farClip);
}

void Camera::onEnable() {
    joinRenderList(*this, &RenderList::cameras);
}
void Camera::onDisable() {
    leaveRenderList(*this, &RenderList::cameras);
}

}  // namespace fd
