/*
 * Turns UTF-8 text into positioned glyph quads, using a font baked once into a texture atlas. load
 * rasterises the glyph range, keeps each glyph's box at the baked size, and leaves the coverage
 * image to be taken for upload. layout decodes the text and scales those boxes while moving a pen
 * over words and lines, and measure runs layout and takes the bounds of its quads. Before a
 * successful load there are no glyphs, and layout returns nothing.
 */
#include "platform/render/font.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include <stb/stb_truetype.h>

#include "platform/core/log.h"

namespace fd {

// The lead byte tells how many continuation bytes follow. A bad sequence gives one '?' and skips a
// single byte, so decoding picks up again at the next valid lead byte.
std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        auto byte = static_cast<unsigned char>(text[i]);
        int extra = byte < 0x80         ? 0
                    : (byte >> 5) == 6  ? 1
                    : (byte >> 4) == 14 ? 2
                    : (byte >> 3) == 30 ? 3
                                        : -1;
        // Catches invalid lead bytes and sequences cut off by the end of the text, so the loop
        // below cannot read past it. The added 1 lets a plain byte at the last position through.
        if (extra < 0 || i + extra >= text.size() + (extra == 0 ? 1 : 0)) {
            out += U'?';
            ++i;
            continue;
        }
        // Keeps the payload bits of the lead byte. For C3 A9, extra is 1 and the mask 0x1f leaves
        // 3; the loop then makes (3 << 6) | 0x29 = 0xE9, 'é'.
        char32_t c = extra == 0 ? byte : byte & (0x3f >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            ok = ok && (next & 0xc0) == 0x80;
            c = (c << 6) | (next & 0x3f);
        }
        out += ok ? c : U'?';
        i += ok ? extra + 1 : 1;
    }
    return out;
}

std::filesystem::path Font::defaultFile() {
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

bool Font::load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    // A missing file also ends up here, as an empty buffer.
    if (ttf.empty() || !stbtt_InitFont(&info, ttf.data(), 0)) {
        log::error("cannot read the font {}", file.string());
        return false;
    }
    // Glyphs are baked large and drawn smaller through mipmaps, so titles stay sharp; the
    // padding keeps neighbours from bleeding in at the smaller mipmap levels.
    const int width = 2048, height = 1024, padding = 6;
    std::vector<unsigned char> alpha(static_cast<size_t>(width) * height);
    const int count = static_cast<int>(kLast - kFirst + 1);
    std::vector<stbtt_packedchar> packed(count);
    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, alpha.data(), width, height, 0, padding, nullptr)) return false;
    int ok = stbtt_PackFontRange(&pack, ttf.data(), 0, kBakedSize, static_cast<int>(kFirst), count,
                                 packed.data());
    stbtt_PackEnd(&pack);
    if (!ok) {
        log::error("cannot bake the font {}", file.string());
        return false;
    }
    float scale = stbtt_ScaleForPixelHeight(&info, kBakedSize);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    ascent_ = ascent * scale;

    // Members change only from here on, after the last failure exit, so a failed load keeps the
    // earlier glyphs.
    glyphs_.assign(count, {});
    for (int i = 0; i < count; ++i) {
        const stbtt_packedchar& p = packed[i];
        Glyph& g = glyphs_[i];
        g.uvMin = vec2(p.x0, p.y0) / vec2(width, height);
        g.uvMax = vec2(p.x1, p.y1) / vec2(width, height);
        // The packed offsets count from the baseline; adding the ascent makes them count from the
        // top of the line, where layout puts its pen.
        g.offset = vec2(p.xoff, p.yoff + ascent_);
        g.extent = vec2(p.xoff2 - p.xoff, p.yoff2 - p.yoff);
        g.advance = p.xadvance;
    }
    atlas_ = {width, height, std::move(alpha)};
    return true;
}

const Font::Glyph& Font::glyph(char32_t c) const {
    // Characters outside the baked range are drawn as '?'. The font must be loaded, or the index
    // below hits an empty vector.
    if (c < kFirst || c > kLast) c = U'?';
    return glyphs_[c - kFirst];
}

float Font::wordWidth(std::u32string_view word, float scale) const {
    float w = 0;
    for (char32_t c : word)
        w += glyph(c).advance * scale;
    return w;
}

std::vector<Font::Quad> Font::layout(std::string_view text, float size, float maxWidth) const {
    std::vector<Quad> quads;
    if (glyphs_.empty()) return quads;
    const float scale = size / kBakedSize;
    const float space = glyph(U' ').advance * scale;
    vec2 pen(0);
    std::u32string codes = decodeUtf8(text);
    std::u32string_view rest(codes);
    bool lineStart = true;
    int line = 0;
    while (!rest.empty()) {
        if (rest.front() == U'\n') {
            pen = {0, pen.y + lineHeight(size)};
            lineStart = true;
            ++line;
            rest.remove_prefix(1);
            continue;
        }
        if (rest.front() == U' ') {
            // Spaces at the start of a line take no width, so indentation is dropped.
            if (!lineStart) pen.x += space;
            rest.remove_prefix(1);
            continue;
        }
        // For the last word this is npos, which substr clamps to the end.
        size_t end = rest.find_first_of(U" \n");
        std::u32string_view word = rest.substr(0, end);
        // With maxWidth 100 and the pen at 70, a word 30 wide stays and one 40 wide wraps. The
        // first word of a line is never wrapped, so an overlong word sticks out instead of being
        // split.
        if (maxWidth > 0 && !lineStart && pen.x + wordWidth(word, scale) > maxWidth) {
            pen = {0, pen.y + lineHeight(size)};
            ++line;
        }
        for (char32_t c : word) {
            const Glyph& g = glyph(c);
            vec2 min = pen + g.offset * scale;
            quads.push_back({min, min + g.extent * scale, g.uvMin, g.uvMax, line});
            pen.x += g.advance * scale;
        }
        lineStart = false;
        rest.remove_prefix(word.size());
    }
    return quads;
}

vec2 Font::measure(std::string_view text, float size, float maxWidth) const {
    // The width of the widest line and the height of all lines, empty ones included.
    std::vector<Quad> quads = layout(text, size, maxWidth);
    float width = 0;
    int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    for (const Quad& q : quads) {
        // The width ends at a glyph's right edge, so trailing spaces add nothing.
        width = std::max(width, q.max.x);
        lines = std::max(lines, q.line + 1);
    }
    return {width, lineHeight(size) * lines};
}

}  // namespace fd
