#pragma once
// Meshes on the GPU, uploaded on first use and kept while their MeshData lives.
#include <epoxy/gl.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/scene/mesh_data.h"

namespace fd::gl {

struct GpuMesh {
    GLuint vao = 0;
    GLuint buffers[2] = {0, 0};
    std::vector<MeshData::SubMesh> submeshes;  // at least one
    vec3 centre{0.0f};                         // a sphere around every vertex, for culling
    float radius = 0.0f;
};

class MeshCache {
  public:
    MeshCache() = default;
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    const GpuMesh& get(const std::shared_ptr<MeshData>& mesh);
    // Frees meshes whose data nobody holds any more.
    void collect();

  private:
    struct Entry {
        std::weak_ptr<MeshData> data;
        GpuMesh gpu;
    };
    static GpuMesh upload(const MeshData& mesh);
    static void release(GpuMesh& mesh);
    std::unordered_map<const MeshData*, Entry> entries_;
};

}  // namespace fd::gl
