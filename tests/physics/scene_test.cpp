/*
 * Loads small JSON scenes through a SceneManager and checks the physics components that come out.
 * The text goes to instantiateText, which builds objects in the fixture's world and gathers
 * problems in a LoadResult; the first test then finds the objects by name and reads their fields
 * back. Component types and named meshes must be known before a scene that uses them is loaded,
 * which the fixture's constructor sees to. A line test shows that a loaded mesh really collides,
 * and a missing mesh must give exactly one error.
 */
#include <gtest/gtest.h>

#include "physics_fixture.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/character_mover.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/register.h"
#include "platform/scene/scene_manager.h"

namespace fd::test {
namespace {

class PhysicsScene : public PhysicsFixture {
  protected:
    PhysicsScene() {
        registerPhysicsComponents(registry);
        auto floor = std::make_shared<MeshData>();
        floor->positions = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
        // Both triangles face up: for 0, 2, 1 the edges (10, 0, 10) and (10, 0, 0) have the cross
        // product (0, 100, 0), toward the start of the line test.
        floor->indices = {0, 2, 1, 0, 3, 2};
        assets.add<MeshData>("floor", floor);
    }
    // The registry and the library are declared before scenes, which is built from them, so they
    // exist first and outlive it.
    ComponentRegistry registry;
    AssetLibrary assets{"/nonexistent"};
    SceneManager scenes{world, assets, registry};
};

TEST_F(PhysicsScene, ComponentsReadTheirFieldsFromSceneFiles) {
    LoadResult loaded = scenes.instantiateText(R"({"objects": [
      {"id": "zone", "name": "Zone", "components": [
        {"type": "BoxCollider", "isTrigger": true, "size": [4, 2, 6], "center": [0, 1, 0]}]},
      {"id": "car", "name": "Car", "components": [
        {"type": "Rigidbody", "mass": 1200, "drag": 5, "isKinematic": true, "useGravity": false},
        {"type": "CapsuleCollider", "radius": 0.6, "height": 4, "direction": "z"}]},
      {"id": "floor", "name": "Floor", "components": [{"type": "MeshCollider", "mesh": "floor"}]},
      {"id": "father", "name": "Father", "components": [
        {"type": "CharacterMover", "center": [0, 1, 0], "radius": 0.4, "stepOffset": 0.25}]}
    ]})");
    for (auto& e : loaded.errors)
        ADD_FAILURE() << e.text();

    auto* zone = world.findObject("Zone")->getComponent<BoxCollider>();
    EXPECT_TRUE(zone->isTrigger());
    EXPECT_EQ(zone->size(), vec3(4, 2, 6));
    EXPECT_EQ(zone->center(), vec3(0, 1, 0));
    auto* body = world.findObject("Car")->getComponent<Rigidbody>();
    EXPECT_EQ(body->mass(), 1200.0f);
    EXPECT_EQ(body->drag(), 5.0f);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_FALSE(body->useGravity());
    EXPECT_EQ(world.findObject("Car")->getComponent<CapsuleCollider>()->direction(),
              CapsuleCollider::Axis::Z);
    auto* mover = world.findObject("Father")->getComponent<CharacterMover>();
    EXPECT_EQ(mover->center(), vec3(0, 1, 0));
    EXPECT_EQ(mover->radius(), 0.4f);
    EXPECT_EQ(mover->stepOffset(), 0.25f);

    auto hit = physics.lineTest(vec3(2, 5, 2), vec3(2, -5, 2));
    ASSERT_TRUE(hit) << "the mesh from the asset library collides";
    EXPECT_EQ(hit->object().name(), "Floor");
}

TEST_F(PhysicsScene, UnknownMeshIsALoadError) {
    LoadResult loaded = scenes.instantiateText(R"({"objects": [
      {"id": "floor", "name": "Floor", "components": [{"type": "MeshCollider", "mesh": "nope"}]}
    ]})");
    // Fatal, so that errors[0] is read only when it exists.
    ASSERT_EQ(loaded.errors.size(), 1u);
    EXPECT_NE(loaded.errors[0].text().find("unknown mesh 'nope'"), std::string::npos);
}

}  // namespace
}  // namespace fd::test
