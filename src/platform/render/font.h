#pragma once
// The interface font (DejaVu Sans), baked once into an atlas with stb_truetype. Text is laid
// out here in pixels; the renderer draws the glyph quads.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace fd {

class Font {
  public:
    static constexpr float kBakedSize = 80.0f;  // pixels of the atlas' glyphs
    static std::filesystem::path defaultFile();

    // False (and logged) when the file cannot be read or baked.
    bool load(const std::filesystem::path& file);
    // The atlas' coverage, one byte a pixel, rows from the top: glyphs are white, their alpha
    // the coverage. Handed over once, to be uploaded; the font keeps only its glyph boxes.
    struct Atlas {
        int width = 0, height = 0;
        std::vector<uint8_t> coverage;
    };
    Atlas takeAtlas() { return std::move(atlas_); }

    struct Quad {
        vec2 min, max;      // screen pixels, y down
        vec2 uvMin, uvMax;  // in the atlas
        int line;           // 0 for the first line
    };
    // Quads of `text` at `size` pixels, lines broken at '\n' and wrapped to `maxWidth` (0 for
    // no wrapping). Positions start at (0, 0) = top-left of the first line.
    std::vector<Quad> layout(std::string_view text, float size, float maxWidth) const;
    // The width and height `layout` covers.
    vec2 measure(std::string_view text, float size, float maxWidth) const;
    float lineHeight(float size) const { return size * 1.2f; }

  private:
    struct Glyph {
        vec2 uvMin{0}, uvMax{0};
        vec2 offset{0}, extent{0};  // at the baked size, from the pen position
        float advance = 0;
    };
    const Glyph& glyph(char32_t c) const;
    float wordWidth(std::u32string_view word, float scale) const;

    static constexpr char32_t kFirst = 32;
    static constexpr char32_t kLast = 0x17f;  // Latin-1 and Latin Extended-A
    std::vector<Glyph> glyphs_;
    float ascent_ = 0;
    Atlas atlas_;
};

// UTF-8 to code points; malformed bytes become '?'.
std::u32string decodeUtf8(std::string_view text);

}  // namespace fd
