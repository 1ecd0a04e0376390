#pragma once
// The canvas group that fades a full-screen image: its alpha is the image's opacity.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace fd {
class CanvasGroup;
class Image;
}  // namespace fd

namespace fd::game {

// The canvas group on the object of `image`, or nullptr (logged as a configuration error of
// `owner` naming `field`) when the image is not set or has none.
CanvasGroup* fadeGroup(const Ref<Image>& image, const char* field, const Component& owner);

}  // namespace fd::game
