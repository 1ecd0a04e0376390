// Every component of the father, the family, the cameras and the tasks loads from a scene
// file under its own name, with its fields and records.
#include "characters/PerformTask.h"
#include "characters/RPGCamera.h"
#include "characters/SidePlayers.h"
#include "characters_fixture.h"
#include "cutscenes/EyeCutScene.h"
#include "dialogue/CameraMoveRight.h"
#include "dialogue/HalfCamView.h"

namespace fd::test {
namespace {

// Loads one scene text holding the components and then reads chosen fields back from the live
// world. Objects refer to each other by "#id", also to ones written further down, as the father
// does with the spot, so references have to work regardless of order. Load errors are reported
// first; the lookups by type that follow sample strings, numbers, lists, records and references.
TEST_F(CharactersTest, ComponentsLoadFromSceneFiles) {
    LoadResult loaded = engine.scenes().instantiateText(R"({"objects": [
      {"id": "father", "name": "Father", "tag": "Player", "components": [
        {"type": "CharacterMover"},
        {"type": "PlayerMove", "speed": 5, "jumpSpeed": 7, "gravity": 18},
        {"type": "PlayerInputControllerC", "walkSpeed": 5, "sprintSpeed": 10},
        {"type": "PlayerAnimationC", "b_Animator": true, "runMaxAnimationSpeed": 1.2},
        {"type": "Player", "SonBtn": "#spot", "Next1": "#spot"}]},
      {"id": "spot", "name": "Spot", "components": [
        {"type": "NavMeshTest", "Destination": "#father", "dog": true},
        {"type": "ChangePlayer", "TexNum": 3, "Next": "#father"},
        {"type": "PerformTask", "Dialogue": true, "TaskAnim": "Wave", "waitTime": 1.5,
         "WalkModels": [{"Model": "#spot", "Destination": "#father"}],
         "EnableObjects": ["#father"]},
        {"type": "SidePlayers", "BedSon": "#father", "CarDaughter": "#spot"}]},
      {"id": "camera", "name": "MainCamera", "components": [
        {"type": "RPGCamera", "target": "#father", "distance": 5, "LevelRotation": [0, 90]},
        {"type": "CameraMoveLeft", "Target": "#spot"},
        {"type": "CameraMoveRight", "Target": "#spot"},
        {"type": "HalfCamView", "Cam": "#camera", "width": 0.25}]},
      {"id": "slider", "name": "TurnSlider", "components": [
        {"type": "PlayerRotate", "CurrentPlayer": "#father"},
        {"type": "Sprint"}]},
      {"id": "blink", "name": "Blink", "active": false, "components": [
        {"type": "EyeCutScene", "TextTime": 2, "Statement": "Later"}]}
    ]})");
    // ADD_FAILURE does not end the test, so a bad scene shows all its load errors in one run.
    for (auto& e : loaded.errors)
        ADD_FAILURE() << e.text();

    auto* task = world.findByType<game::PerformTask>();
    // This check is fatal because the lines below dereference task; the size check does the same
    // for WalkModels[0].
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->TaskAnim, "Wave");
    ASSERT_EQ(task->WalkModels.size(), 1u);
    // This reference sits in a record inside a list. Reading the name Father shows that "#father"
    // became the object itself.
    EXPECT_EQ(task->WalkModels[0].Destination->name(), "Father");
    EXPECT_EQ(world.findByType<game::RPGCamera>()->LevelRotation.size(), 2u);
    EXPECT_EQ(world.findByType<game::SidePlayers>()->CarDaughter->name(), "Spot");
    EXPECT_EQ(world.findByType<game::CameraMoveRight>()->Target->name(), "Spot");
    EXPECT_FLOAT_EQ(world.findByType<game::HalfCamView>()->width, 0.25f);
    // The Blink object is inactive, so this search passes true to take in inactive objects as
    // well.
    EXPECT_EQ(world.findAllByType<game::EyeCutScene>(true).front()->Statement, "Later");
}

}  // namespace
}  // namespace fd::test
