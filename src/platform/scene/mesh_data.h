#pragma once
// Triangle geometry by name: primitives and our text model files. Drawn by the renderer, and
// used by static mesh colliders and the navigation mesh build.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/assets.h"

namespace fd {

struct MeshData {
    std::string name;
    std::vector<vec3> positions;
    std::vector<vec3> normals;
    std::vector<vec2> uvs;
    std::vector<uint32_t> indices;  // triangles
    // Ranges of `indices` drawn with one material slot each; empty means one range for all.
    struct SubMesh {
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
    };
    std::vector<SubMesh> submeshes;
};

template <>
struct AssetKind<MeshData> {
    static constexpr const char* name = "mesh";
};

}  // namespace fd
