// Fuzz target of the scene loader: any bytes are read as a scene file, built into a fresh world
// and, when they load, run for a frame with every binding called. Nothing may crash or leak.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/log.h"
#include "platform/scene/scene_manager.h"
#include "scene/test_components.h"

#ifndef FD_FUZZ_ASSETS
#error "FD_FUZZ_ASSETS names the folder with the prefabs and includes the seeds use"
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace fd;
    static ComponentRegistry& registry = []() -> ComponentRegistry& {
        static ComponentRegistry r;
        test::registerTestComponents(r);
        log::setQuiet(true);
        return r;
    }();
    static AssetLibrary assets(FD_FUZZ_ASSETS);

    std::string_view text(reinterpret_cast<const char*>(data), size);
    parseJson(text);
    World world;
    SceneManager scenes(world, assets, registry);
    LoadResult result = scenes.instantiateText(text, "fuzz.json");
    if (!result.ok) return 0;
    world.frame(1.0 / 60.0);
    for (test::Probe* probe : world.findAllByType<test::Probe>(true))
        invokeAll(probe->OnPress);
    world.frame(1.0 / 60.0);
    return 0;
}
