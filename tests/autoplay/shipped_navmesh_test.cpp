#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "app/autoplay/autoplay_runner.h"
#include "support/game_fixture.h"

namespace fd::test {
namespace {

namespace fs = std::filesystem;

// The levels whose scenery the shipped navigation meshes are built from (see
// assets/navmesh/README.md): the town, the zones with solid props of their own, and a drive.
const std::vector<int> kMeshLevels = {3, 10, 12, 20, 28, 37};

std::set<std::string> meshFiles(const fs::path& dir) {
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (entry.path().extension() == ".bin") names.insert(entry.path().filename().string());
    return names;
}

// The assets without their navigation meshes, so that the game builds every one it needs into
// the data folder, as refreshing them does.
fs::path assetsWithoutMeshes() {
    fs::path assets = copyOfShippedAssets(makeTempDir("fd-navmesh-check"));
    for (const std::string& name : meshFiles(assets / "navmesh"))
        fs::remove(assets / "navmesh" / name);
    return assets;
}

class ShippedNavMeshes : public GameFixture {
  protected:
    ShippedNavMeshes() : GameFixture(assetsWithoutMeshes()) {}
    ~ShippedNavMeshes() override { fs::remove_all(engine.assets().root().parent_path()); }
};

// A change to the scenery changes the meshes' names (the hash of what they are built from); a
// shipped file left behind would make every first launch build its mesh again.
TEST_F(ShippedNavMeshes, MatchTheSceneryTheyAreBuiltFrom) {
    std::ostringstream out;
    AutoplaySession session(engine, kMeshLevels, out);
    while (session.beforeFrame())
        step();
    ASSERT_TRUE(session.allWon()) << out.str();

    const std::set<std::string> needed = meshFiles(dataDir / "navmesh");
    const std::set<std::string> shipped = meshFiles(defaultAssetsDir() / "navmesh");
    ASSERT_FALSE(needed.empty()) << "the levels built no navigation mesh";
    for (const std::string& name : shipped)
        EXPECT_TRUE(needed.contains(name))
            << "assets/navmesh/" << name << " is stale: no shipped scenery gives it any more. "
            << "Refresh the meshes as assets/navmesh/README.md says.";
    for (const std::string& name : needed)
        EXPECT_TRUE(shipped.contains(name))
            << "assets/navmesh/" << name << " is missing: the scenery as it is now gives it. "
            << "Refresh the meshes as assets/navmesh/README.md says.";
}

}  // namespace
}  // namespace fd::test
