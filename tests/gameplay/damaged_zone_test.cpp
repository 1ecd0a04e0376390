// One damaged level zone costs only its own level: the gameplay scene loads with that zone
// empty, the other levels play, and choosing the damaged one goes back to the level selection.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/autoplay/autoplay_runner.h"
#include "gameplay/gameplay_fixture.h"

namespace fd::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kZone = "scenes/gameplay/level_10.json";

int lineAt(const std::string& text, size_t at) {
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + at, '\n'));
}

struct Damaged {
    std::string text;
    std::string logged;  // the first error, with file and line
};

struct Damage {
    const char* name;
    Damaged (*damage)(const std::string& good);  // nullptr: a folder in the file's place
};

const Damage kDamages[] = {
    {"truncated",
     [](const std::string& good) {
         std::string text = good.substr(0, good.size() / 2);
         return Damaged{
             text, kZone + (":" + std::to_string(lineAt(text, text.size())) + ": syntax error")};
     }},
    {"a folder", nullptr},
    {"an unknown field",
     [](const std::string& good) {
         std::string text = good;
         const std::string component = R"({"type": "LevelEnbalesDisables",)";
         size_t at = text.find(component);
         text.insert(at + component.size(), R"( "Speeed": 2,)");
         return Damaged{text, kZone + (":" + std::to_string(lineAt(text, at)) +
                                       ": object 'zone10', component 'LevelEnbalesDisables', "
                                       "field 'Speeed': unknown field 'Speeed'")};
     }},
};

class DamagedZone : public GameplayTest, public ::testing::WithParamInterface<Damage> {
  protected:
    static Damaged damaged(const Damage& d) {
        if (!d.damage)
            return {"", kZone + std::string(":0: cannot read the file, included from "
                                            "scenes/gameplay.json:")};
        std::stringstream good;
        good << std::ifstream(defaultAssetsDir() / kZone).rdbuf();
        return d.damage(good.str());
    }
    static fs::path damagedAssets(const Damage& d) {
        fs::path assets = copyOfShippedAssets(makeTempDir("fd-damaged-zone"));
        fs::path zone = assets / kZone;
        fs::remove(zone);
        if (d.damage)
            std::ofstream(zone) << damaged(d).text;
        else
            fs::create_directory(zone);
        return assets;
    }
    DamagedZone() : GameplayTest(damagedAssets(GetParam())), logged(damaged(GetParam()).logged) {}
    ~DamagedZone() override { fs::remove_all(engine.assets().root().parent_path()); }

    const std::string logged;
};

TEST_P(DamagedZone, OnlyItsLevelIsLost) {
    // The bot wins another level from the same scene, as a player would.
    std::ostringstream out;
    AutoplaySession session(engine, {3}, out);
    while (session.beforeFrame())
        step();
    ASSERT_EQ(session.results().size(), 1u);
    EXPECT_TRUE(session.results()[0].won) << out.str();
    EXPECT_TRUE(logs.contains(log::Level::Error, logged));
    EXPECT_TRUE(
        logs.contains(log::Level::Error, "scene 'Gameplay' loaded without its damaged files"));

    // The damaged level, chosen as the level selection chooses it, bounces back there.
    logs.clear();
    prefs().setInt("Level", 10);
    load("Loading");
    for (int i = 0; i < 900 && engine.scenes().currentScene() != "LevelSelector"; ++i)
        step();
    EXPECT_EQ(engine.scenes().currentScene(), "LevelSelector");
    EXPECT_TRUE(
        logs.contains(log::Level::Error,
                      "the zone of level 10 has no LevelEnbalesDisables; going to the level "
                      "selection"));

    // The validator still fails on it.
    std::vector<LoadError> errors = engine.scenes().validate("Gameplay");
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().text().find(logged), std::string::npos) << errors.front().text();
}

INSTANTIATE_TEST_SUITE_P(Zone10, DamagedZone, ::testing::ValuesIn(kDamages), [](const auto& info) {
    std::string name = info.param.name;
    std::erase(name, ' ');
    return name;
});

}  // namespace
}  // namespace fd::test
