// Primitives and model files: closed, outward-facing geometry, slots as submeshes, and the
// faults of a model file reported with their line.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/scene/mesh_library.h"
#include "support/fixture.h"

namespace fd::test {
namespace {

// Every triangle winds counter-clockwise (right-handed) seen from where its normals point.
void expectOutwardTriangles(const MeshData& m, vec3 inside) {
    // A failed ASSERT leaves only this helper, and the calling test goes on. These size checks
    // come first because the loop indexes positions and normals without further bounds checks.
    ASSERT_EQ(m.indices.size() % 3, 0u);
    ASSERT_EQ(m.normals.size(), m.positions.size());
    ASSERT_EQ(m.uvs.size(), m.positions.size());
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        for (int k = 0; k < 3; ++k)
            ASSERT_LT(m.indices[i + k], m.positions.size());
        vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]],
             c = m.positions[m.indices[i + 2]];
        vec3 face = glm::cross(b - a, c - a);
        // A triangle with two corners at one point has no area, so its cross product gives no
        // direction to compare.
        if (glm::length(face) < 1e-7f) continue;  // the poles of a sphere
        // The sum is left unnormalised, since only the sign of the dot products below matters.
        vec3 normal =
            m.normals[m.indices[i]] + m.normals[m.indices[i + 1]] + m.normals[m.indices[i + 2]];
        EXPECT_GT(glm::dot(face, normal), 0.0f) << m.name << " triangle " << i / 3;
        // Winding and normals could agree and both point inwards, so the normal is also compared
        // with the direction from `inside` to the triangle's centre. This suits convex shapes with
        // `inside` behind every face.
        EXPECT_GT(glm::dot(normal, (a + b + c) / 3.0f - inside), 0.0f) << m.name;
    }
}

TEST(MeshLibrary, PrimitivesAreClosedAndFaceOutwards) {
    struct Case {
        const char* name;
        vec3 low, high;
    };
    for (const Case& c :
         {Case{"box", vec3(-0.5f), vec3(0.5f)}, Case{"sphere", vec3(-0.5f), vec3(0.5f)},
          Case{"capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
          Case{"cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
          Case{"plane", {-5, 0, -5}, {5, 0, 5}}}) {
        auto mesh = makePrimitive(c.name);
        ASSERT_TRUE(mesh) << c.name;
        vec3 low(1e9f), high(-1e9f);
        for (vec3 p : mesh->positions)
            low = glm::min(low, p), high = glm::max(high, p);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(low[k], c.low[k], 1e-4f) << c.name;
            EXPECT_NEAR(high[k], c.high[k], 1e-4f) << c.name;
        }
        // A flat plane encloses nothing, so a point one unit below it serves as the inside and its
        // faces must point up.
        expectOutwardTriangles(*mesh, vec3(0, std::string(c.name) == "plane" ? -1.0f : 0.0f, 0));
    }
    EXPECT_EQ(makePrimitive("teapot"), nullptr);
}

TEST(MeshLibrary, ModelPartsAreMovedAndGroupedBySlot) {
    // The slots come in the order 1, 0, 1, so the parser has to regroup the indices. The second
    // box names no material and falls into slot 0.
    ModelLoad load = parseModel(R"({"parts": [
        {"shape": "box", "position": [0, 1, 0], "material": 1},
        {"shape": "box", "position": [5, 0, 0], "scale": [-1, 1, 1]},
        {"shape": "sphere", "scale": [2, 2, 2], "material": 1}
    ]})",
                                "test");
    ASSERT_TRUE(load.mesh) << load.error;
    const MeshData& m = *load.mesh;
    ASSERT_EQ(m.submeshes.size(), 2u);
    // Slot 0 holds only the mirrored box, moved to x = 5.
    EXPECT_EQ(m.submeshes[0].firstIndex, 0u);
    // A box is 6 faces of 2 triangles, 36 indices.
    EXPECT_EQ(m.submeshes[0].indexCount, 36u);
    for (uint32_t i = 0; i < 36; ++i)
        EXPECT_NEAR(std::abs(m.positions[m.indices[i]].x - 5), 0.5f, 1e-5f);
    EXPECT_EQ(m.submeshes[1].firstIndex + m.submeshes[1].indexCount, m.indices.size());
    // A mirrored part still winds outwards.
    MeshData mirrored = m;
    // Slot 0 comes first, so cutting the list to 36 indices leaves the mirrored box alone, while
    // the positions and normals stay whole for the helper's size checks. A scale of -1 on one axis
    // reverses the winding, so this fails unless the parser turns those triangles back.
    mirrored.indices.resize(36);
    expectOutwardTriangles(mirrored, {5, 0, 0});
}

