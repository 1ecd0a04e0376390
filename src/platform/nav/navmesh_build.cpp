/*
 * Runs triangle geometry through Recast one square tile at a time and gathers the results into a
 * tiled Detour mesh, which can be written to a file and read back. build sets up one Builder,
 * whose constructor prepares the flat vertices, triangle bounds and base config that its tile
 * calls share. Each tile gathers its triangles, is voxelised, filtered, split into regions and
 * polygons, then packed as a Detour blob handed to the mesh. save and load must agree on field
 * order and checksum, and the hash from hashInputs ties a file to the inputs it was made from.
 */
#include "platform/nav/navmesh_build.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

#include "platform/core/log.h"

namespace fd::navmesh {

namespace {

constexpr uint32_t kMagic = 0x4d4e4446;  // "FDNM"
// Goes into both the file header and the input hash, so raising it makes load reject files written
// before.
constexpr uint32_t kVersion = 1;
// Detour's default query filter passes only polygons with at least one flag set, so a polygon left
// at 0 is skipped by it.
constexpr unsigned short kWalkableFlag = 1;

struct FreeHeightfield {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct FreeCompact {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct FreeContours {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct FreePolyMesh {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct FreeDetail {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Folds bytes into h by xor, then multiply, so order matters. A hash can be continued over several
// calls, as hashInputs and the file checksum do.
void fnv(uint64_t& h, const void* data, size_t size) {
    auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i)
        h = (h ^ bytes[i]) * 1099511628211ull;
}

// The smallest power of two not below v, and 1 for v of 1 or less: 5 gives 8, 8 stays 8.
int nextPow2(int v) {
    int p = 1;
    while (p < v)
        p <<= 1;
    return p;
}

// The index of the highest set bit: 8 gives 3, 9 also 3, and 0 or 1 give 0.
int log2Floor(int v) {
    int r = 0;
    while ((1 << (r + 1)) <= v)
        ++r;
    return r;
}

// The triangles of one tile's area, as Recast wants them.
struct TileInput {
    std::vector<int> triangles;
    std::vector<unsigned char> areas;
};

// Keeps references to the geometry and settings, so both must outlive it.
struct Builder {
    const StaticGeometry& geometry;
    const NavMeshSettings& s;
    // false turns off Recast's logging and timers.
    rcContext context{false};
    rcConfig base{};
    float bmin[3], bmax[3];
    std::vector<float> vertices;   // flat
    std::vector<float> triBounds;  // min x, min z, max x, max z per triangle

    // Needs at least one vertex, because rcCalcBounds starts from the first; build turns away
    // empty triangle lists before coming here.
    Builder(const StaticGeometry& g, const NavMeshSettings& settings) : geometry(g), s(settings) {
        for (vec3 v : g.vertices)
            vertices.insert(vertices.end(), {v.x, v.y, v.z});
        rcCalcBounds(vertices.data(), static_cast<int>(g.vertices.size()), bmin, bmax);
        const size_t count = g.triangles.size() / 3;
        triBounds.resize(count * 4);
        for (size_t t = 0; t < count; ++t) {
            float* b = &triBounds[t * 4];
            // Starts inside out, so the first corner replaces all four bounds.
            b[0] = b[1] = 1e30f;
            b[2] = b[3] = -1e30f;
            for (int k = 0; k < 3; ++k) {
                vec3 v = g.vertices[g.triangles[t * 3 + k]];
                b[0] = std::min(b[0], v.x), b[1] = std::min(b[1], v.z);
                b[2] = std::max(b[2], v.x), b[3] = std::max(b[3], v.z);
            }
        }
        base.cs = s.cellSize;
        base.ch = s.cellHeight;
        base.walkableSlopeAngle = s.agentMaxSlope;
        // Height and radius round up and climb rounds down, so voxel rounding never makes the
        // agent smaller or a better climber. A radius of 0.5 with 0.3 cells is 1.67, so 2 cells.
        base.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
        base.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
        base.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
        // Recast takes this in cells, so 12 world units are divided by the cell size.
        base.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
        base.maxSimplificationError = 1.3f;
        base.minRegionArea = 8 * 8;
        base.mergeRegionArea = 20 * 20;
        // Detour's own limit per polygon; dtCreateNavMeshData refuses more.
        base.maxVertsPerPoly = 6;
        base.tileSize = s.tileSize;
        // Extra cells around the tile let erosion and regions see past its edge, so neighbouring
        // tiles meet. With a radius of 2 the border is 5, and a 48-cell tile is built on a 58-cell
        // grid.
        base.borderSize = base.walkableRadius + 3;
        base.width = base.height = s.tileSize + base.borderSize * 2;
        base.detailSampleDist = s.cellSize * 6.0f;
        base.detailSampleMaxError = s.cellHeight;
    }

