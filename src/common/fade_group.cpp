/*
 * Goes from an image reference to its object and on to the canvas group there.
 */
#include "common/fade_group.h"

#include <string>

#include "common/config.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"

namespace fd::game {

CanvasGroup* fadeGroup(const Ref<Image>& image, const char* field, const Component& owner) {
    Image* i = required(image, field, owner);
    // required() has already logged the miss, so no second line is written.
    if (!i) return nullptr;
    CanvasGroup* group = i->object().getComponent<CanvasGroup>();
    if (!group) configError(owner, std::string(field) + " has no canvas group");
    return group;
}

}  // namespace fd::game
