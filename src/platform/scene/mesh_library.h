#pragma once
// Meshes by name, for the renderer, static mesh colliders and the navigation mesh build.
//
// Primitives (centred on the origin, y up, sizes as a unit-sized low-poly kit):
//   "box"       1 x 1 x 1
//   "sphere"    diameter 1
//   "capsule"   height 2, radius 0.5, along y
//   "cylinder"  height 2, radius 0.5, along y
//   "plane"     10 x 10 on the xz plane, facing +y
//   "quad"      1 x 1 on the xy plane, facing -z (towards a camera looking along +z)
//
// Any other name is a model file assets/models/<name>.json composed of primitives:
//   { "parts": [ { "shape": "box", "position": [0, 1, 0], "rotation": [0, 45, 0],
//                  "scale": [2, 2, 2], "material": 0 }, ... ] }
// "material" is the material slot of the part (default 0); each slot becomes one submesh,
// drawn with the renderer's material of the same index. A model name is a plain name
// (letters, digits, '_' and '-'), never a path.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/scene/assets.h"
#include "platform/scene/mesh_data.h"

namespace fd {

// nullptr for a name that is not a primitive.
std::shared_ptr<MeshData> makePrimitive(std::string_view name);

struct ModelLoad {
    std::shared_ptr<MeshData> mesh;  // nullptr on failure
    std::string error;               // "file:line: message" on failure
};
// Composes a model from its text description; `name` is used for the mesh and in errors.
ModelLoad parseModel(std::string_view text, std::string name);
ModelLoad loadModelFile(const std::filesystem::path& file, std::string name);

// Lets the library resolve mesh names: primitives first, then assets/models/<name>.json.
// Unknown names are logged and resolve to nullptr; a broken model file is logged and resolves
// to a box.
void installMeshLoader(AssetLibrary& assets);

}  // namespace fd