    float tileWorld() const { return s.tileSize * s.cellSize; }

    // Triangles whose footprint touches the tile's area (with its border).
    TileInput gather(const float* tmin, const float* tmax) const {
        TileInput in;
        const size_t count = geometry.triangles.size() / 3;
        for (size_t t = 0; t < count; ++t) {
            const float* b = &triBounds[t * 4];
            // Strict comparisons keep a triangle that only touches the edge. One that spans
            // several tiles is gathered for each of them. Height is not tested, since a tile
            // covers the full vertical range.
            if (b[2] < tmin[0] || b[0] > tmax[0] || b[3] < tmin[2] || b[1] > tmax[2]) continue;
            in.triangles.insert(in.triangles.end(), &geometry.triangles[t * 3],
                                &geometry.triangles[t * 3] + 3);
        }
        // Zero is Recast's null area; rcMarkWalkableTriangles later raises only the triangles that
        // are flat enough.
        in.areas.assign(in.triangles.size() / 3, 0);
        return in;
    }

    // One tile's Detour data (dtAlloc'd), or nullptr when it has nothing walkable.
    unsigned char* buildTile(int tx, int ty, int& size) {
        rcConfig cfg = base;
        // The bounds grow by the border on each side in x and z, which must match cfg.width and
        // cfg.height, while y keeps the whole geometry's range.
        cfg.bmin[0] = bmin[0] + tx * tileWorld() - cfg.borderSize * cfg.cs;
        cfg.bmin[1] = bmin[1];
        cfg.bmin[2] = bmin[2] + ty * tileWorld() - cfg.borderSize * cfg.cs;
        cfg.bmax[0] = bmin[0] + (tx + 1) * tileWorld() + cfg.borderSize * cfg.cs;
        cfg.bmax[1] = bmax[1];
        cfg.bmax[2] = bmin[2] + (ty + 1) * tileWorld() + cfg.borderSize * cfg.cs;

        TileInput in = gather(cfg.bmin, cfg.bmax);
        if (in.triangles.empty()) return nullptr;
        const int nv = static_cast<int>(geometry.vertices.size());
        const int nt = static_cast<int>(in.triangles.size() / 3);

        std::unique_ptr<rcHeightfield, FreeHeightfield> solid(rcAllocHeightfield());
        if (!rcCreateHeightfield(&context, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                 cfg.cs, cfg.ch))
            return nullptr;
        // Must come before rasterizing, which copies these areas into the spans.
        rcMarkWalkableTriangles(&context, cfg.walkableSlopeAngle, vertices.data(), nv,
                                in.triangles.data(), nt, in.areas.data());
        if (!rcRasterizeTriangles(&context, vertices.data(), nv, in.triangles.data(),
                                  in.areas.data(), nt, *solid, cfg.walkableClimb))
            return nullptr;
        // The order matters: this filter can make spans walkable again, so the ledge filter has to
        // run after it.
        rcFilterLowHangingWalkableObstacles(&context, cfg.walkableClimb, *solid);
        rcFilterLedgeSpans(&context, cfg.walkableHeight, cfg.walkableClimb, *solid);
        rcFilterWalkableLowHeightSpans(&context, cfg.walkableHeight, *solid);

        std::unique_ptr<rcCompactHeightfield, FreeCompact> chf(rcAllocCompactHeightfield());
        if (!rcBuildCompactHeightfield(&context, cfg.walkableHeight, cfg.walkableClimb, *solid,
                                       *chf))
            return nullptr;
        // The compact field holds its own data, so the solid one is freed before the remaining
        // steps allocate more.
        solid.reset();
        // Erosion comes first so that distances and regions are computed on the area where the
        // agent's centre fits; rcBuildRegions in turn needs the distance field.
        if (!rcErodeWalkableArea(&context, cfg.walkableRadius, *chf)) return nullptr;
        if (!rcBuildDistanceField(&context, *chf)) return nullptr;
        if (!rcBuildRegions(&context, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
            return nullptr;

        std::unique_ptr<rcContourSet, FreeContours> contours(rcAllocContourSet());
        if (!rcBuildContours(&context, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
            return nullptr;
        if (contours->nconts == 0) return nullptr;
        std::unique_ptr<rcPolyMesh, FreePolyMesh> polys(rcAllocPolyMesh());
        if (!rcBuildPolyMesh(&context, *contours, cfg.maxVertsPerPoly, *polys)) return nullptr;
        std::unique_ptr<rcPolyMeshDetail, FreeDetail> detail(rcAllocPolyMeshDetail());
        if (!rcBuildPolyMeshDetail(&context, *polys, *chf, cfg.detailSampleDist,
                                   cfg.detailSampleMaxError, *detail))
            return nullptr;
        if (polys->npolys == 0) return nullptr;
        for (int i = 0; i < polys->npolys; ++i)
            polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;

        dtNavMeshCreateParams p{};
        p.verts = polys->verts;
        p.vertCount = polys->nverts;
        p.polys = polys->polys;
        p.polyAreas = polys->areas;
        p.polyFlags = polys->flags;
        p.polyCount = polys->npolys;
        p.nvp = polys->nvp;
        p.detailMeshes = detail->meshes;
        p.detailVerts = detail->verts;
        p.detailVertsCount = detail->nverts;
        p.detailTris = detail->tris;
        p.detailTriCount = detail->ntris;
        // World units here, unlike the cell counts in cfg.
        p.walkableHeight = s.agentHeight;
        p.walkableRadius = s.agentRadius;
        p.walkableClimb = s.agentMaxClimb;
        p.tileX = tx;
        p.tileY = ty;
        p.tileLayer = 0;
        // Recast has already taken the border off these bounds, so they are the tile's own; cfg's
        // would be too wide.
        rcVcopy(p.bmin, polys->bmin);
        rcVcopy(p.bmax, polys->bmax);
        p.cs = cfg.cs;
        p.ch = cfg.ch;
        p.buildBvTree = true;
        unsigned char* data = nullptr;
        if (!dtCreateNavMeshData(&p, &data, &size)) return nullptr;
        return data;
    }
};

}  // namespace

// Hashes raw bytes, so reordering vertices or triangles changes the result even when the shape is
// the same.
uint64_t hashInputs(const StaticGeometry& g, const NavMeshSettings& s) {
    uint64_t h = 1469598103934665603ull;
    fnv(h, &kVersion, sizeof kVersion);
    fnv(h, &s, sizeof s);
    fnv(h, g.vertices.data(), g.vertices.size() * sizeof(vec3));
    fnv(h, g.triangles.data(), g.triangles.size() * sizeof(int));
    return h;
}

dtNavMesh* build(const StaticGeometry& geometry, const NavMeshSettings& settings) {
    if (geometry.triangles.empty()) return nullptr;
    Builder builder(geometry, settings);
    int gw = 0, gh = 0;
    rcCalcGridSize(builder.bmin, builder.bmax, settings.cellSize, &gw, &gh);
    // Rounds up so a partial tile at the far edge is kept: 100 cells with 48-cell tiles give (100
    // + 47) / 48 = 3.
    const int tilesX = (gw + settings.tileSize - 1) / settings.tileSize;
    const int tilesY = (gh + settings.tileSize - 1) / settings.tileSize;
    // Tile and polygon indices share 22 bits of a 32-bit polygon reference, leaving Detour the 10
    // salt bits it demands. Five tiles round up to 8, so 3 bits go to tiles and 19 to polygons;
    // the cap of 14 still leaves 256 polygons per tile.
    const int tileBits = std::min(log2Floor(nextPow2(tilesX * tilesY)), 14);
    dtNavMeshParams params{};
    // buildTile measures tile positions from the same corner, so origin and tile size must stay in
    // step with it.
    rcVcopy(params.orig, builder.bmin);
    params.tileWidth = builder.tileWorld();
    params.tileHeight = builder.tileWorld();
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << (22 - tileBits);

    dtNavMesh* mesh = dtAllocNavMesh();
    if (!mesh || dtStatusFailed(mesh->init(&params))) {
        dtFreeNavMesh(mesh);
        return nullptr;
    }
    int tiles = 0;
    for (int y = 0; y < tilesY; ++y)
        for (int x = 0; x < tilesX; ++x) {
            int size = 0;
            unsigned char* data = builder.buildTile(x, y, size);
            if (!data) continue;
            // With DT_TILE_FREE_DATA the mesh owns the data once addTile succeeds. On failure it
            // is still ours, so it is freed and the tile left out.
            if (dtStatusFailed(mesh->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr)))
                dtFree(data);
            else
                ++tiles;
        }
    if (tiles == 0) {
        dtFreeNavMesh(mesh);
        return nullptr;
    }
    return mesh;
}

bool save(const dtNavMesh& mesh, uint64_t hash, const std::filesystem::path& file) {
    std::error_code ec;
    // An error here isn't checked at once: without the directory, opening the file below fails.
    std::filesystem::create_directories(file.parent_path(), ec);
    auto temporary = file;
    temporary += ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        auto put = [&](const void* data, size_t size) {
            out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
        };
        // The count precedes the tiles in the file, so it takes a pass of its own, with the same
        // test as the writing loop.
        int count = 0;
        for (int i = 0; i < mesh.getMaxTiles(); ++i)
            if (const dtMeshTile* t = mesh.getTile(i); t && t->header && t->dataSize > 0) ++count;
        put(&kMagic, sizeof kMagic);
        put(&kVersion, sizeof kVersion);
        put(&hash, sizeof hash);
        put(mesh.getParams(), sizeof(dtNavMeshParams));
        put(&count, sizeof count);
        uint64_t checksum = 1469598103934665603ull;
        for (int i = 0; i < mesh.getMaxTiles(); ++i) {
            const dtMeshTile* t = mesh.getTile(i);
            if (!t || !t->header || t->dataSize <= 0) continue;
            put(&t->dataSize, sizeof t->dataSize);
            put(t->data, static_cast<size_t>(t->dataSize));
            fnv(checksum, t->data, static_cast<size_t>(t->dataSize));
        }
        put(&checksum, sizeof checksum);
        // A failed write leaves the stream in a failed state, so this one check covers every put
        // above.
        if (!out.flush()) return false;
    }
    // Renamed into place so a reader never sees half a file.
    std::filesystem::rename(temporary, file, ec);
    return !ec;
}

dtNavMesh* load(uint64_t hash, const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return nullptr;
    auto get = [&](void* data, size_t size) {
        return static_cast<bool>(
            in.read(static_cast<char*>(data), static_cast<std::streamsize>(size)));
    };
    uint32_t magic = 0, version = 0;
    uint64_t stored = 0;
    dtNavMeshParams params{};
    int count = 0;
    if (!get(&magic, sizeof magic) || !get(&version, sizeof version) ||
        !get(&stored, sizeof stored) || !get(&params, sizeof params) || !get(&count, sizeof count))
        return nullptr;
    // The tile limit equals the 14-bit cap in build, and count is bounded before it sizes the
    // vector below.
    if (magic != kMagic || version != kVersion || stored != hash || params.maxTiles <= 0 ||
        params.maxTiles > (1 << 14) || count <= 0 || count > params.maxTiles)
        return nullptr;
    // Every tile is read and checked before Detour sees any of it: it trusts tile data.
    constexpr int kMaxTileBytes = 64 << 20;
    std::vector<std::vector<unsigned char>> tiles(static_cast<size_t>(count));
    uint64_t checksum = 1469598103934665603ull;
    for (auto& tile : tiles) {
        int size = 0;
        // The size is checked before it is used to allocate.
        if (!get(&size, sizeof size) || size <= 0 || size > kMaxTileBytes) return nullptr;
        tile.resize(static_cast<size_t>(size));
        if (!get(tile.data(), tile.size())) return nullptr;
        fnv(checksum, tile.data(), tile.size());
    }
    uint64_t storedChecksum = 0;
    if (!get(&storedChecksum, sizeof storedChecksum) || storedChecksum != checksum) return nullptr;

    dtNavMesh* mesh = dtAllocNavMesh();
    if (!mesh || dtStatusFailed(mesh->init(&params))) {
        dtFreeNavMesh(mesh);
        return nullptr;
    }
    for (auto& tile : tiles) {
        // The mesh will release this with dtFree, so it must come from dtAlloc and can't be the
        // vector's own memory.
        auto* data = static_cast<unsigned char*>(dtAlloc(tile.size(), DT_ALLOC_PERM));
        std::memcpy(data, tile.data(), tile.size());
        // Unlike build, which skips a refused tile, one refusal here discards the whole mesh;
        // dtFreeNavMesh also releases the tiles already added.
        if (dtStatusFailed(mesh->addTile(data, static_cast<int>(tile.size()), DT_TILE_FREE_DATA, 0,
                                         nullptr))) {
            dtFree(data);
            dtFreeNavMesh(mesh);
            return nullptr;
        }
    }
    return mesh;
}

}  // namespace fd::navmesh
