#include "platform/ui/image.h"

namespace fd {

void Image::describe(Describe<Image>& d) {
    describeGraphic(d);
    d.field("sprite", &Image::sprite_);
    d.field("fillAmount", &Image::fillAmount_);
    d.field("fillMethod", &Image::fillMethod_,
            {{"horizontal", FillMethod::Horizontal},
             {"vertical", FillMethod::Vertical},
             {"radial", FillMethod::Radial}});
    d.field("fillOrigin", &Image::fillOrigin_,
            {{"start", FillOrigin::Start}, {"end", FillOrigin::End}});
}

// The scene writes the field directly; the clamp holds for it too.
void Image::onLoad() {
    setFillAmount(fillAmount_);
}

}  // namespace fd
