// Prints the memory the windowed game holds as the bot plays: first the floor of a bare GL
// window (1280 x 720, the game's context, 120 cleared frames), then the resident and the peak
// memory after the menu and after each level, and how far the peak is above that floor.
//
//   build/release/bench/bench_memory                     the whole game from the menu (long:
//                                                        about an hour on a software driver)
//   build/release/bench/bench_memory --autoplay 3,10,28  a few levels
//
// Any option of familydays may follow. Without a display the window is drawn offscreen; with
// Mesa's software driver, LP_NUM_THREADS=2 keeps it from taking the whole machine.
#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/autoplay/autoplay_runner.h"
#include "app/options.h"
#include "app/windowed_runner.h"
#include "common/levels.h"
#include "game_registry.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"

namespace {

struct Memory {
    long residentKb = 0;
    long peakKb = 0;
};

Memory memoryNow() {
    Memory m;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) m.residentKb = std::atol(line.c_str() + 6);
        if (line.starts_with("VmHWM:")) m.peakKb = std::atol(line.c_str() + 6);
    }
    return m;
}

// A window and context made as the game makes them, 120 frames cleared and shown.
bool bareWindow() {
    setenv("mesa_glthread", "true", 0);
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window = SDL_CreateWindow("bare", 0, 0, 1280, 720, SDL_WINDOW_OPENGL);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) return false;
    SDL_GL_SetSwapInterval(0);
    for (int frame = 0; frame < 120; ++frame) {
        glClearColor(0.1f, 0.1f, 0.1f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
    }
    glFinish();
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    return true;
}

std::filesystem::path freshFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "fd-bench-memory-XXXXXX");
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

void print(const char* moment, const Memory& m, long floorKb) {
    std::printf("%-22s resident %6.1f MB, peak %6.1f MB, peak above the floor %6.1f MB\n", moment,
                m.residentKb / 1024.0, m.peakKb / 1024.0, (m.peakKb - floorKb) / 1024.0);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    std::string all = "all", autoplay = "--autoplay";
    if (std::none_of(args.begin(), args.end(), [&](const char* a) { return a == autoplay; }))
        args.insert(args.end(), {autoplay.data(), all.data()});
    fd::AppOptions options;
    if (auto exit = fd::parseOptions(static_cast<int>(args.size()), args.data(), options, std::cout,
                                     std::cerr))
        return *exit;

    fd::log::setQuiet(true);
    if (!bareWindow()) return std::fprintf(stderr, "no GL window: %s\n", SDL_GetError()), 1;
    const long floorKb = memoryNow().peakKb;
    std::printf("bare GL window: peak %.1f MB\n", floorKb / 1024.0);
    std::fflush(stdout);

    fd::registerGameComponents(fd::ComponentRegistry::global());
    fd::EngineOptions engineOptions;
    engineOptions.headless = false;
    engineOptions.assetsDir = options.assetsDir;
    const bool ownData = options.dataDir.empty();
    engineOptions.dataDir = ownData ? freshFolder() : options.dataDir;
    {
        fd::Engine engine(engineOptions);
        std::ostringstream out;
        fd::AutoplaySession session =
            options.autoplayFromTheMenu
                ? fd::AutoplaySession::fromTheMenu(engine, fd::game::kLevelCount - 1, out)
                : fd::AutoplaySession(engine, options.autoplay, out);
        fd::WindowOptions window;
        // Frames follow the clock, as a player's do.
        window.offscreen = true;
        bool menuShown = false;
        size_t reported = 0;
        auto reportLevels = [&] {
            for (; reported < session.results().size(); ++reported) {
                const fd::AutoplayResult& r = session.results()[reported];
                std::string moment =
                    "level " + std::to_string(r.level) + (r.won ? " won" : " lost");
                print(moment.c_str(), memoryNow(), floorKb);
            }
        };
        window.beforeFrame = [&] {
            if (!menuShown && engine.scenes().currentScene() == "LevelSelector") {
                menuShown = true;
                print("the level selection", memoryNow(), floorKb);
            }
            reportLevels();
            return session.beforeFrame();
        };
        fd::runWindowed(engine, window);
        reportLevels();
    }
    print("the end", memoryNow(), floorKb);
    if (ownData) std::filesystem::remove_all(engineOptions.dataDir);
    return 0;
}
