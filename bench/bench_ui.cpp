// Prints what the widget service costs per frame on a busy screen (three canvases, 640 widgets
// in nested panels, half of them buttons with labels): building the drawing list the renderer
// follows, and one tap routed to a button.
// Run the Release build: build/release/bench/bench_ui
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui.h"

namespace {

using Clock = std::chrono::steady_clock;
using fd::vec2;

struct Figures {
    double median, p99;
};

template <class F>
Figures measure(int runs, F&& once) {
    std::vector<double> ms;
    ms.reserve(runs);
    for (int i = 0; i < runs; ++i) {
        auto start = Clock::now();
        once(i);
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms[ms.size() * 99 / 100]};
}

fd::Object& widget(fd::World& world, fd::Object& parent, vec2 anchor, vec2 size) {
    fd::Object& o = world.createObject("widget", &parent);
    auto& rt = o.addComponent<fd::RectTransform>();
    rt.setAnchorMin(anchor);
    rt.setAnchorMax(anchor);
    rt.setSizeDelta(size);
    o.addComponent<fd::Image>();
    return o;
}

// A canvas of 8 × 5 panels, each holding two buttons with labels and two plain images.
std::vector<fd::Object*> buildScreen(fd::World& world, int sortOrder) {
    std::vector<fd::Object*> buttons;
    fd::Object& canvas = world.createObject("canvas");
    canvas.addComponent<fd::Canvas>().setSortOrder(sortOrder);
    canvas.addComponent<fd::CanvasGroup>();
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 5; ++y) {
            fd::Object& panel = widget(world, canvas, {(x + 0.5f) / 8, (y + 0.5f) / 5}, {150, 130});
            for (int i = 0; i < 4; ++i) {
                fd::Object& w = widget(world, panel,
                                       {0.25f + 0.5f * (i % 2), 0.25f + 0.5f * (i / 2)}, {60, 50});
                if (i >= 2) continue;
                w.addComponent<fd::Button>();
                fd::Object& label = world.createObject("label", &w);
                label.addComponent<fd::RectTransform>();
                label.addComponent<fd::Text>().setText("Level");
                buttons.push_back(&w);
            }
        }
    return buttons;
}

}  // namespace

int main() {
    fd::log::setQuiet(true);
    fd::World world;
    fd::Ui ui(world);
    world.setService<fd::Ui>(&ui);
    ui.setScreenSize({1920, 1080});
    std::vector<fd::Object*> buttons;
    for (int c = 0; c < 3; ++c)
        buttons = buildScreen(world, c);  // the top canvas takes taps

    size_t drawn = 0;
    Figures draw = measure(2000, [&](int) { drawn = ui.drawList().size(); });
    int clicks = 0;
    for (fd::Object* b : buttons)
        b->getComponent<fd::Button>()->addListener([&] { ++clicks; });
    Figures tap = measure(2000, [&](int i) { ui.tap(*buttons[i % buttons.size()]); });

    std::printf("drawing list of %zu widgets:  median %.3f ms, p99 %.3f ms\n", drawn, draw.median,
                draw.p99);
    std::printf("tap routed to a button:       median %.3f ms, p99 %.3f ms (%d clicks)\n",
                tap.median, tap.p99, clicks);
    return 0;
}
