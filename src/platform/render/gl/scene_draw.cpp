/*
 * Draws the scene in two stages: prepare() picks the light, collects world-space items and
 * refreshes the shadow map, then draw() renders those items for a camera and may run several times
 * per frame. Both cull items against a frustum, let batch() turn them into instances and runs, and
 * let submit() upload and draw these. The instance and run lists are shared, so a batch must be
 * submitted before the next is built. The light and mesh pointers taken in prepare() must stay
 * valid until the last draw() of the frame.
 */
#include "platform/render/gl/scene_draw.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/object.h"
#include "platform/render/character_rig.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_list.h"

namespace fd::gl {
namespace {

// The locations from 3 up are fed per instance by submit(), which uses the same numbers; a change
// here must be made there too. iNormal is a separate matrix because iModel would tilt normals
// under unequal scaling.
constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 iModel;
layout(location = 7) in mat3 iNormal;
layout(location = 10) in vec4 iColor;
layout(location = 11) in float iSmoothness;
uniform mat4 uViewProjection;
uniform mat4 uLightMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vShadow;
out vec4 vColor;
out float vSmoothness;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = iNormal * aNormal;
    vUv = aUv;
    vColor = iColor;
    vSmoothness = iSmoothness;
    vShadow = uLightMatrix * world;
    gl_Position = uViewProjection * world;
}
)";

// Points outside the shadow map count as lit, and surfaces turned away from the light skip the
// lookup. The bias grows as light grazes the surface, where a texel spans more depth. Fog starts
// at 45% of uFogEnd and is squared for a soft start: with uFogEnd 100, a point 72.5 away gets 0.5,
// so a quarter of the fog colour. A smoothness of 0 removes the highlight.
constexpr const char* kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vShadow;
in vec4 vColor;
in float vSmoothness;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform float uShadows;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform float uFogEnd;
out vec4 fragColor;

float lit(vec3 n) {
    if (uShadows < 0.5) return 1.0;
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float slope = 1.0 - max(dot(n, uToLight), 0.0);
    float bias = 0.0008 + 0.002 * slope;
    vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
    float sum = 0.0;
    sum += texture(uShadowMap, vec3(p.xy + vec2(-0.7, -0.7) * texel, p.z - bias));
    sum += texture(uShadowMap, vec3(p.xy + vec2(0.7, -0.7) * texel, p.z - bias));
    sum += texture(uShadowMap, vec3(p.xy + vec2(-0.7, 0.7) * texel, p.z - bias));
    sum += texture(uShadowMap, vec3(p.xy + vec2(0.7, 0.7) * texel, p.z - bias));
    return sum * 0.25;
}

void main() {
    vec4 albedo = vColor * texture(uTexture, vUv);
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float diffuse = max(dot(n, uToLight), 0.0);
    float shade = diffuse > 0.0 ? lit(n) : 0.0;
    // Sky light from above, a little bounce from below: keeps the shaded sides readable.
    vec3 ambient = uAmbient * mix(0.65, 1.15, n.y * 0.5 + 0.5);
    vec3 toEye = normalize(uEye - vWorld);
    vec3 halfway = normalize(uToLight + toEye);
    float gloss = pow(max(dot(n, halfway), 0.0), mix(8.0, 96.0, vSmoothness)) * vSmoothness;
    vec3 colour = albedo.rgb * (ambient + uLightColor * diffuse * shade) +
                  uLightColor * gloss * shade * 0.35;
    float distance = length(uEye - vWorld);
    float fog = clamp((distance - uFogEnd * 0.45) / (uFogEnd * 0.55), 0.0, 1.0);
    fragColor = vec4(mix(colour, uFogColor, fog * fog), albedo.a);
}
)";

// Shares locations 0 and 3 and the name uViewProjection with the lit shader, so submit() can feed
// both programs; here the matrix is the light's.
constexpr const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 iModel;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * iModel * vec4(aPosition, 1.0); }
)";

// Depth only: no colour is written, so the driver can skip the fragment work.
constexpr const char* kDepthFragment = R"(
void main() {}
)";

using Planes = std::array<vec4, 6>;

