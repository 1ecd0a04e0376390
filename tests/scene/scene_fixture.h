#pragma once
// A world with its own registry of the test components, over a temporary asset folder that
// tests write scene, prefab and asset files into.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/scene/registry.h"
#include "platform/scene/scene_manager.h"
#include "scene/test_components.h"
#include "support/temp_dir.h"

namespace fd::test {

class SceneFixture : public ::testing::Test {
  protected:
    SceneFixture() : root(makeTempDir("fd-scene")), assets(root) {
        log::setQuiet(true);
        registerTestComponents(registry);
        Counter::destroyed = 0;
        Tracker::events.clear();
    }
    ~SceneFixture() override {
        scenes_.reset();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    void write(const std::string& path, const std::string& text) {
        auto file = root / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    // Made on first use, so a test writes its scene index first.
    SceneManager& scenes() {
        if (!scenes_) scenes_ = std::make_unique<SceneManager>(world, assets, registry);
        return *scenes_;
    }
    LoadResult load(const std::string& text) { return scenes().instantiateText(text, "t.json"); }
    // The objects of a one-object scene, with its components.
    Object& only(const LoadResult& r) {
        EXPECT_TRUE(r.ok) << errorsOf(r);
        EXPECT_EQ(r.roots.size(), 1u);
        return *r.roots.at(0);
    }
    static std::string errorsOf(const LoadResult& r) {
        std::string all;
        for (auto& e : r.errors)
            all += e.text() + "\n";
        return all;
    }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            world.frame(1.0 / 60.0);
    }

    std::filesystem::path root;
    World world;
    ComponentRegistry registry;
    AssetLibrary assets;
    log::Capture logs;

  private:
    std::unique_ptr<SceneManager> scenes_;
};

}  // namespace fd::test
