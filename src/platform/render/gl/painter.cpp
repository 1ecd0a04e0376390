/*
 * Draws flat shapes in screen pixels by gathering triangles and sending them to GL in batches.
 * begin sets the GL state and empties the batch, the shape methods append vertices, and flush
 * draws them. A batch has one texture and one clip rectangle, so changing either flushes first,
 * which also keeps shapes in the order they were added. The caller must end with flush: begin and
 * the destructor discard what is still waiting.
 */
#include "platform/render/gl/painter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace fd::gl {
namespace {

// Maps pixels with y down to clip space with y up. On an 800 by 600 screen, (400, 150) becomes (0,
// 0.5).
constexpr const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    vec2 ndc = aPosition / uScreen * 2.0 - 1.0;
    gl_Position = vec4(ndc.x, -ndc.y, 0.0, 1.0);
}
)";

constexpr const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

}  // namespace

// The vertex array remembers the buffer and attribute layout, so flush only has to bind it and
// refill the buffer.
Painter::Painter() {
    error_ = program_.build(kVertex, kFragment);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
}

Painter::~Painter() {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void Painter::begin(int screenWidth, int screenHeight) {
    width_ = screenWidth;
    height_ = screenHeight;
    texture_ = 0;
    vertices_.clear();
    glViewport(0, 0, width_, height_);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that the target's alpha builds up as coverage. Drawing alpha
    // 0.5 over an opaque pixel gives 0.5 + 1 * 0.5 = 1; with the colour factors it would fall to
    // 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.use();
    glUniform2f(program_.uniform("uScreen"), static_cast<float>(width_),
                static_cast<float>(height_));
    glUniform1i(program_.uniform("uTexture"), 0);
}

void Painter::use(GLuint texture) {
    if (texture != texture_) {
        // The waiting vertices belong to the old texture, so they are drawn before texture_
        // changes.
        flush();
        texture_ = texture;
    }
}

void Painter::rect(const Rect& r, Color c, GLuint texture, vec2 uvMin, vec2 uvMax) {
    // Empty and inverted rectangles are dropped here, which nineSlice relies on for collapsed
    // cells.
    if (c.a <= 0.0f || r.max.x <= r.min.x || r.max.y <= r.min.y) return;
    use(texture);
    vec2 a = r.min, b = {r.max.x, r.min.y}, d = {r.min.x, r.max.y}, e = r.max;
    vec2 ua = uvMin, ub = {uvMax.x, uvMin.y}, ud = {uvMin.x, uvMax.y}, ue = uvMax;
    vertex(a, ua, c), vertex(b, ub, c), vertex(e, ue, c);
    vertex(a, ua, c), vertex(e, ue, c), vertex(d, ud, c);
}

void Painter::nineSlice(const Rect& r, float uvBorder, float pixels, Color c, GLuint texture) {
    vec2 size = r.size();
    // Borders shrink when the rectangle is too small for them: with 16 pixels asked for and a
    // width of 20, edge is 10 and the middle column has no width.
    float edge = std::min({pixels, size.x * 0.5f, size.y * 0.5f});
    const float xs[4] = {r.min.x, r.min.x + edge, r.max.x - edge, r.max.x};
    const float ys[4] = {r.min.y, r.min.y + edge, r.max.y - edge, r.max.y};
    // Used for both axes, so the texture's border is the same fraction in u and v.
    const float us[4] = {0, uvBorder, 1 - uvBorder, 1};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            rect({{xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}}, c, texture, {us[col], us[row]},
                 {us[col + 1], us[row + 1]});
}

void Painter::radial(const Rect& r, float fraction, Color c, GLuint texture) {
    if (c.a <= 0.0f || fraction <= 0.0f) return;
    use(texture);
    // A full circle takes 48 segments and a quarter takes 12. At fraction 1 each step is 7.5
    // degrees, so steps 6, 18, 30 and 42 land exactly on the corners.
    const int steps = std::max(1, static_cast<int>(std::ceil(fraction * 48)));
    vec2 centre = r.center();
    vec2 half = r.size() * 0.5f;
    auto at = [&](float t) {
        float angle = t * fraction * 6.2831853f;
        // From 12 o'clock clockwise, with y down on screen.
        vec2 dir(std::sin(angle), -std::cos(angle));
        // Out to the rectangle's edge, so a full pie covers the whole rectangle.
        float reach = 1.0f / std::max(std::abs(dir.x), std::abs(dir.y));
        return centre + dir * reach * half;
    };
    // The uv follows from the position in the rectangle, so the image stays still while the pie
    // grows.
    auto uv = [&](vec2 p) { return (p - r.min) / r.size(); };
    for (int i = 0; i < steps; ++i) {
        vec2 p0 = at(static_cast<float>(i) / steps), p1 = at(static_cast<float>(i + 1) / steps);
        vertex(centre, uv(centre), c), vertex(p0, uv(p0), c), vertex(p1, uv(p1), c);
    }
}

// All three corners sample the middle of the texture, which must be white for the colour to come
// out unchanged.
void Painter::triangle(vec2 a, vec2 b, vec2 c, Color color, GLuint white) {
    if (color.a <= 0.0f) return;
    use(white);
    vertex(a, {0.5f, 0.5f}, color), vertex(b, {0.5f, 0.5f}, color), vertex(c, {0.5f, 0.5f}, color);
}

void Painter::frame(const Rect& r, float w, Color c, GLuint white) {
    rect({r.min, {r.max.x, r.min.y + w}}, c, white);
    rect({{r.min.x, r.max.y - w}, r.max}, c, white);
    // The side strips stop short of the top and bottom ones, so translucent corners are not
    // blended twice.
    rect({{r.min.x, r.min.y + w}, {r.min.x + w, r.max.y - w}}, c, white);
    rect({{r.max.x - w, r.min.y + w}, {r.max.x, r.max.y - w}}, c, white);
}

// Replaces the current clip rather than intersecting with it. Edges are rounded outwards so partly
// covered pixels stay visible.
void Painter::clip(const Rect& r) {
    flush();
    glEnable(GL_SCISSOR_TEST);
    int x = static_cast<int>(std::floor(r.min.x));
    // Scissor rows count from the bottom. On a height of 600, a rectangle from y 10.5 to 50.2
    // gives y = 549 and a height of 590 - 549 = 41.
    int y = static_cast<int>(std::floor(height_ - r.max.y));
    glScissor(x, y, std::max(0, static_cast<int>(std::ceil(r.max.x)) - x),
              std::max(0, static_cast<int>(std::ceil(height_ - r.min.y)) - y));
}

void Painter::noClip() {
    flush();
    glDisable(GL_SCISSOR_TEST);
}

// Sets the program, texture and buffers again, but not the blend, depth or viewport state from
// begin, which must still hold.
void Painter::flush() {
    if (vertices_.empty()) return;
    program_.use();
    glUniform2f(program_.uniform("uScreen"), static_cast<float>(width_),
                static_cast<float>(height_));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    glBindVertexArray(0);
    vertices_.clear();
}

}  // namespace fd::gl
