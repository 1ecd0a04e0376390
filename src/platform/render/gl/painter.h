#pragma once
// Draws the flat interface: textured, tinted triangles in screen pixels (y down), batched
// until the texture changes or the frame ends.
#include <epoxy/gl.h>

#include <vector>

#include "platform/core/math.h"
#include "platform/render/gl/program.h"
#include "platform/ui/rect.h"

namespace fd::gl {

class Painter {
  public:
    Painter();
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;
    const std::string& error() const { return error_; }

    void begin(int screenWidth, int screenHeight);
    void end() { flush(); }

    void rect(const Rect& r, Color c, GLuint texture, vec2 uvMin = {0, 0}, vec2 uvMax = {1, 1});
    // The texture's edges, `uvBorder` of its side, kept at `pixels` on screen while the middle
    // stretches (nine-slice).
    void nineSlice(const Rect& r, float uvBorder, float pixels, Color c, GLuint texture);
    // A pie of the rectangle from 12 o'clock clockwise over `fraction` of the turn.
    void radial(const Rect& r, float fraction, Color c, GLuint texture);
    // A flat triangle in one colour.
    void triangle(vec2 a, vec2 b, vec2 c, Color color, GLuint white);
    // An outline `width` pixels wide inside the rectangle.
    void frame(const Rect& r, float width, Color c, GLuint white);
    // Clips what follows to the rectangle, until noClip().
    void clip(const Rect& r);
    void noClip();

  private:
    struct Vertex {
        vec2 position;
        vec2 uv;
        vec4 color;
    };
    void use(GLuint texture);
    void vertex(vec2 p, vec2 uv, Color c) { vertices_.push_back({p, uv, {c.r, c.g, c.b, c.a}}); }
    void flush();

    Program program_;
    std::string error_;
    GLuint vao_ = 0, vbo_ = 0;
    GLuint texture_ = 0;
    int width_ = 1, height_ = 1;
    std::vector<Vertex> vertices_;
};

}  // namespace fd::gl
