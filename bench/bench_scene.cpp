// Prints how long a generated 20,000-object scene file takes to load: parsing alone, a whole
// loadNow, and an asynchronous load (frames taken and the longest main-thread slice).
// Target: loadNow at most 200 ms. Run the Release build: build/release/bench/bench_scene
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/scene/json_value.h"
#include "platform/scene/registry.h"
#include "platform/scene/scene_manager.h"

namespace {

using Clock = std::chrono::steady_clock;

// A component with the kinds of fields level content carries.
struct Part : fd::Component {
    float Speed = 0;
    int Count = 0;
    std::string Label;
    fd::vec3 Offset{0.0f};
    fd::Color Tint;
    fd::Ref<fd::Object> Zone;
    // Ties the keys in the scene file to the members. The strings must match those written by
    // generateScene.
    static void describe(fd::Describe<Part>& d) {
        d.field("Speed", &Part::Speed);
        d.field("Count", &Part::Count);
        d.field("Label", &Part::Label);
        d.field("Offset", &Part::Offset);
        d.field("Tint", &Part::Tint);
        d.field("Zone", &Part::Zone);
    }
};

constexpr int kZones = 40;
// With the root as one of the 500, a zone has 499 parts, and 40 zones make 20,000 objects.
constexpr int kPerZone = 500;  // the zone's root and its parts

// 40 zones of 500 objects, every object placed and turned and carrying a Part.
std::string generateScene() {
    std::string s = "{\"objects\": [\n";
    for (int z = 0; z < kZones; ++z) {
        std::string zone = "zone_" + std::to_string(z);
        // The comma goes before every zone but the first, since JSON allows none after the last.
        // Only zone_0 is active; the other 39 are loaded inactive.
        s += (z ? ",\n" : "") + std::string("{\"id\": \"") + zone + "\", \"name\": \"" + zone +
             "\", \"active\": " + (z == 0 ? "true" : "false") + ", \"children\": [\n";
        // Starts at 1 because the root already counts as one of the zone's objects.
        for (int i = 1; i < kPerZone; ++i) {
            std::string n = std::to_string(i);
            // Part 400 of zone 2 becomes "zone_2_400" at (400, 0.5, -400), turned by 40 degrees
            // (400 % 360). Its Zone field names the root as "#zone_2", so each part also gives the
            // loader a reference to resolve.
            s += (i > 1 ? ",\n" : "") + std::string("  {\"id\": \"") + zone + "_" + n +
                 "\", \"name\": \"Part" + n + "\", \"position\": [" + n + ", 0.5, -" + n +
                 "], \"rotation\": [0, " + std::to_string(i % 360) +
                 ", 0], \"components\": [{\"type\": \"Part\", \"Speed\": 1.5, \"Count\": " + n +
                 ", \"Label\": \"part " + n + "\", \"Offset\": [0, 1, 0], \"Tint\": \"#80ff40\"" +
                 ", \"Zone\": \"#" + zone + "\"}]}";
        }
        s += "]}";
    }
    return s + "\n]}\n";
}

double millisSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

}  // namespace

int main() {
    fd::log::setQuiet(true);
    auto root = std::filesystem::temp_directory_path() /
                ("fd-bench-scene-" + std::to_string(std::random_device()()));
    // The folders must exist first, as an output stream does not create them.
    std::filesystem::create_directories(root / "scenes");
    std::string text = generateScene();
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before anything loads it.
    std::ofstream(root / "scenes" / "big.json") << text;
    std::ofstream(root / "scenes" / "index.json") << R"({"Big": "big.json"})";

    fd::ComponentRegistry registry;
    // This name must be the "type" written in the generated components.
    registry.add<Part>("Part");
    fd::AssetLibrary assets(root);
    constexpr int kRuns = 5;

    // Keeps the best of five runs, so that other work on the machine counts less. The text is
    // already in memory, so no file reading is included, and the parsed tree is freed after the
    // clock is read.
    double parseMs = 1e30;
    for (int run = 0; run < kRuns; ++run) {
        auto t0 = Clock::now();
        fd::JsonParse parsed = fd::parseJson(text);
        parseMs = std::min(parseMs, millisSince(t0));
        if (!parsed.error.empty()) std::printf("parse error: %s\n", parsed.error.c_str());
    }

    double loadMs = 1e30;
    size_t objects = 0;
    for (int run = 0; run < kRuns; ++run) {
        // A new world for each run keeps the objects of earlier loads from piling up. Making it
        // and the scene manager is not timed.
        fd::World world;
        fd::SceneManager scenes(world, assets, registry);
        auto t0 = Clock::now();
        fd::LoadResult result = scenes.loadNow("Big");
        loadMs = std::min(loadMs, millisSince(t0));
        if (!result.ok) std::printf("load failed: %s\n", result.errors[0].text().c_str());
        objects = world.objects().size();
    }

    // Frames of 16 ms, as in the game, so the worker's reading overlaps them.
    fd::World world;
    fd::SceneManager scenes(world, assets, registry);
    auto t0 = Clock::now();
    auto load = scenes.loadAsync("Big");
    int frames = 0;
    double longestFrameMs = 0;
    // The frame limit ends the wait if the load never finishes; with 16 ms of sleep a frame that
    // is at least 160 seconds.
    while (!load->done() && frames < 10000) {
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
        // The sleep stays outside this clock, so the longest frame shows only work on the main
        // thread. The total does include it: 10 frames take at least 160 ms however fast the load
        // is.
        auto f0 = Clock::now();
        world.frame(1.0 / 60.0);
        longestFrameMs = std::max(longestFrameMs, millisSince(f0));
        ++frames;
    }
    double asyncMs = millisSince(t0);

    std::printf("scene file: %zu objects, %.1f MB\n", objects, text.size() / 1e6);
    std::printf("parse only:            %7.1f ms\n", parseMs);
    std::printf("loadNow (target 200):  %7.1f ms  %s\n", loadMs, loadMs <= 200 ? "ok" : "OVER");
    std::printf("loadAsync:             %7.1f ms over %d frames, longest frame %.1f ms%s\n",
                asyncMs, frames, longestFrameMs, load->failed() ? " (FAILED)" : "");
    std::filesystem::remove_all(root);
    return 0;
}
