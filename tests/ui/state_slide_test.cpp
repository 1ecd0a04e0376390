// A widget that slides with its panel's animator state: out in the states that name a shift,
// back where it was loaded in the others, eased over the blend time.
#include <memory>

#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/ui/state_slide.h"
#include "ui_fixture.h"

namespace fd::test {
namespace {

TEST_F(UiFixture, StateSlideFollowsThePanelsState) {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "bars";
    controller->states = {{"Shown", 1.0f, true, 0.0f, ""}, {"reverse", 1.0f, true, 0.0f, ""}};
    controller->defaultState = "Shown";
    Object& panel = world.createObject("Panel");
    auto& animator = panel.addComponent<Animator>();
    animator.setController(controller);
    Object& bar = world.createDetached("Bar", &panel);
    auto& rect = bar.addComponent<RectTransform>();
    rect.setAnchoredPosition({10.0f, 20.0f});
    auto& slide = bar.addComponent<StateSlide>();
    slide.places = {{"reverse", {0.0f, -90.0f}}};
    slide.blendSeconds = 0.6f;
    world.enterScene(bar);
    step();
    EXPECT_EQ(rect.anchoredPosition(), vec2(10.0f, 20.0f));

    animator.play("reverse");
    run(0.3);
    EXPECT_LT(rect.anchoredPosition().y, 0.0f);
    EXPECT_GT(rect.anchoredPosition().y, -70.0f) << "eased, not jumped";
    run(0.4);
    EXPECT_EQ(rect.anchoredPosition(), vec2(10.0f, -70.0f));

    animator.play("Shown");
    run(0.7);
    EXPECT_EQ(rect.anchoredPosition(), vec2(10.0f, 20.0f));
}

}  // namespace
}  // namespace fd::test
