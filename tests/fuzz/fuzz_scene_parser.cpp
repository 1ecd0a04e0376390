// Fuzz target of the scene loader: any bytes are read as a scene file and as a prefab file,
// built into a fresh world and, when they load, run for a frame with every binding called.
// Nothing may crash or leak.
#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/core/log.h"
#include "platform/scene/scene_manager.h"
#include "scene/test_components.h"

#ifndef FD_FUZZ_ASSETS
#error "FD_FUZZ_ASSETS names the folder with the prefabs and includes the seeds use"
#endif

namespace {

using namespace fd;

// A private copy of the seeds' assets, so the input can be written into it as a prefab;
// removed when the run ends.
struct AssetsCopy {
    std::filesystem::path dir;
    AssetsCopy() {
        auto shm = std::filesystem::path("/dev/shm");
        dir = (std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path()) /
              ("fd-fuzz-scene-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::copy(FD_FUZZ_ASSETS, dir, std::filesystem::copy_options::recursive);
    }
    ~AssetsCopy() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

const std::filesystem::path& assetsCopy() {
    static const AssetsCopy copy;
    return copy.dir;
}

void build(SceneManager& scenes, World& world, std::string_view text) {
    LoadResult result = scenes.instantiateText(text, "fuzz.json");
    if (!result.ok) return;
    world.frame(1.0 / 60.0);
    for (test::Probe* probe : world.findAllByType<test::Probe>(true))
        invokeAll(probe->OnPress);
    world.frame(1.0 / 60.0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ComponentRegistry& registry = []() -> ComponentRegistry& {
        static ComponentRegistry r;
        test::registerTestComponents(r);
        log::setQuiet(true);
        return r;
    }();
    static AssetLibrary assets(assetsCopy());

    std::string_view text(reinterpret_cast<const char*>(data), size);
    parseJson(text);
    World world;
    SceneManager scenes(world, assets, registry);
    build(scenes, world, text);

    std::ofstream(assetsCopy() / "prefabs" / "fuzz.json", std::ios::binary) << text;
    build(scenes, world, R"({"objects": [{"id": "a", "prefab": "fuzz"},
        {"prefab": "fuzz", "overrides": [{"active": false}], "children": [{"name": "extra"}]}]})");
    return 0;
}
