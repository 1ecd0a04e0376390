#pragma once
// The 3D part of a frame: the shadow map of the scene's light, then each camera's view of the
// scene's meshes, lit by the light and the ambient light, fogged toward the background.
// Alike parts (the same mesh range and texture) are drawn together as instances of one draw.
#include <epoxy/gl.h>

#include <string>
#include <unordered_set>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/core/math.h"
#include "platform/render/gl/gpu_mesh.h"
#include "platform/render/gl/program.h"
#include "platform/render/gl/texture_cache.h"

namespace fd {
class Light;
class MeshRenderer;
struct RenderList;
}  // namespace fd

namespace fd::gl {

struct View {
    glm::mat4 view;
    glm::mat4 projection;
    vec3 eye;
    glm::ivec4 pixels;  // x, y from the bottom, width, height
    Color background;
    float farClip;
};

struct FrameStats {
    int drawCalls = 0;
    int culled = 0;
};

class SceneDraw {
  public:
    SceneDraw(MeshCache& meshes, TextureCache& textures);
    ~SceneDraw();
    SceneDraw(const SceneDraw&) = delete;
    SceneDraw& operator=(const SceneDraw&) = delete;
    const std::string& error() const { return error_; }

    // Gathers this frame's meshes (rigs posed) and draws the shadow map around `focus`, the
    // view of the first camera.
    void prepare(const RenderList& list, const View* focus);
    // Draws the gathered meshes into the view's rectangle, clearing it first.
    void draw(const View& view, bool shadows);
    const FrameStats& stats() const { return stats_; }

  private:
    struct Item {
        const GpuMesh* mesh;
        const MeshRenderer* renderer;
        glm::mat4 world;
        glm::mat3 normal;
        vec3 centre;  // bounding sphere in the world
        float radius;
    };
    // One instance of a submesh: where it stands and what it looks like.
    struct Instance {
        glm::mat4 model;
        glm::mat3 normal;
        vec4 color;
        float smoothness;
    };
    // Consecutive instances drawn with one call.
    struct Run {
        const GpuMesh* mesh;
        uint32_t submesh;
        GLuint texture;
        uint32_t first = 0, count = 0;
    };
    void gather(const RenderList& list);
    void add(const MeshRenderer& r, const glm::mat4& world);
    void drawShadowMap(const View& focus);
    // Instances of every submesh of the items, alike ones next to each other unless `keepOrder`;
    // untextured ones for the shadow map.
    void batch(const std::vector<const Item*>& items, bool keepOrder, bool textured);
    uint64_t shadowSignature(const std::vector<const Item*>& casters) const;
    void submit(bool textured);

    MeshCache& meshes_;
    TextureCache& textures_;
    Program lit_;
    Program depth_;
    std::string error_;
    GLuint shadowTexture_ = 0, shadowFramebuffer_ = 0;
    static constexpr int kShadowSize = 2048;
    bool haveShadows_ = false;
    glm::mat4 lightMatrix_{1.0f};
    uint64_t shadowSignature_ = 0;  // of the map as drawn last
    const Light* light_ = nullptr;
    std::vector<Item> items_;
    std::unordered_set<const MeshRenderer*> posed_;
    GLuint instanceBuffer_ = 0;
    std::vector<Instance> instances_;
    std::vector<Run> runs_;
    FrameStats stats_;
};

}  // namespace fd::gl
