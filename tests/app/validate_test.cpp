// familydays --validate: the scenes' errors, and the component classes no scene uses.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/validate.h"
#include "platform/core/log.h"
#include "support/game_fixture.h"
#include "support/temp_dir.h"

namespace fd::test {
namespace {

namespace fs = std::filesystem;

struct Lamp : Component {};
struct Bell : Component {};

class Validation : public ::testing::Test {
  protected:
    Validation() : root(makeTempDir("fd-validate")), assets(root) {
        log::setQuiet(true);
        registry.add<Lamp>("Lamp");
        registry.add<Bell>("Bell");
        write("scenes/index.json", R"({"Hall": "hall.json", "Porch": "porch.json"})");
        write("scenes/hall.json",
              R"({"objects": [{"name": "Light", "components": [{"type": "Lamp"}]}]})");
    }
    ~Validation() override { fs::remove_all(root); }

    void write(const std::string& file, const std::string& text) {
        fs::create_directories((root / file).parent_path());
        std::ofstream(root / file) << text;
    }
    ValidationReport validate() {
        SceneManager scenes(world, assets, registry);
        return validateScenes(scenes, registry, said);
    }

    fs::path root;
    World world;
    AssetLibrary assets;
    ComponentRegistry registry;
    std::ostringstream said;
};

TEST_F(Validation, AClassThatNoSceneUsesFails) {
    write("scenes/porch.json", R"({"objects": [{"name": "Door"}]})");
    ValidationReport report = validate();
    EXPECT_EQ(report.errors, 0);
    EXPECT_EQ(report.unusedClasses, std::vector<std::string>{"Bell"});
    EXPECT_FALSE(report.passed());
    EXPECT_NE(said.str().find("component class 'Bell' is used by no scene"), std::string::npos)
        << said.str();
}

// A prefab's components count for the scene that places it; every class used is a pass.
TEST_F(Validation, EveryClassUsedSomewherePasses) {
    write("prefabs/bell.json", R"({"name": "Bell", "components": [{"type": "Bell"}]})");
    write("scenes/porch.json", R"({"objects": [{"prefab": "bell"}]})");
    ValidationReport report = validate();
    EXPECT_TRUE(report.passed()) << said.str();
    EXPECT_NE(said.str().find("all scenes valid"), std::string::npos);
}

// A scene with an error stops nothing: the others are still read, and the error fails.
TEST_F(Validation, AnErrorFailsEvenWithEveryClassUsed) {
    write("scenes/porch.json",
          R"({"objects": [{"name": "Bell", "components": [{"type": "Bell", "Loud": 1}]}]})");
    ValidationReport report = validate();
    EXPECT_EQ(report.errors, 1);
    EXPECT_TRUE(report.unusedClasses.empty());
    EXPECT_FALSE(report.passed());
}

// The shipped scenes load without an error, and every class a scene file can name is used by
// one of them.
TEST_F(GameFixture, TheShippedScenesAreValidAndUseEveryClass) {
    std::ostringstream said;
    ValidationReport report = validateScenes(engine.scenes(), ComponentRegistry::global(), said);
    EXPECT_EQ(report.errors, 0) << said.str();
    for (const std::string& name : report.unusedClasses)
        ADD_FAILURE() << "component class '" << name << "' is used by no shipped scene";
    EXPECT_TRUE(report.passed());
}

}  // namespace
}  // namespace fd::test
