/*
 * Uploads meshes into vertex and index buffers and caches the result by the address of their
 * MeshData. get uploads on a miss and returns the cached entry otherwise, while collect drops
 * entries whose data has died. The cache holds only weak pointers, so it does not keep mesh data
 * alive. Every method that creates or deletes buffers, the destructor included, needs the GL
 * context to be current.
 */
#include "platform/render/gl/gpu_mesh.h"

#include <algorithm>
#include <cstddef>

namespace fd::gl {
namespace {

struct Vertex {
    vec3 position;
    vec3 normal;
    vec2 uv;
};

}  // namespace

MeshCache::~MeshCache() {
    for (auto& [key, entry] : entries_)
        release(entry.gpu);
}

// The mesh must not be null. Edits made to a MeshData after its upload are not picked up, since
// only its identity is compared. The reference holds until the entry is erased; adding other
// meshes does not move it.
const GpuMesh& MeshCache::get(const std::shared_ptr<MeshData>& mesh) {
    auto it = entries_.find(mesh.get());
    // A new mesh can reuse the address of a freed one; the weak pointer tells them apart.
    if (it != entries_.end() && it->second.data.lock() != mesh) {
        release(it->second.gpu);
        entries_.erase(it);
        it = entries_.end();
    }
    if (it == entries_.end()) it = entries_.emplace(mesh.get(), Entry{mesh, upload(*mesh)}).first;
    return it->second.gpu;
}

void MeshCache::collect() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.data.expired()) {
            release(it->second.gpu);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

GpuMesh MeshCache::upload(const MeshData& mesh) {
    std::vector<Vertex> vertices(mesh.positions.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        vertices[i].position = mesh.positions[i];
        // Missing normals point up and missing uvs are zero, so short arrays are never read past
        // their end.
        vertices[i].normal = i < mesh.normals.size() ? mesh.normals[i] : vec3(0, 1, 0);
        vertices[i].uv = i < mesh.uvs.size() ? mesh.uvs[i] : vec2(0);
    }
    // Indices past the vertices would read outside the buffer; such a mesh draws nothing.
    bool valid = true;
    for (uint32_t index : mesh.indices)
        valid = valid && index < vertices.size();

    GpuMesh gpu;
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(2, gpu.buffers);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                 vertices.data(), GL_STATIC_DRAW);
    // The vertex array records this binding, so it must be bound before this line and unbound
    // before any other index buffer is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.buffers[1]);
    const std::vector<uint32_t> none;
    const std::vector<uint32_t>& indices = valid ? mesh.indices : none;
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4),
                 indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glBindVertexArray(0);

    const auto count = static_cast<uint32_t>(indices.size());
    // A range outside the indices draws nothing, and keeps the slots of the ranges after it.
    for (const auto& sub : mesh.submeshes) {
        // Comparing with the remainder avoids overflow in first + count. With 36 indices, a range
        // of 12 from 30 fails because only 6 are left.
        bool inside = valid && sub.firstIndex <= count && sub.indexCount <= count - sub.firstIndex;
        gpu.submeshes.push_back(inside ? sub : MeshData::SubMesh{0, 0});
    }
    if (mesh.submeshes.empty()) gpu.submeshes.push_back({0, count});

    // The centre is the middle of the bounding box and the radius reaches the farthest vertex.
    // Vertices at x = 0 and x = 2 give centre 1 and radius 1; a mesh without vertices gets radius
    // 0 at the origin.
    vec3 low(0.0f), high(0.0f);
    if (!mesh.positions.empty()) low = high = mesh.positions.front();
    for (vec3 p : mesh.positions)
        low = glm::min(low, p), high = glm::max(high, p);
    gpu.centre = (low + high) * 0.5f;
    for (vec3 p : mesh.positions)
        gpu.radius = std::max(gpu.radius, glm::length(p - gpu.centre));
    return gpu;
}

// The names in mesh are not reset, so the caller must drop the entry afterwards.
void MeshCache::release(GpuMesh& mesh) {
    glDeleteBuffers(2, mesh.buffers);
    glDeleteVertexArrays(1, &mesh.vao);
}

}  // namespace fd::gl
