// Prints the CPU time of our own thread per windowed frame (the whole frame: simulation, then
// drawing) for a scene of 300 objects, 4 characters and the full interface test screen, at
// 1280 x 720, drawn offscreen on Mesa, and the wall time per frame.
//
// On Mesa's software driver (llvmpipe) the driver shades vertices and sets up triangles on the
// thread that calls GL, work a graphics card does on its own. So the figures come twice: with
// Mesa's GL thread (mesa_glthread, which moves the driver's work off our thread, as a graphics
// card would) and without it (our thread also pays for llvmpipe's vertex work), and with the
// game's time stopped, as under a panel: nothing moves, so the shadow map is not drawn again.
// Run the optimised build: build/test/bench/bench_render
#include <SDL.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/anim/animation.h"
#include "platform/anim/animator_controller.h"
#include "platform/anim/register.h"
#include "platform/audio/null_audio_device.h"
#include "platform/audio/register.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/kits/minimap/register.h"
#include "platform/render/register.h"
#include "platform/render/renderer.h"
#include "platform/scene/mesh_library.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/register.h"
#include "platform/ui/ui.h"

namespace {

struct Figures {
    double median, p99, wallMedian;
    int drawCalls, widgets;
};

double wallMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double threadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// 300 props of every primitive and model in a grid, and four posed characters.
std::string crowdedTown() {
    const char* meshes[] = {"box", "sphere", "cylinder", "capsule", "tree", "car"};
    const char* materials[] = {"house_wall", "house_roof", "window", "tree_leaves", "path"};
    std::string scene = R"({"objects": [)";
    for (int i = 0; i < 300; ++i) {
        int x = i % 20 - 10, z = i / 20;
        std::string mesh = meshes[i % 6];
        std::string mats = mesh == "tree"  ? R"("tree_trunk", "tree_leaves")"
                           : mesh == "car" ? R"("car_paint", "car_glass", "car_tyre", "car_trim")"
                                           : std::string("\"") + materials[i % 5] + "\"";
        scene += "{\"name\": \"Prop\", \"position\": [" + std::to_string(x * 4) + ", 0.5, " +
                 std::to_string(z * 4) + "], \"components\": [{\"type\": \"MeshRenderer\", " +
                 "\"mesh\": \"" + mesh + "\", \"materials\": [" + mats + "]}]},";
    }
    const char* clips[] = {"Walk", "Run", "Dance2", "Sit"};
    for (int i = 0; i < 4; ++i)
        scene += "{\"name\": \"Character\", \"position\": [" + std::to_string(i * 1.5 - 2) +
                 ", 0, -4], \"components\": [{\"type\": \"ClipPlayer\", \"clips\": \"rig_poses\", "
                 "\"clip\": \"" +
                 clips[i] + "\"}], \"children\": [{\"prefab\": \"rig_adult\"}]}" +
                 (i < 3 ? "," : "");
    return scene + "]}";
}

// Opens a context (Mesa reads mesa_glthread when it is made), draws 600 frames of the world
// and returns the figures of the last 540, after textures and meshes are uploaded.
std::optional<Figures> measure(fd::World& world, fd::AssetLibrary& assets, bool glThread,
                               bool still) {
    world.time().setScale(still ? 0.0f : 1.0f);
    setenv("mesa_glthread", glThread ? "true" : "false", 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 1280, 720, SDL_WINDOW_OPENGL);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "%s\n", SDL_GetError());
        return std::nullopt;
    }
    SDL_GL_SetSwapInterval(0);
    std::optional<Figures> figures;
    {
        fd::Renderer renderer(world, assets);
        if (renderer.error().empty()) {
            world.addSubsystem(renderer);
            renderer.setScreenSize(1280, 720);
            world.service<fd::Ui>().setScreenSize({1280, 720});
            std::vector<double> cpu, wall;
            for (int frame = 0; frame < 600; ++frame) {
                double start = threadMs(), startWall = wallMs();
                world.frame(1.0 / 60.0);
                SDL_GL_SwapWindow(window);
                renderer.frameShown();
                if (frame < 60) continue;
                cpu.push_back(threadMs() - start);
                wall.push_back(wallMs() - startWall);
            }
            std::sort(cpu.begin(), cpu.end());
            std::sort(wall.begin(), wall.end());
            figures =
                Figures{cpu[cpu.size() / 2], cpu[cpu.size() * 99 / 100], wall[wall.size() / 2],
                        renderer.stats().drawCalls, renderer.stats().widgets};
            world.removeSubsystem(renderer);
        }
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    return figures;
}

}  // namespace

int main() {
    fd::log::setQuiet(true);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return std::fprintf(stderr, "%s\n", SDL_GetError()), 1;

    // The engine's services that the drawn scene uses, as the windowed game has them.
    fd::World world;
    fd::AssetLibrary assets(std::filesystem::path(FD_SOURCE_DIR) / "assets");
    fd::installMeshLoader(assets);
    fd::installAnimatorControllerLoader(assets);
    fd::registerAudioAssets(assets);
    fd::ComponentRegistry registry;
    fd::registerAnimComponents(registry);
    fd::registerAudioComponents(registry);
    fd::registerMinimapComponents(registry);
    fd::registerRenderComponents(registry);
    fd::registerUiComponents(registry);
    fd::Input input;
    fd::NullAudioDevice audio(world.time());
    fd::Ui ui(world);
    fd::Animation animation(world);
    world.setService<fd::AssetLibrary>(&assets);
    world.setService<fd::Input>(&input);
    world.addSubsystem(input);
    world.setService<fd::AudioDevice>(&audio);
    world.setService<fd::Ui>(&ui);
    world.setService<fd::Animation>(&animation);
    world.addSubsystem(animation);
    fd::SceneManager scenes(world, assets, registry);
    if (!scenes.loadNow("RenderTestUi").ok) return std::fprintf(stderr, "no scene\n"), 1;
    auto town = scenes.instantiateText(crowdedTown(), "crowded town");
    if (!town.ok) return std::fprintf(stderr, "%s\n", town.errors.front().text().c_str()), 1;

    std::printf("1280x720, 300 objects, 4 characters, the full interface test screen\n");
    struct Variant {
        const char* name;
        bool glThread, still;
    };
    for (const Variant& v : {Variant{"with Mesa's GL thread   ", true, false},
                             Variant{"the same, time stopped  ", true, true},
                             Variant{"without Mesa's GL thread", false, false}}) {
        auto f = measure(world, assets, v.glThread, v.still);
        if (!f) return 1;
        std::printf(
            "%s: our thread's CPU per frame median %.3f ms, p99 %.3f ms (target p99 <= 4 ms);"
            " wall time median %.1f ms; %d draw calls, %d widgets\n",
            v.name, f->median, f->p99, f->wallMedian, f->drawCalls, f->widgets);
    }
    SDL_Quit();
    return 0;
}
