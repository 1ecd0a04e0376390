// Prints what the engine core costs per frame: inactive level zones, and many waiting timed
// sequences. Run the Release build: build/release/bench/bench_core
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Spinner : fd::Component {
    float angle = 0;
    void update() override { angle += world().time().delta() * 30.0f; }
};

struct Waiter : fd::Component {
    fd::Routine sleep() {
        while (true)
            co_await fd::wait(1000.0);
    }
};

// One zone: a root with 500 objects below it, every fifth with a per-frame component.
void buildZone(fd::World& world, bool active) {
    fd::Object& root = world.createDetached("zone", nullptr);
    root.setActive(active);
    for (int i = 0; i < 500; ++i) {
        fd::Object& o = world.createDetached("part", &root);
        if (i % 5 == 0) o.addComponent<Spinner>();
    }
    world.enterScene(root);
}

// Mean frame time in microseconds over batches of `frames` frames; the best of seven batches,
// so that other work on the machine does not count.
double frameMicros(fd::World& world, int frames) {
    double best = 1e30;
    for (int batch = 0; batch < 7; ++batch) {
        auto t0 = Clock::now();
        for (int i = 0; i < frames; ++i) world.frame(1.0 / 60.0);
        double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count() / frames;
        best = std::min(best, us);
    }
    return best;
}

}  // namespace

int main() {
    fd::log::setQuiet(true);
    constexpr int kFrames = 2000;

    fd::World alone;
    buildZone(alone, true);
    double aloneUs = frameMicros(alone, kFrames);

    fd::World withZones;
    for (int z = 0; z < 40; ++z)
        buildZone(withZones, false);
    buildZone(withZones, true);
    double zonesUs = frameMicros(withZones, kFrames);

    std::printf("frame, one active zone (500 objects):            %8.2f us\n", aloneUs);
    std::printf(
        "frame, plus 40 inactive zones (20,000 objects):  %8.2f us  (%+.1f %%, target <= +5 %%)\n",
        zonesUs, (zonesUs / aloneUs - 1.0) * 100.0);

    fd::World waiting;
    fd::Object& holder = waiting.createObject("waiters");
    auto& w = holder.addComponent<Waiter>();
    for (int i = 0; i < 100000; ++i)
        w.startRoutine(w.sleep());
    waiting.frame(1.0 / 60.0);
    double emptyUs;
    {
        fd::World empty;
        emptyUs = frameMicros(empty, kFrames);
    }
    double waitUs = frameMicros(waiting, kFrames);
    std::printf(
        "frame, 100,000 waiting timed sequences:          %8.2f us  (empty world %.2f us, target "
        "<= 2000 us)\n",
        waitUs, emptyUs);
    return 0;
}