// glm stores columns, so the transpose makes t[0] to t[3] the rows. A clip-space x of at least -w
// means row 3 plus row 0 gives a value of at least zero, which is the first plane; the others
// follow alike.
Planes frustum(const glm::mat4& m) {
    // Rows of the matrix combine into the six clip planes (x, y, z in -w..w).
    glm::mat4 t = glm::transpose(m);
    Planes p = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    // Scaling by the normal's length turns a plane's result into a distance in world units, which
    // visible() needs to compare it with a radius.
    for (vec4& plane : p)
        plane /= glm::length(vec3(plane));
    return p;
}

// Rejects a sphere only when it lies wholly behind one plane: with radius 2, a distance of -3 is
// out and -1 stays. A sphere near a corner may pass without being in view, which costs a draw but
// loses nothing.
bool visible(const Planes& planes, vec3 centre, float radius) {
    for (const vec4& p : planes)
        if (glm::dot(vec3(p), centre) + p.w < -radius) return false;
    return true;
}

}  // namespace

// Needs a current GL context. The first error is the one kept, and the GL objects are created even
// after a shader error.
SceneDraw::SceneDraw(MeshCache& meshes, TextureCache& textures)
    : meshes_(meshes), textures_(textures) {
    error_ = lit_.build(kLitVertex, kLitFragment);
    if (error_.empty()) error_ = depth_.build(kDepthVertex, kDepthFragment);

    glGenTextures(1, &shadowTexture_);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowSize, kShadowSize, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Comparison mode is what sampler2DShadow requires: a lookup returns how far the reference
    // depth passes the test, 1 for lit and 0 for shadowed, instead of the stored depth.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenBuffers(1, &instanceBuffer_);
    glGenFramebuffers(1, &shadowFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    // The framebuffer has no colour attachment, and desktop GL 3.3 reports it incomplete if a draw
    // or read buffer still names one.
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE && error_.empty())
        error_ = "the shadow map cannot be drawn into";
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

SceneDraw::~SceneDraw() {
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteFramebuffers(1, &shadowFramebuffer_);
    glDeleteTextures(1, &shadowTexture_);
}

// Call once per frame before draw(): it resets the counters that the draws add to. A null focus
// leaves shadows off for the frame.
void SceneDraw::prepare(const RenderList& list, const View* focus) {
    stats_ = {};
    light_ = nullptr;
    // The light with the lowest order wins; on a tie the earlier one in the list stays.
    for (const Light* l : list.lights)
        if (!light_ || l->object().order() < light_->object().order()) light_ = l;
    gather(list);
    haveShadows_ = light_ && light_->shadows && focus;
    if (haveShadows_) drawShadowMap(*focus);
}

// Rigs go first so that their renderers land in posed_ and the plain mesh loop skips them;
// otherwise a posed part would be drawn a second time at its object's own matrix.
void SceneDraw::gather(const RenderList& list) {
    items_.clear();
    posed_.clear();
    std::vector<CharacterRig::Posed> posed;
    for (CharacterRig* rig : list.rigs) {
        rig->updatePose();
        rig->collect(posed);
    }
    for (const auto& p : posed)
        if (posed_.insert(p.renderer).second) add(*p.renderer, p.world);
    for (const MeshRenderer* r : list.meshes)
        if (!posed_.count(r)) add(*r, r->object().worldMatrix());
}

void SceneDraw::add(const MeshRenderer& r, const glm::mat4& world) {
    if (!r.mesh) return;
    const GpuMesh& mesh = meshes_.get(r.mesh);
    // The longest axis scales the bounding sphere, so it still covers a mesh stretched unequally:
    // scales of 1, 2 and 3 turn a radius of 0.5 into 1.5.
    float scale = std::max(
        {glm::length(vec3(world[0])), glm::length(vec3(world[1])), glm::length(vec3(world[2]))});
    items_.push_back({&mesh, &r, world, glm::transpose(glm::inverse(glm::mat3(world))),
                      vec3(world * vec4(mesh.centre, 1.0f)), mesh.radius * scale});
}

// Requires light_ to be set, which prepare() checks. With a shadow distance of 50 the box is
// centred 22.5 ahead of the eye with a half-width of 30, so it reaches from slightly behind the
// camera to 52.5 ahead.
void SceneDraw::drawShadowMap(const View& focus) {
    const float reach = std::max(light_->shadowDistance, 1.0f);
    vec3 dir = glm::normalize(light_->direction());
    // The light's box covers the nearer part of the first camera's view.
    vec3 forward = vec3(glm::transpose(glm::mat3(focus.view))[2]);  // the view's third row
    vec3 centre = focus.eye + forward * (reach * 0.45f);
    float radius = reach * 0.6f;
    // lookAtLH breaks down when the direction is parallel to up, so a light within about 18
    // degrees of vertical uses the z axis instead.
    vec3 up = std::abs(dir.y) > 0.95f ? vec3(0, 0, 1) : vec3(0, 1, 0);
    glm::mat4 lightView = glm::lookAtLH(vec3(0.0f), dir, up);
    // Move the box in whole shadow-map texels so shadows do not shimmer as the camera moves.
    vec3 inLight = vec3(lightView * vec4(centre, 1.0f));
    // A half-width of 30 gives a texel of 60 / 2048, about 0.0293; an x of 1.0 is then floored to
    // 34 texels, about 0.996.
    float texel = 2.0f * radius / kShadowSize;
    inLight.x = std::floor(inLight.x / texel) * texel;
    inLight.y = std::floor(inLight.y / texel) * texel;
    // The depth range extends three radii both ways, so casters well outside the box towards the
    // light still throw shadows into it. The _NO form yields depths of -1 to 1, as frustum() and
    // the lit shader's mapping to 0..1 expect.
    glm::mat4 projection =
        glm::orthoLH_NO(inLight.x - radius, inLight.x + radius, inLight.y - radius,
                        inLight.y + radius, inLight.z - radius * 3.0f, inLight.z + radius * 3.0f);
    lightMatrix_ = projection * lightView;

    Planes planes = frustum(lightMatrix_);
    std::vector<const Item*> casters;
    for (const Item& item : items_)
        if (item.renderer->castShadows && visible(planes, item.centre, item.radius))
            casters.push_back(&item);
    // Nothing that casts moved, and neither did the light's box: last frame's map still holds.
    const uint64_t signature = shadowSignature(casters);
    if (signature == shadowSignature_) return;
    shadowSignature_ = signature;

    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glViewport(0, 0, kShadowSize, kShadowSize);
    // Clearing obeys the scissor rectangle and the depth mask, and draw() leaves the scissor test
    // on, so both must be set before glClear or part of the old map would remain.
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Back faces into the map keep lit faces clear of their own shadow.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    depth_.use();
    glUniformMatrix4fv(depth_.uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(lightMatrix_));
    batch(casters, false, /*textured=*/false);
    submit(false);
    glCullFace(GL_BACK);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// What the map is drawn from: the light's box and every caster's mesh and place.
uint64_t SceneDraw::shadowSignature(const std::vector<const Item*>& casters) const {
    // Materials are left out because the depth pass ignores them. Mixing depends on order, so the
    // same casters listed differently also cause a redraw.
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](uint64_t word) { h = (h ^ word) * 1099511628211ull; };
    auto mixMatrix = [&mix](const glm::mat4& m) {
        for (int i = 0; i < 16; ++i)
            mix(std::bit_cast<uint32_t>(glm::value_ptr(m)[i]));
    };
    mixMatrix(lightMatrix_);
    for (const Item* item : casters) {
        mix(reinterpret_cast<uintptr_t>(item->mesh));
        // The address alone could be reused by another mesh; the vertex array id helps tell them
        // apart.
        mix(item->mesh->vao);
        mixMatrix(item->world);
    }
    return h;
}

// Requires prepare() to have run this frame. An empty rectangle draws nothing and leaves GL state
// untouched.
void SceneDraw::draw(const View& view, bool shadows) {
    const glm::ivec4& px = view.pixels;
    if (px.z <= 0 || px.w <= 0) return;
    glViewport(px.x, px.y, px.z, px.w);
    // glClear ignores the viewport, so the scissor is what keeps this view's clear from wiping the
    // other cameras' rectangles.
    glScissor(px.x, px.y, px.z, px.w);
    glEnable(GL_SCISSOR_TEST);
    glClearColor(view.background.r, view.background.g, view.background.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    // Our space is left-handed, which turns the meshes' winding around on screen.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);

    lit_.use();
    glm::mat4 viewProjection = view.projection * view.view;
    glUniformMatrix4fv(lit_.uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(viewProjection));
    glUniformMatrix4fv(lit_.uniform("uLightMatrix"), 1, GL_FALSE, glm::value_ptr(lightMatrix_));
    glUniform3fv(lit_.uniform("uEye"), 1, glm::value_ptr(view.eye));
    // Fog takes the background colour and is complete at the far clip distance, so objects fade
    // out before the far plane cuts them off.
    glUniform3f(lit_.uniform("uFogColor"), view.background.r, view.background.g, view.background.b);
    glUniform1f(lit_.uniform("uFogEnd"), view.farClip);
    glUniform1f(lit_.uniform("uShadows"), shadows && haveShadows_ ? 1.0f : 0.0f);
    glUniform1i(lit_.uniform("uTexture"), 0);
    glUniform1i(lit_.uniform("uShadowMap"), 1);
    // Unit 1 holds the shadow map for the whole view; submit() switches back to unit 0 for
    // material textures.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    if (light_) {
        vec3 toLight = -glm::normalize(light_->direction());
        Color c = light_->color;
        float i = light_->intensity;
        glUniform3fv(lit_.uniform("uToLight"), 1, glm::value_ptr(toLight));
        glUniform3f(lit_.uniform("uLightColor"), c.r * i, c.g * i, c.b * i);
        glUniform3f(lit_.uniform("uAmbient"), light_->ambient.r, light_->ambient.g,
                    light_->ambient.b);
    } else {
        // No light in the scene: flat ambient light only, so things still show.
        glUniform3f(lit_.uniform("uToLight"), 0, 1, 0);
        // Black light cancels both the diffuse and the highlight term, leaving the ambient term.
        glUniform3f(lit_.uniform("uLightColor"), 0, 0, 0);
        glUniform3f(lit_.uniform("uAmbient"), 1, 1, 1);
    }

    Planes planes = frustum(viewProjection);
    std::vector<const Item*> opaque, blended;
    for (const Item& item : items_) {
        // Counted per view, so an item outside two cameras adds two to the total.
        if (!visible(planes, item.centre, item.radius)) {
            ++stats_.culled;
            continue;
        }
        // The first submesh's material decides the pass for the whole item. An alpha of 0.999 or
        // more, or no material, counts as opaque.
        const Material* m = item.renderer->materialFor(0);
        (m && m->color.a < 0.999f ? blended : opaque).push_back(&item);
    }
    batch(opaque, false, true);
    submit(true);
    // See-through things last, farthest first, over what is behind them.
    std::sort(blended.begin(), blended.end(), [&](const Item* a, const Item* b) {
        return glm::length(a->centre - view.eye) > glm::length(b->centre - view.eye);
    });
    glEnable(GL_BLEND);
    // Alpha has its own factors so the target stays opaque: alpha 0.5 over 1 gives 0.5 + 1 * 0.5 =
    // 1, whereas the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Blended items are still tested against opaque depth but write none, so they cannot hide one
    // another.
    glDepthMask(GL_FALSE);
    // Order is kept because sorting by texture would undo the far-to-near order; alike neighbours
    // still merge.
    batch(blended, true, true);
    submit(true);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    glActiveTexture(GL_TEXTURE0);
}

// Expands items into submesh entries, then merges equal neighbours into runs. Entries A, B, A, A
// sort to A, A, A, B and give runs (first 0, count 3) and (first 3, count 1); with keepOrder they
// stay as three runs.
void SceneDraw::batch(const std::vector<const Item*>& items, bool keepOrder, bool textured) {
    struct Entry {
        Run run;
        Instance instance;
    };
    std::vector<Entry> entries;
    for (const Item* item : items)
        for (uint32_t s = 0; s < item->mesh->submeshes.size(); ++s) {
            if (!item->mesh->submeshes[s].indexCount) continue;
            // Without a material the part gets the default colour, the white texture and a
            // smoothness of 0.2.
            const Material* m = item->renderer->materialFor(s);
            Color c = m ? m->color : Color{};
            // Depth alone needs no texture: without one, alike meshes make longer runs.
            const GLuint texture =
                textured ? textures_.get(m ? std::string_view(m->texture) : "") : 0;
            entries.push_back(
                {{item->mesh, s, texture},
                 {item->world, item->normal, {c.r, c.g, c.b, c.a}, m ? m->smoothness : 0.2f}});
        }
    if (!keepOrder)
        std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
            // Texture is compared first so that submit() rebinds it as seldom as possible.
            // Ordering by mesh address has no meaning beyond bringing equal meshes together.
            return std::tie(a.run.texture, a.run.mesh, a.run.submesh) <
                   std::tie(b.run.texture, b.run.mesh, b.run.submesh);
        });
    instances_.clear();
    runs_.clear();
    for (const Entry& e : entries) {
        const bool same = !runs_.empty() && runs_.back().mesh == e.run.mesh &&
                          runs_.back().submesh == e.run.submesh &&
                          runs_.back().texture == e.run.texture;
        // The run must be opened before its instance is appended, so that first is the index this
        // instance will get.
        if (!same)
            runs_.push_back({e.run.mesh, e.run.submesh, e.run.texture,
                             static_cast<uint32_t>(instances_.size()), 0});
        ++runs_.back().count;
        instances_.push_back(e.instance);
    }
}

