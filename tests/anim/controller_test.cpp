/*
 * Checks how animator controllers are read from JSON: what a good one holds, why a bad one is
 * refused and how the asset library finds one by name. The refusal and shipped-file tests call
 * parseAnimatorController directly, which gives a controller or else an error text with its line.
 * The loader test writes files into a temporary folder and asks the library for them. The last
 * test reads the controllers in the source tree, so a parser change that refuses one of them fails
 * here.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "anim_fixture.h"
#include "support/temp_dir.h"

namespace fd::test {
namespace {

TEST(AnimatorController, ReadsStatesParametersAndRules) {
    auto c = controllerFrom(kCharacter);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->defaultState, "Idle");  // the first state when none is named
    ASSERT_EQ(c->states.size(), 5u);
    EXPECT_FLOAT_EQ(c->findState("Walk")->rootMotionSpeed, 1.5f);
    EXPECT_FALSE(c->findState("Throw")->loop);
    // The pose can differ from the state's name: PushUp shows Exercise1, while Idle's pose is
    // called Idle too.
    EXPECT_EQ(c->findState("PushUp")->poseName(), "Exercise1");
    EXPECT_EQ(c->findState("Idle")->poseName(), "Idle");
    EXPECT_TRUE(c->hasParameter("leave"));
    ASSERT_EQ(c->rules.size(), 5u);
    EXPECT_EQ(c->rules[3].from, std::vector<std::string>{"PushUp"});
    EXPECT_TRUE(c->rules[4].atEnd);
}

TEST(AnimatorController, RejectsFilesThatDoNotFit) {
    struct Case {
        const char* text;
        const char* error;
        int line;
    } cases[] = {
        {"{\"states\": [", "", 1},
        {R"({"states": []})", "at least one state", 1},
        {"{\"states\": [{\"name\": \"A\"},\n {\"name\": \"A\"}]}", "two states are named 'A'", 1},
        {"{\"states\": [\n{\"name\": \"A\", \"length\": 0}]}", "length must be above 0", 2},
        {R"({"states": [{"name": "A", "speed": 2}]})", "unknown field 'speed'", 1},
        {R"({"states": [{"name": "A"}], "default": "B"})", "default state 'B'", 1},
        {R"({"states": [{"name": "A"}], "rules": [{"state": "B"}]})", "picks 'B'", 1},
        {R"({"states": [{"name": "A"}], "rules": [{"from": "B", "state": "A"}]})",
         "starts from 'B'", 1},
        {R"({"states": [{"name": "A"}], "rules": [{"when": "!walk", "state": "A"}]})",
         "reads 'walk'", 1},
        {R"({"parameters": {"walk": 1}, "states": [{"name": "A"}]})", "true or false", 1},
    };
    for (const Case& k : cases) {
        ControllerParse parsed = parseAnimatorController(k.text, "bad");
        EXPECT_FALSE(parsed.controller) << k.text;
        // Only a part of the message is compared, so the words around it may change.
        EXPECT_NE(parsed.error.find(k.error), std::string::npos) << parsed.error;
        EXPECT_EQ(parsed.errorLine, k.line) << k.text;
    }
}

TEST(AnimatorController, LoadsByPlainNameFromTheAssetFolder) {
    log::setQuiet(true);
    // Set up before the first load, so that the errors logged by the loader are caught.
    log::Capture logs;
    auto root = test::makeTempDir("fd-anim-loader");
    std::filesystem::create_directories(root / "animators");
    std::ofstream(root / "animators" / "dad.json") << kCharacter;
    std::ofstream(root / "animators" / "broken.json") << R"({"states": []})";
    AssetLibrary assets(root);
    installAnimatorControllerLoader(assets);

    auto dad = assets.find<AnimatorController>("dad");
    ASSERT_TRUE(dad);
    EXPECT_EQ(dad->name, "dad");
    EXPECT_EQ(assets.find<AnimatorController>("dad"), dad);  // read once
    EXPECT_FALSE(assets.find<AnimatorController>("missing"));
    auto broken = assets.find<AnimatorController>("broken");  // stands still, without states
    // A file that is there but does not parse still gives a controller under its name; a missing
    // one gives null.
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->name, "broken");
    EXPECT_TRUE(broken->states.empty());
    EXPECT_TRUE(logs.contains(log::Level::Error, "broken.json:1"));
    // This path leads to the dad.json that has just loaded, so it is the form of the name that
    // gets it refused.
    EXPECT_FALSE(assets.find<AnimatorController>("../animators/dad"));
    EXPECT_TRUE(logs.contains(log::Level::Error, "not a plain name"));
    std::filesystem::remove_all(root);
}

TEST(AnimatorController, EveryShippedControllerReads) {
    auto folder = std::filesystem::path(FD_SOURCE_DIR) / "assets" / "animators";
    for (auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path());
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ControllerParse parsed = parseAnimatorController(text, entry.path().stem().string());
        EXPECT_TRUE(parsed.controller)
            << entry.path().filename().string() << ":" << parsed.errorLine << ": " << parsed.error;
    }
}

}  // namespace
}  // namespace fd::test
