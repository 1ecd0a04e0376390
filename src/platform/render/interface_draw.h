#pragma once
// Draws the widgets the Ui service lists, bottom first: images (sprite, colour, horizontal,
// vertical or radial fill), text labels (made smaller where they would overflow their box), the
// handles of scroll bars and sliders, and the normal, pressed and disabled looks of controls.
// Minimaps are drawn over their frame image through a callback, as they need the 3D scene.
#include <epoxy/gl.h>

#include <functional>
#include <string_view>

#include "platform/core/math.h"
#include "platform/ui/rect.h"
#include "platform/ui/text.h"

namespace fd {

class Font;
class Minimap;
class Object;
class Ui;
class Image;
namespace gl {
class Painter;
class TextureCache;
}  // namespace gl

// How a control looks: its colour times this tint.
Color controlTint(bool interactable, bool pressed);
// The part of a rectangle a horizontal (from the left) or vertical (from the bottom) fill of
// `amount` shows; with `fromEnd`, from the right or the top.
Rect fillRect(const Rect& r, bool vertical, float amount, bool fromEnd = false);

class InterfaceDraw {
  public:
    InterfaceDraw(gl::Painter& painter, const Font& font, GLuint fontTexture,
                  gl::TextureCache& textures);

    using MinimapDraw = std::function<void(const Minimap&, const Rect&)>;
    // Returns how many widgets were drawn.
    int drawWidgets(const Ui& ui, const Object* pressed, const MinimapDraw& minimap);

    void label(std::string_view text, const Rect& r, float size, TextAlignment alignment,
               Color color);
    void panel(const Rect& r, Color fill, Color border, float borderWidth);

  private:
    float fittedSize(std::string_view text, float size, vec2 room) const;
    void image(const Image& image, const Rect& r, Color color, float scale);
    void handle(const Object& o, const Rect& r, Color tint, float alpha);
    void glyphs(std::string_view text, const Rect& r, float size, TextAlignment alignment,
                Color color);

    gl::Painter& painter_;
    const Font& font_;
    GLuint fontTexture_;
    gl::TextureCache& textures_;
};

}  // namespace fd
