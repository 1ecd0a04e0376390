/*
 * Walks the draw list and turns each item into painter calls. One tint is worked out from the
 * state of the control on the item's object, goes into the graphic's colour together with the
 * item's alpha, and is passed on to the knob drawing as well. Pictures go through image, while
 * text goes from label to glyphs, which settles the size and places the quads line by line.
 * Nothing here begins or ends the painter, so the caller must have it open around every drawing
 * call.
 */
#include "platform/render/interface_draw.h"

#include <algorithm>

#include "platform/core/object.h"
#include "platform/kits/minimap/minimap.h"
#include "platform/render/font.h"
#include "platform/render/gl/painter.h"
#include "platform/render/gl/texture_cache.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_bar.h"
#include "platform/ui/slider.h"
#include "platform/ui/touch_button.h"
#include "platform/ui/ui.h"

namespace fd {
namespace {

Color times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
// Multiplies the alpha instead of replacing it, so fades add up: a disabled tint of 0.5 in an item
// faded to 0.5 gives 0.25.
Color withAlpha(Color c, float alpha) {
    return {c.r, c.g, c.b, c.a * alpha};
}
// Rec. 709 weights applied to the components as stored, with alpha left out. The result only
// decides whether a text counts as light.
float luminance(Color c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

// Where a block of `size` sits inside `r` for an alignment.
vec2 aligned(const Rect& r, vec2 size, TextAlignment a) {
    // Relies on TextAlignment listing its values row by row, three to a row: value 5 gives column
    // 2 and row 1, which is the right edge, half way down. A block larger than the rectangle makes
    // the room negative and sticks out.
    int column = static_cast<int>(a) % 3, row = static_cast<int>(a) / 3;
    vec2 room = r.size() - size;
    return r.min + vec2(room.x * 0.5f * column, room.y * 0.5f * row);
}

}  // namespace

// Disabled is tested first, so a disabled control never looks pressed.
Color controlTint(bool interactable, bool pressed) {
    if (!interactable) return {0.78f, 0.78f, 0.78f, 0.5f};
    if (pressed) return {0.72f, 0.72f, 0.72f, 1.0f};
    return {1, 1, 1, 1};
}

Rect fillRect(const Rect& r, bool vertical, float amount, bool fromEnd) {
    amount = clamp01(amount);
    Rect shown = r;
    // y grows downward, so the bottom edge is max.y: a box from y 100 to 200 at amount 0.25 shows
    // 175 to 200, or 100 to 125 with fromEnd.
    if (vertical && fromEnd)
        shown.max.y = r.min.y + r.size().y * amount;
    else if (vertical)
        shown.min.y = r.max.y - r.size().y * amount;
    else if (fromEnd)
        shown.min.x = r.max.x - r.size().x * amount;
    else
        shown.max.x = r.min.x + r.size().x * amount;
    return shown;
}

InterfaceDraw::InterfaceDraw(gl::Painter& painter, const Font& font, GLuint fontTexture,
                             gl::TextureCache& textures)
    : painter_(painter), font_(font), fontTexture_(fontTexture), textures_(textures) {}

int InterfaceDraw::drawWidgets(const Ui& ui, const Object* pressed, const MinimapDraw& minimap) {
    int drawn = 0;
    for (const Ui::DrawItem& item : ui.drawList()) {
        const Object& o = item.graphic->object();
        Color tint{1, 1, 1, 1};
        // Only components on the graphic's own object count, and Selectable goes before
        // TouchButton. A control looks enabled only when both it and the canvas groups acting on
        // it allow that.
        if (auto* control = o.getComponent<Selectable>()) {
            bool interactable = control->interactable() && CanvasGroup::effectOn(o).interactable;
            tint = controlTint(interactable, pressed == &o);
        } else if (auto* touch = o.getComponent<TouchButton>()) {
            // On-screen input buttons look pressed while any finger holds them.
            tint = controlTint(true, touch->held());
        }
        Color color = withAlpha(times(item.graphic->color(), tint), item.alpha);
        if (auto* img = dynamic_cast<const Image*>(item.graphic)) {
            image(*img, item.rect, color, ui.scaleOf(o));
        } else if (auto* text = dynamic_cast<const Text*>(item.graphic)) {
            label(text->text(), item.rect, text->fontSize() * ui.scaleOf(o), text->alignment(),
                  color);
        }
        // Comes after the graphic so that knobs lie over it. It takes tint and alpha apart, not
        // the mixed colour, because knobs and tracks have colours of their own.
        handle(o, item.rect, tint, item.alpha);
        if (auto* map = o.getComponent<Minimap>(); map && map->isActiveAndEnabled() && minimap)
            minimap(*map, item.rect);
        ++drawn;
    }
    return drawn;
}

void InterfaceDraw::image(const Image& img, const Rect& r, Color color, float scale) {
    // Without a sprite the white texture stays, so the image is a flat block of its colour.
    GLuint texture = textures_.white();
    gl::TextureCache::Border border;
    if (const auto& sprite = img.sprite()) {
        color = times(color, sprite->color);
        texture = textures_.get(sprite->texture);
        border = textures_.borderOf(sprite->texture);
    }
    float amount = img.fillAmount();
    // A whole picture with kept edges (a rounded panel): its corners do not stretch, one
    // reference pixel per texel.
    if (border.uv > 0.0f && amount >= 1.0f && img.fillMethod() != FillMethod::Radial) {
        // The border is scaled like the rest of the interface: 12 texels at scale 1.5 become edges
        // 18 pixels wide.
        painter_.nineSlice(r, border.uv, border.texels * scale, color, texture);
        return;
    }
    switch (img.fillMethod()) {
        case FillMethod::Radial:
            painter_.radial(r, amount, color, texture);
            break;
        case FillMethod::Horizontal:
        case FillMethod::Vertical: {
            bool vertical = img.fillMethod() == FillMethod::Vertical;
            Rect shown = fillRect(r, vertical, amount, img.fillOrigin() == FillOrigin::End);
            // The picture is cut, not squeezed: the texture coordinates follow the cut.
            vec2 uvMin = (shown.min - r.min) / glm::max(r.size(), vec2(1e-6f));
            // A horizontal fill of 0.25 on a box 200 wide shows 50 pixels and ends at u 0.25. The
            // tiny lower limit keeps a box of no size from dividing by zero.
            vec2 uvMax = (shown.max - r.min) / glm::max(r.size(), vec2(1e-6f));
            painter_.rect(shown, color, texture, uvMin, uvMax);
            break;
        }
    }
}

void InterfaceDraw::handle(const Object& o, const Rect& r, Color tint, float alpha) {
    const Color knob = withAlpha(times({0.97f, 0.97f, 1.0f, 1.0f}, tint), alpha);
    // Takes only the alpha of the tint: a pressed slider keeps its blue track, a disabled one
    // fades.
    const Color track = withAlpha({0.2f, 0.55f, 0.95f, 1.0f}, alpha * tint.a);
    vec2 size = r.size();
    if (auto* bar = o.getComponent<ScrollBar>()) {
        bool across = bar->direction() == BarDirection::LeftToRight;
        float length = across ? size.x : size.y;
        // The knob keeps at least a twentieth of the length so it stays visible. With length 200,
        // size 0.2 and value 0.5 it is 40 long and starts at 80, the middle of the 160 left to
        // move in.
        float share = length * std::max(bar->size(), 0.05f);
        float start = (length - share) * bar->value();
        // A bar that is not left to right counts from the bottom, so value 0 puts the knob at
        // max.y.
        Rect h = across
                     ? Rect{{r.min.x + start, r.min.y + 3}, {r.min.x + start + share, r.max.y - 3}}
                     : Rect{{r.min.x + 3, r.max.y - start - share}, {r.max.x - 3, r.max.y - start}};
        painter_.rect(h, knob, textures_.white());
    } else if (auto* slider = o.getComponent<Slider>()) {
        bool across = slider->direction() == BarDirection::LeftToRight;
        float t = slider->normalizedValue();
        // Filled from the same end the knob position is counted from, so the track ends under the
        // knob's centre.
        painter_.rect(fillRect(r, !across, t), track, textures_.white());
        float thick = across ? size.y : size.x;
        vec2 at = across ? vec2(r.min.x + size.x * t, r.center().y)
                         : vec2(r.center().x, r.max.y - size.y * t);
        // Half of 1.4 times the bar's thickness, so the knob stands out on both sides.
        vec2 half(thick * 0.7f);
        painter_.rect({at - half, at + half}, knob, textures_.white());
    }
}

// Text keeps inside its box: a block too wide or too tall for it is drawn smaller until it fits
// (the gap under the last line may stick out).
float InterfaceDraw::fittedSize(std::string_view text, float size, vec2 room) const {
    constexpr int kShrinkSteps = 12;  // down to about a quarter of the size asked for
    for (int step = 0; step < kShrinkSteps; ++step) {
        // Measured again at each size, as a smaller size also changes where lines wrap.
        vec2 block = font_.measure(text, size, room.x);
        float inked = block.y - (font_.lineHeight(size) - size);
        if (block.x <= room.x + 0.5f && inked <= room.y + 0.5f) break;
        size *= 0.9f;
    }
    return size;
}

void InterfaceDraw::label(std::string_view text, const Rect& r, float size, TextAlignment alignment,
                          Color color) {
    if (text.empty() || size <= 0.0f) return;
    // Light text gets a dark shadow, so it reads over white floors and bright sky alike.
    if (luminance(color) > 0.5f) {
        // At least one pixel, and 1.8 at size 30. Both passes get boxes of the same size so that
        // they shrink and wrap alike, and the shadow goes first to lie underneath.
        vec2 offset(std::max(1.0f, size * 0.06f));
        glyphs(text, {r.min + offset, r.max + offset}, size, alignment,
               {0.05f, 0.05f, 0.08f, color.a * 0.8f});
    }
    glyphs(text, r, size, alignment, color);
}

void InterfaceDraw::glyphs(std::string_view text, const Rect& r, float size,
                           TextAlignment alignment, Color color) {
    float width = r.size().x;
    size = fittedSize(text, size, r.size());
    vec2 block = font_.measure(text, size, width);
    auto quads = font_.layout(text, size, width);
    // Each line is placed on its own for centred and right alignment.
    int column = static_cast<int>(alignment) % 3;
    vec2 origin = aligned(r, block, alignment);
    for (size_t first = 0; first < quads.size();) {
        size_t end = first;
        float right = 0;
        // Takes the run of quads with the same line number, so the quads of a line must stand
        // together in the layout.
        for (; end < quads.size() && quads[end].line == quads[first].line; ++end)
            right = std::max(right, quads[end].max.x);
        vec2 offset = origin + vec2((block.x - right) * 0.5f * column, 0);
        for (size_t i = first; i < end; ++i) {
            const Font::Quad& q = quads[i];
            painter_.rect({q.min + offset, q.max + offset}, color, fontTexture_, q.uvMin, q.uvMax);
        }
        first = end;
    }
}

void InterfaceDraw::panel(const Rect& r, Color fill, Color border, float borderWidth) {
    painter_.rect(r, fill, textures_.white());
    if (borderWidth > 0) painter_.frame(r, borderWidth, border, textures_.white());
}

}  // namespace fd
