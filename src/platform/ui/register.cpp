/*
 * Ties each UI component type to the name the registry knows it by, so that data naming a
 * component can be matched to its C++ class. Everything goes into the registry the caller passes
 * in; nothing is kept here.
 */
#include "platform/ui/register.h"

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/drag_area.h"
#include "platform/ui/image.h"
#include "platform/ui/joystick.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_bar.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"
#include "platform/ui/slider_sweep.h"
#include "platform/ui/state_slide.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/touch_button.h"

namespace fd {

// The strings stand apart from the class names: a class can be renamed in C++ with its string left
// alone, while changing a string cuts off scenes that still use it.
void registerUiComponents(ComponentRegistry& registry) {
    registry.add<RectTransform>("RectTransform");
    registry.add<Canvas>("Canvas");
    registry.add<CanvasGroup>("CanvasGroup");
    registry.add<Image>("Image");
    registry.add<Text>("Text");
    registry.add<Button>("Button");
    registry.add<Toggle>("Toggle");
    registry.add<ScrollBar>("ScrollBar");
    registry.add<Slider>("Slider");
    registry.add<SliderSweep>("SliderSweep");
    registry.add<PointerEvents>("PointerEvents");
    registry.add<Joystick>("Joystick");
    registry.add<TouchButton>("TouchButton");
    registry.add<DragArea>("DragArea");
    registry.add<ScrollView>("ScrollView");
    registry.add<StateSlide>("StateSlide");
}

}  // namespace fd
