/*
 * Fills a box with child objects once, then moves each of them down every frame, wrapping it round
 * inside the box. Positions are local, so the rain follows its object.
 */
#include "platform/render/rain.h"

#include <random>

#include "platform/core/object.h"
#include "platform/core/world.h"

namespace fd {

void Rain::describe(Describe<Rain>& d) {
    d.field("size", &Rain::size);
    d.field("drops", &Rain::drops);
    d.field("fallSpeed", &Rain::fallSpeed);
    d.field("dropScale", &Rain::dropScale);
    d.field("mesh", &Rain::mesh);
    d.field("materials", &Rain::materials);
}

// The drops are spread evenly at random through the box; a fixed seed keeps every showing of
// a level the same.
void Rain::start() {
    std::minstd_rand random(1);
    std::uniform_real_distribution<float> across(-0.5f, 0.5f);
    for (int i = 0; i < drops; ++i) {
        Object& drop = world().createObject("Rain Drop", &object());
        // With a height of 8 the drops start between -4 and 4, the same range update keeps them
        // in.
        drop.setLocalPosition(vec3(across(random), across(random), across(random)) * size);
        drop.setLocalScale(dropScale);
        auto& look = drop.addComponent<MeshRenderer>();
        look.mesh = mesh;
        look.materials = materials;
        look.castShadows = false;
        drops_.emplace_back(&drop);
    }
}

void Rain::update() {
    float fall = fallSpeed * world().time().delta();
    for (const Ref<Object>& drop : drops_) {
        // A drop destroyed elsewhere is passed over.
        if (!drop) continue;
        vec3 at = drop->localPosition();
        at.y -= fall;
        // Adds the height instead of setting the top, which keeps the spacing: at height 8, -4.1
        // becomes 3.9.
        if (at.y < -0.5f * size.y) at.y += size.y;
        drop->setLocalPosition(at);
    }
}

}  // namespace fd
