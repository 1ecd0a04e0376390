#pragma once
// Building a tiled Detour navigation mesh from triangles with Recast, and keeping it on disk.
#include <DetourNavMesh.h>

#include <cstdint>
#include <filesystem>

#include "platform/nav/navigation.h"
#include "platform/physics/physics.h"

namespace fd::navmesh {

// A fingerprint of the geometry and the settings: equal inputs, equal mesh.
uint64_t hashInputs(const StaticGeometry& geometry, const NavMeshSettings& settings);

// A new mesh (free it with dtFreeNavMesh), or nullptr when nothing is walkable.
dtNavMesh* build(const StaticGeometry& geometry, const NavMeshSettings& settings);

bool save(const dtNavMesh& mesh, uint64_t hash, const std::filesystem::path& file);
// nullptr when the file is missing, unreadable or made from other inputs.
dtNavMesh* load(uint64_t hash, const std::filesystem::path& file);

}  // namespace fd::navmesh
