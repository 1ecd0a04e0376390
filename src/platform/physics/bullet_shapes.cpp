/*
 * Turns collider geometry into Bullet shapes for collision and into plain world-space triangles.
 * makeShape picks a Bullet primitive by kind and leaves meshes to makeMesh, with the scale worked
 * into the dimensions. appendTriangles takes a separate path: meshes keep their own triangles,
 * while the other kinds become the twelve triangles of their bounding box.
 */
#include "platform/physics/bullet_shapes.h"

#include <algorithm>

namespace fd::bullet {

// Column lengths are never negative, so a mirrored axis comes out as a positive scale.
vec3 lossyScale(const glm::mat4& world) {
    return {glm::length(vec3(world[0])), glm::length(vec3(world[1])), glm::length(vec3(world[2]))};
}

namespace {

float largest(vec3 v) {
    return std::max({v.x, v.y, v.z});
}

// The Bullet shape only points at the triangle mesh, so both are returned together and must live
// equally long.
Shape makeMesh(const MeshData& mesh, vec3 center, vec3 scale) {
    Shape made;
    made.triangles = std::make_unique<btTriangleMesh>(true, false);
    const size_t count = mesh.positions.size();
    // One or two leftover indices at the end are ignored.
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        if (a >= count || b >= count || c >= count) continue;
        made.triangles->addTriangle(toBt((mesh.positions[a] + center) * scale),
                                    toBt((mesh.positions[b] + center) * scale),
                                    toBt((mesh.positions[c] + center) * scale), false);
    }
    if (made.triangles->getNumTriangles() == 0) return {};
    made.shape = std::make_unique<btBvhTriangleMeshShape>(made.triangles.get(), true);
    return made;
}

// Half extents of the geometry's bounding box in its local frame.
vec3 halfBox(const ColliderGeometry& g) {
    switch (g.kind) {
        case ColliderGeometry::Kind::Box:
            return g.halfExtents;
        case ColliderGeometry::Kind::Sphere:
            return vec3(g.radius);
        case ColliderGeometry::Kind::Capsule: {
            vec3 half(g.radius);
            // A capsule shorter than its diameter is a sphere, so the half length never drops
            // below the radius.
            half[g.axis] = std::max(g.radius, g.height * 0.5f);
            return half;
        }
        case ColliderGeometry::Kind::Mesh:
            break;
    }
    return vec3(0.0f);
}

}  // namespace

Shape makeShape(const ColliderGeometry& g, vec3 scale) {
    scale = glm::abs(scale);
    Shape made;
    switch (g.kind) {
        case ColliderGeometry::Kind::Box:
            made.shape = std::make_unique<btBoxShape>(toBt(g.halfExtents * scale));
            break;
        case ColliderGeometry::Kind::Sphere:
            // A Bullet sphere can't be stretched, so the largest axis decides: radius 0.5 at scale
            // (1, 2, 1) becomes 1.
            made.shape = std::make_unique<btSphereShape>(g.radius * largest(scale));
            break;
        case ColliderGeometry::Kind::Capsule: {
            int a = std::clamp(g.axis, 0, 2);
            float across = std::max(scale[(a + 1) % 3], scale[(a + 2) % 3]);
            float radius = g.radius * across;
            // Bullet counts only the part between the cap centres. Radius 0.5 and height 2 at
            // scale 1 leave 1; at scale (2, 1, 1) along y the radius becomes 1 and the straight
            // part 0.
            float straight = std::max(0.0f, g.height * scale[a] - 2.0f * radius);
            if (a == 0) made.shape = std::make_unique<btCapsuleShapeX>(radius, straight);
            if (a == 1) made.shape = std::make_unique<btCapsuleShape>(radius, straight);
            if (a == 2) made.shape = std::make_unique<btCapsuleShapeZ>(radius, straight);
            break;
        }
        case ColliderGeometry::Kind::Mesh:
            // The centre is baked into the triangles; the caller places the mesh at the origin.
            if (g.mesh) return makeMesh(*g.mesh, g.center, scale);
            break;
    }
    return made;
}

void appendTriangles(const ColliderGeometry& g, const glm::mat4& world, std::vector<vec3>& vertices,
                     std::vector<int>& triangles) {
    auto put = [&](vec3 local) {
        vertices.push_back(vec3(world * vec4(local, 1.0f)));
        return static_cast<int>(vertices.size()) - 1;
    };
    if (g.kind == ColliderGeometry::Kind::Mesh) {
        if (!g.mesh) return;
        // Callers may append several geometries to the same lists, so indices are offset by what
        // is already there. Every position is added, even an unused one, to keep base + a valid.
        const int base = static_cast<int>(vertices.size());
        for (vec3 p : g.mesh->positions)
            put(p + g.center);
        const size_t count = g.mesh->positions.size();
        for (size_t i = 0; i + 2 < g.mesh->indices.size(); i += 3) {
            uint32_t a = g.mesh->indices[i], b = g.mesh->indices[i + 1], c = g.mesh->indices[i + 2];
            if (a >= count || b >= count || c >= count) continue;
            triangles.insert(triangles.end(),
                             {base + static_cast<int>(a), base + static_cast<int>(b),
                              base + static_cast<int>(c)});
        }
        return;
    }
    const vec3 h = halfBox(g);
    int corner[8];
    // Bits 0, 1 and 2 of i choose the positive side in x, y and z: corner 5 is (+x, -y, +z).
    for (int i = 0; i < 8; ++i)
        corner[i] =
            put(g.center + vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z));
    // Each face as a quad a, b, c, d going counter-clockwise seen from outside.
    static constexpr int kFaces[6][4] = {{1, 3, 7, 5}, {0, 4, 6, 2}, {2, 6, 7, 3},
                                         {0, 1, 5, 4}, {4, 5, 7, 6}, {0, 2, 3, 1}};
    // Splitting along a-c keeps the winding of both halves. The first face starts 1, 3, 7, whose
    // cross product points to +x, out of the box.
    for (auto& f : kFaces) {
        triangles.insert(triangles.end(), {corner[f[0]], corner[f[1]], corner[f[2]]});
        triangles.insert(triangles.end(), {corner[f[0]], corner[f[2]], corner[f[3]]});
    }
}

}  // namespace fd::bullet
