/*
 * Lists the label's own fields for scene data, after those that describeGraphic adds.
 */
#include "platform/ui/text.h"

namespace fd {

void Text::describe(Describe<Text>& d) {
    describeGraphic(d);
    d.field("text", &Text::text_);
    d.field("fontSize", &Text::fontSize_);
    // A new TextAlignment value needs a name here as well, or scene data can't choose it.
    d.field("alignment", &Text::alignment_,
            {{"topLeft", TextAlignment::TopLeft},
             {"top", TextAlignment::Top},
             {"topRight", TextAlignment::TopRight},
             {"left", TextAlignment::Left},
             {"center", TextAlignment::Center},
             {"right", TextAlignment::Right},
             {"bottomLeft", TextAlignment::BottomLeft},
             {"bottom", TextAlignment::Bottom},
             {"bottomRight", TextAlignment::BottomRight}});
}

}  // namespace fd