TEST(MeshLibrary, ModelFaultsNameTheirLine) {
    struct Case {
        const char* text;
        const char* fault;
    };
    for (const Case& c : {
             Case{"{\"parts\": [\n{\"shape\": \"cone\"}]}", "test:2: unknown shape 'cone'"},
             Case{"{\"parts\": [\n{\"shape\": \"box\",\n \"scale\": [1, 2]}]}", "test:2:"},
             Case{"{\"parts\": [{\"shape\": \"box\",\n \"material\": -1}]}", "test:2:"},
             Case{"{\"parts\": [{\"shape\": \"box\", \"colour\": 1}]}", "unknown part field"},
             Case{"{\"parts\": []}", "at least one part"},
             Case{"{\"bits\": 1}", "needs a list"},
             Case{"{\"parts\": [", "test:"},
         }) {
        ModelLoad load = parseModel(c.text, "test");
        EXPECT_EQ(load.mesh, nullptr) << c.text;
        EXPECT_NE(load.error.find(c.fault), std::string::npos) << load.error;
    }
}

TEST(MeshLibrary, NamesResolveToPrimitivesThenModelFilesNeverPaths) {
    log::setQuiet(true);
    // The capture has to exist before the lookups, as the refused name below is checked through
    // the error it logs.
    log::Capture logs;
    AssetLibrary assets(std::filesystem::path(FD_SOURCE_DIR) / "assets");
    installMeshLoader(assets);
    EXPECT_EQ(assets.find<MeshData>("box")->name, "box");
    auto car = assets.find<MeshData>("car");
    ASSERT_TRUE(car);
    EXPECT_EQ(car->submeshes.size(), 4u);
    EXPECT_EQ(assets.find<MeshData>("no_such_model"), nullptr);
    EXPECT_EQ(assets.find<MeshData>("../scenes/index"), nullptr);
    EXPECT_TRUE(logs.contains(log::Level::Error, "not a plain name"));
}

// The layer worn over the torso (a waistcoat, a shirt front) follows the body's curve: every
// point of it lies within 1.5 cm of the torso's rounded trunk, none floats in front.
TEST(MeshLibrary, TheFrontPanelWornOverTheTorsoLiesOnIt) {
    log::setQuiet(true);
    const auto models = std::filesystem::path(FD_SOURCE_DIR) / "assets" / "models";
    // Exceptions are left on, so a missing or malformed file throws here and fails the test.
    auto torso = nlohmann::json::parse(std::ifstream(models / "family_torso.json"), nullptr, true,
                                       /*ignore_comments=*/true);
    const auto& trunk = torso.at("parts").at(0);
    // The distance test below holds only for a capsule, so reordering the torso's parts stops the
    // test here.
    ASSERT_EQ(trunk.at("shape"), "capsule");
    auto vec = [](const nlohmann::json& v) { return vec3(v[0], v[1], v[2]); };
    const vec3 centre = vec(trunk.at("position"));
    // The unit capsule is 1 across, so adding 0.03 to its x and z scale adds 0.015 to the radius:
    // a scale of 0.40 has a radius of 0.20 and grows to 0.215.
    const vec3 grown = vec(trunk.at("scale")) + vec3(2 * 0.015f);  // 1.5 cm on every side
    ModelLoad vest = loadModelFile(models / "family_vest.json", "family_vest");
    ASSERT_TRUE(vest.mesh) << vest.error;
    for (vec3 v : vest.mesh->positions) {
        // In the unit capsule's space: radius 0.5 around the segment from y -0.5 to 0.5.
        vec3 p = (v - centre) / grown;
        // This is the nearest point on the capsule's inner segment. For p = (0.3, 0.9, 0) the
        // clamp gives y 0.5, and the distance is the length of (0.3, 0.4), exactly 0.5 and so on
        // the limit. Points sunk inside the trunk pass too, as only the outer distance is bounded.
        vec3 axis(0.0f, std::clamp(p.y, -0.5f, 0.5f), 0.0f);
        EXPECT_LE(glm::length(p - axis), 0.5f) << v.x << ", " << v.y << ", " << v.z;
    }
}

}  // namespace
}  // namespace fd::test
