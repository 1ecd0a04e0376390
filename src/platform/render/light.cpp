/*
 * Names the light's fields for scene descriptions, and puts the light on the render list when it
 * is enabled and takes it off when disabled.
 */
#include "platform/render/light.h"

#include "platform/render/render_list.h"

#include "platform/core/object.h"

namespace fd {

void Light::describe(Describe<Light>& d) {
    d.field("color", &Light::color);
    d.field("intensity", &Light::intensity);
    d.field("ambient", &Light::ambient);
    d.field("shadows", &Light::shadows);
    d.field("shadowDistance", &Light::shadowDistance);
}

// Read from the object at each call, so turning the object turns the light.
vec3 Light::direction() const {
    return object().forward();
}

void Light::onEnable() {
    joinRenderList(*this, &RenderList::lights);
}
void Light::onDisable() {
    leaveRenderList(*this, &RenderList::lights);
}

}  // namespace fd