// Draws what the last batch() left, with the program the caller has bound. The instance buffer is
// bound first because glVertexAttribPointer records the buffer bound at that moment.
void SceneDraw::submit(bool textured) {
    if (runs_.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Uploaded in pieces small enough for Mesa's GL thread to queue: one large upload would make
    // our thread wait for the driver.
    const size_t bytes = instances_.size() * sizeof(Instance);
    // Passing null asks for fresh storage, so the driver need not wait for earlier draws still
    // reading the old contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), nullptr, GL_STREAM_DRAW);
    const auto* data = reinterpret_cast<const char*>(instances_.data());
    // The last piece is shortened to fit: 10000 bytes go up as 4096, 4096 and 1808.
    for (size_t at = 0; at < bytes; at += 4096)
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(at),
                        static_cast<GLsizeiptr>(std::min<size_t>(4096, bytes - at)), data + at);
    glActiveTexture(GL_TEXTURE0);
    GLuint boundTexture = UINT32_MAX;
    for (const Run& run : runs_) {
        glBindVertexArray(run.mesh->vao);
        // The instance attributes of this run: a mat4 (3..6), a mat3 (7..9), colour, smoothness.
        const auto stride = static_cast<GLsizei>(sizeof(Instance));
        // The instanced draw below always starts at instance 0, so a run is selected by moving the
        // attribute pointers to its first instance.
        const size_t base = run.first * sizeof(Instance);
        auto attribute = [&](GLuint location, GLint size, size_t offset) {
            glEnableVertexAttribArray(location);
            glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(base + offset));
            // A divisor of 1 advances the attribute once per instance instead of once per vertex.
            glVertexAttribDivisor(location, 1);
        };
        for (GLuint column = 0; column < 4; ++column)
            attribute(3 + column, 4, offsetof(Instance, model) + column * sizeof(vec4));
        for (GLuint column = 0; column < 3; ++column)
            attribute(7 + column, 3, offsetof(Instance, normal) + column * sizeof(vec3));
        attribute(10, 4, offsetof(Instance, color));
        attribute(11, 1, offsetof(Instance, smoothness));
        if (textured && run.texture != boundTexture) {
            glBindTexture(GL_TEXTURE_2D, run.texture);
            boundTexture = run.texture;
        }
        const auto& sub = run.mesh->submeshes[run.submesh];
        // Indices are 4 bytes wide and the offset is in bytes, so a firstIndex of 36 becomes 144.
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
                                reinterpret_cast<void*>(static_cast<uintptr_t>(sub.firstIndex) * 4),
                                static_cast<GLsizei>(run.count));
        ++stats_.drawCalls;
    }
    glBindVertexArray(0);
}

}  // namespace fd::gl
