// Configuration left unset in the scene: the step that needs it logs one line naming the
// object and the field, skips only that part, and the rest of the step still runs.
#include <functional>
#include <string>
#include <vector>

#include "support/spine_scene.h"

namespace fd::test {
namespace {

class MissingConfigTest : public SpineTest {
  protected:
    // Joins the logged errors, one per line, so that a failed expectation shows what was logged
    // instead.
    std::string errors() const {
        std::string all;
        for (const log::Line& line : logs.lines())
            if (line.level == log::Level::Error) all += line.text + "\n";
        return all;
    }
    // The single line is both first and last, so its AllowWin counts when the talk is closed.
    void talkOfOneWinningLine() {
        game::Dialogues line;
        line.chat = "Hello";
        line.AllowWin = true;
        zones[2]->talk = {game::LevelTalk{{line}}};
        zones[2]->Statement();
    }
};

TEST_F(MissingConfigTest, AnUnsetFieldIsOneLineAndTheRestOfTheStepRuns) {
    // The cases are built before any scene is started, and each one gets its own scene. The
    // callbacks therefore go through the fixture and look up gm and zones only when called.
    struct Case {
        const char* name;
        std::function<void()> unset;
        std::function<void()> act;
        std::function<const Object&()> owner;
        const char* field;  // as the logged line names it
        std::function<bool()> restRan;
    };
    // The return type is spelled out because a deduced one would drop the reference.
    auto manager = [this]() -> const Object& { return gm->object(); };
    auto zone = [this]() -> const Object& { return zones[2]->object(); };
    const std::vector<Case> cases = {
        {"instructions without their text", [this] { gm->StatementText = nullptr; },
         [this] {
             gm->LevelInstructions();
             run(5.0);
         },
         manager, "StatementText", [this] { return shown(gm->OkButton); }},
        {"info without its text", [this] { gm->InfoText = nullptr; }, [this] { gm->LevelInfo(); },
         manager, "InfoText", [this] { return shown(gm->Info); }},
        {"zone talk without the dialogue text", [this] { gm->Dialogtext = nullptr; },
         [this] { talkOfOneWinningLine(); }, zone, "Dialogtext",
         [this] { return shown(gm->DialogBox); }},
        {"a winning talk closed without the driving controls",
         [this] { gm->DrivingCanvas = nullptr; },
         [this] {
             talkOfOneWinningLine();
             zones[2]->BoxOff();
             // Leaves time for Win to come up after the close.
             run(1.5);
         },
         manager, "DrivingCanvas", [this] { return shown(gm->Win); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(2);
        run(3.0);  // past the opening view
        c.unset();
        // Clearing here limits the count below to errors logged by the act itself.
        logs.clear();
        c.act();
        EXPECT_EQ(logs.count(log::Level::Error), 1) << errors();
        std::string expected = "on '" + c.owner().path() + "': " + c.field + " is not set";
        EXPECT_TRUE(logs.contains(log::Level::Error, expected)) << expected << "\n" << errors();
        EXPECT_TRUE(c.restRan());
        // owner and restRan read objects of this scene, so both must be used before it is cleared
        // for the next start.
        world.clearScene();
        step();
    }
}

}  // namespace
}  // namespace fd::test
