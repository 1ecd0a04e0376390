// The shipped gameplay scene: it loads and fits its bounds, an unbuilt level sends the player
// back to the level selection, and levels 3, 10 and 28 are played from their instructions to
// the success panel the way a person plays them.
#include <gtest/gtest.h>

#include "ads/SuccessBanner.h"
#include "characters/Destinations.h"
#include "characters/Positions.h"
#include "characters/RPGCamera.h"
#include "common/Quest.h"
#include "gameplay/gameplay_fixture.h"
#include "level/LevelEnbalesDisables.h"
#include "platform/kits/driving/drive_pedal.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/registry.h"
#include "platform/ui/image.h"

namespace fd::test {
namespace {

// The bounds the scene's components declare, checked on the scene as it stands: one line per
// misfit, "object Type.field: what".
std::vector<std::string> gameplayConfigErrors(World& world) {
    struct Lines : ConfigReport {
        std::vector<std::string> lines;
        void problem(const Object& object, const std::string& component, const std::string& field,
                     const std::string& message) override {
            std::string where = component.empty() ? "" : " " + component;
            if (!field.empty()) where += "." + field;
            lines.push_back(object.path() + where + ": " + message);
        }
    } report;
    ComponentRegistry::global().checkConfiguration(world.objects(), report);
    return report.lines;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines)
        out += l + "\n";
    return out;
}

TEST_F(GameplayTest, ShippedSceneLoadsAndFitsItsBounds) {
    play(3);
    EXPECT_EQ(engine.scenes().currentScene(), "Gameplay");
    EXPECT_EQ(gameplayConfigErrors(world), std::vector<std::string>{})
        << joined(gameplayConfigErrors(world));
    EXPECT_EQ(logs.count(log::Level::Error), 0);
}

// Each broken bound is named by the check, with the object and field it lives in.
TEST_F(GameplayTest, BoundsCheckNamesEachMisfit) {
    play(3);
    struct Case {
        const char* name;
        std::function<void(game::GameManager&)> breakIt;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"a zone missing", [](game::GameManager& m) { m.LevelZones.pop_back(); }, "holds 39 zones"},
        {"a zone unset", [](game::GameManager& m) { m.LevelZones[7] = nullptr; },
         "LevelZones[7]: is not set"},
        {"half-built zone",
         [this](game::GameManager& m) {
             Object& zone = *m.LevelZones[39];
             world.destroy(*zone.getComponent<game::LevelEnbalesDisables>());
             step(1, kStep);
             world.createObject("Stray prop", &zone);
         },
         "holds content but no LevelEnbalesDisables"},
        {"statements short",
         [](game::GameManager& m) { m.getComponent<game::Quest>()->LevelStatements.resize(39); },
         "Quest.LevelStatements: holds 39 entries, needs 40"},
        {"camera headings short",
         [](game::GameManager& m) {
             m.MainCamera->getComponent<game::RPGCamera>()->LevelRotation.resize(12);
         },
         "RPGCamera.LevelRotation: holds 12 entries, needs 40"},
        {"reference unset", [](game::GameManager& m) { m.OkButton = nullptr; },
         "GameManager.OkButton: is not set"},
        {"spawn point unset",
         [](game::GameManager& m) {
             m.LevelZones[3]->getComponent<game::LevelEnbalesDisables>()->LevelPosition = nullptr;
         },
         "LevelPosition: is not set; level 3 starts on its spawn point"},
        {"family spots outside the zones",
         [this](game::GameManager&) {
             world.createObject("Stray Spots").addComponent<game::Positions>();
         },
         "Stray Spots Positions: is outside every level zone"},
        {"family spots short of their level",
         [this](game::GameManager& m) {
             Object& o = world.createObject("Walks", m.LevelZones[3].get());
             o.addComponent<game::Destinations>().otherPositions.resize(2);
         },
         "Destinations.otherPositions: holds 2 records, needs one for level 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        play(3);
        c.breakIt(gm());
        std::string found = joined(gameplayConfigErrors(world));
        EXPECT_NE(found.find(c.expected), std::string::npos) << found;
    }
}

TEST_F(GameplayTest, UnbuiltLevelLogsTheErrorAndReturnsToTheLevelSelection) {
    // A zone with nothing built in it yet: its level set-up is taken away before the game
    // manager starts the level.
    prefs().setInt("Level", 3);
    ASSERT_TRUE(engine.scenes().loadNow("Gameplay").ok);
    game::GameManager& gameManager = gm();
    Object& manager = gameManager.object();
    manager.setActive(false);
    world.destroy(*gameManager.LevelZones[3]->getComponent<game::LevelEnbalesDisables>());
    step(1, kStep);
    manager.setActive(true);
    step(2, kStep);
    EXPECT_TRUE(
        logs.contains(log::Level::Error, "the zone of level 3 has no LevelEnbalesDisables"));
    EXPECT_EQ(engine.scenes().currentScene(), "LevelSelector");
    EXPECT_EQ(prefs().getInt("Level"), 3);  // the choice is kept; progress is untouched
}

// Level 3: the daughter asks for a cat; the fur picked in the catalogue is stored and wins.
TEST_F(GameplayTest, Level3TheCatsFurChosenInTheCatalogue) {
    play(3);
    readInstructions();
    Object& daughter = *gm().Daughter;
    ASSERT_TRUE(walkUntil(daughter.position(), [&] { return shown(gm().DialogBox); }))
        << "no talk with the daughter";
    vec3 atTalk = father().position();
    run(1.0, kStep);
    EXPECT_LT(flatDistance(father().position(), atTalk), 0.3f) << "the conversation view moved him";
    talkThrough();
    ASSERT_TRUE(walkUntil(world.findObject("Pet Catalogue")->position(), [&] {
        return world.findObject("Cat Fur 2") != nullptr;
    })) << "the catalogue never opened";
    press("Cat Fur 2");
    EXPECT_EQ(prefs().getInt("CatTex"), 1);
    expectSuccessPanel();
    // Each promotion tile under the panel opens the store page of the game it pictures.
    step(1, kStep);
    auto* promotion = world.findByType<game::SuccessBanner>();
    ASSERT_NE(promotion, nullptr) << "the success panel promotes nothing";
    for (auto [tile, image] : {std::pair{"Promotion 1", promotion->BannerImage},
                               std::pair{"Promotion 2", promotion->BannerImage1}}) {
        const auto& sprites = promotion->BannerSprites;
        auto shown = std::find(sprites.begin(), sprites.end(), image->sprite());
        ASSERT_NE(shown, sprites.end()) << tile << " shows no promoted game";
        press(tile);
        // On the desktop a store link is not opened but shown as a notice, and logged.
        EXPECT_TRUE(logs.contains(
            "'market://details?id=" + promotion->Bannerurl[shown - sprites.begin()] + "'"))
            << tile << " opens nothing";
    }
    EXPECT_EQ(logs.count(log::Level::Error), 0);
}

// The dialogue line has its own room in the box: a long line wraps before the buttons.
TEST_F(GameplayTest, DialogueLinesKeepClearOfTheirButtons) {
    play(3);
    Ui& ui = world.service<Ui>();
    for (const char* box : {"Dialogue Box", "Chat Box"}) {
        Object* shownBox = nullptr;
        for (Object* o : world.objects())
            if (o->name() == box) shownBox = o;
        ASSERT_NE(shownBox, nullptr) << box;
        shownBox->setActive(true);
        Rect line = ui.screenRect(*shownBox->findChild("Line"));
        for (const char* button : {"Next", "Close"}) {
            Rect b = ui.screenRect(*shownBox->findChild(button));
            EXPECT_LT(line.max.x, b.min.x) << box << ": the line runs into " << button;
        }
        shownBox->setActive(false);
    }
}

// A talk in the car leaves every driving control free to press.
TEST_F(GameplayTest, TheChatBoxKeepsClearOfTheDrivingControls) {
    play(11);
    Ui& ui = world.service<Ui>();
    Object* chatBox = nullptr;
    for (Object* o : world.objects())
        if (o->name() == "Chat Box") chatBox = o;
    ASSERT_NE(chatBox, nullptr);
    chatBox->setActive(true);
    Rect box = ui.screenRect(*chatBox);
    std::vector<DrivePedal*> pedals = world.findAllByType<DrivePedal>(/*includeInactive=*/true);
    ASSERT_FALSE(pedals.empty());
    for (DrivePedal* pedal : pedals) {
        Rect p = ui.screenRect(pedal->object());
        bool apart = p.max.x < box.min.x || p.min.x > box.max.x || p.max.y < box.min.y ||
                     p.min.y > box.max.y;
        EXPECT_TRUE(apart) << "the chat box covers '" << pedal->object().path() << "'";
    }
}

// After the last level "Level" holds 40: the scene sends the player to the level selection
// quietly, with nothing of the level (the follow camera among it) complaining on the way.
TEST_F(GameplayTest, AfterTheLastLevelTheSceneGoesQuietlyToTheLevelSelection) {
    prefs().setInt("Level", 40);
    load("Gameplay");
    step(3, kStep);
    EXPECT_EQ(engine.scenes().currentScene(), "LevelSelector");
    for (const auto& line : logs.lines())
        EXPECT_NE(line.level, log::Level::Error) << line.text;
}

// A finger holds the turn slider off centre while a task hides the on-foot controls and lifts
// meanwhile: when the controls come back, nobody is turning the father.
TEST_F(GameplayTest, TheTurnSliderLetsGoWhenTheControlsHideUnderTheFinger) {
    play(3);
    readInstructions();
    Ui& ui = world.service<Ui>();
    Rect bar = ui.screenRect(*world.findObject("Turn Slider"));
    vec2 rightEnd(bar.max.x - 4.0f, bar.center().y);
    ui.pointerDown(rightEnd, 1);
    step(1, kStep);
    gm().CharacterControlsOff();
    step(1, kStep);
    ui.pointerUp(rightEnd, 1);
    step(1, kStep);
    gm().CharacterControlsOn();
    vec3 facing = father().forward();
    run(1.0, kStep);
    EXPECT_LT(angleBetween(facing, father().forward()), 1.0f) << "the father spins on his own";
}

// Level 10: three change spots, son, father, daughter; the outfits follow the cut scenes.
TEST_F(GameplayTest, Level10ChangeSpotsDressTheFamily) {
    play(10);
    readInstructions();
    struct Spot {
        const char* spot;
        const char* button;
    };
    for (Spot s :
         {Spot{"Son's Change Spot", "Son Clothes"}, Spot{"Father's Change Spot", "Father Clothes"},
          Spot{"Daughter's Change Spot", "Daughter Clothes"}}) {
        SCOPED_TRACE(s.spot);
        ASSERT_TRUE(runUntil([&] { return world.findObject(s.spot) != nullptr; }, 10.0));
        vec3 where = world.findObject(s.spot)->position();
        ASSERT_TRUE(walkUntil(where, [&] { return world.findObject(s.button) != nullptr; }))
            << "father at " << father().position().x << ", " << father().position().z;
        press(s.button);
        run(0.5, kStep);
        EXPECT_EQ(world.findObject(s.button), nullptr) << "the used button came back";
    }
    Object* finish = nullptr;
    ASSERT_TRUE(runUntil(
        [&] { return (finish = world.findObject("Show Off in the Hall")) != nullptr; }, 10.0));
    ASSERT_TRUE(walkUntil(finish->position(), [&] { return shown(gm().SuccessCam); }));
    expectSuccessPanel();
    for (const char* button : {"Son Clothes", "Father Clothes", "Daughter Clothes"})
        EXPECT_EQ(world.findObject(button), nullptr) << button << " shows beside the success panel";
    auto texture = [&](const Ref<Object>& body) {
        return body->getComponentInChildren<MeshRenderer>()->material().texture;
    };
    EXPECT_EQ(texture(gm().Son), "son_2");
    EXPECT_EQ(texture(gm().Daughter), "daughter_2");
    EXPECT_EQ(texture(gm().Father), "father_coat_2");
    EXPECT_EQ(logs.count(log::Level::Error), 0);
}

// Level 28: board the car, drive round by the office and home, the front door, the welcome.
TEST_F(GameplayTest, Level28DriveHomeAndGreetTheFamily) {
    play(28);
    readInstructions();
    ASSERT_TRUE(walkUntil(world.findObject("At the Car Door")->position(),
                          [&] { return shown(gm().CarInButton); }));
    press(gm().CarInButton);
    ASSERT_TRUE(runUntil([&] { return gm().CarCamera->activeInHierarchy(); }, 5.0));

    const std::vector<vec3> loop = {{13, 0, -17}, {-30, 0, -18}, {-38, 0, -12}, {-38, 0, 30},
                                    {-30, 0, 36}, {30, 0, 36},   {36, 0, 30},   {36, 0, -12},
                                    {30, 0, -18}, {16, 0, -18},  {13, 0, -14},  {13, 0, -11}};
    ASSERT_TRUE(driveUntil(
        loop, [&] { return father().activeInHierarchy(); }, 180.0))
        << "the car never parked at home; it is at " << gm().Car->position().x << ", "
        << gm().Car->position().z;
    // On foot again: the front door lets him in to the family, who wait inside.
    Object* door = world.findObject("The Front Door");
    ASSERT_NE(door, nullptr) << "no front door to walk to";
    ASSERT_TRUE(walkUntil(door->position(),
                          [&] { return world.findObject("Greet the Family") != nullptr; }))
        << "never reached the front door; the father is at " << father().position().x << ", "
        << father().position().z;
    vec3 family = world.findObject("Greet the Family")->position();
    ASSERT_TRUE(walkUntil(family, [&] { return shown(gm().DialogBox); })) << "no welcome";
    EXPECT_TRUE(gm().Mother->activeInHierarchy());
    talkThrough();
    expectSuccessPanel();
    EXPECT_EQ(logs.count(log::Level::Error), 0);
}

}  // namespace
}  // namespace fd::test
