/*
 * Turns a texture name into RGBA pixels. A name is looked up as a description first, which is
 * painted by asking a pattern function for the colour at each pixel's centre; without one, it is
 * read as a PNG. Pattern functions keep no state and work in fractions of the square, u to the
 * right and v downwards. A failure comes back as Pixels of width 0. Descriptions from
 * textures.json are found only after installTextureDescriptions has run on the library.
 */
#include "platform/render/texture_image.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <stb/stb_image.h>

#include "platform/core/log.h"
#include "platform/scene/asset_file.h"

namespace fd {
namespace {

// The quoted names are the JSON keys. The name field is left out because addAssetFile fills it
// from the entry's key.
void describeTexture(Describe<TextureDescription>& d) {
    d.field("pattern", &TextureDescription::pattern);
    d.field("colors", &TextureDescription::colors);
    d.field("size", &TextureDescription::size);
    d.field("count", &TextureDescription::count);
    d.field("border", &TextureDescription::border);
    d.field("hair", &TextureDescription::hair);
    d.field("shape", &TextureDescription::shape);
}

// A description may list fewer colours than its pattern uses; each missing one takes the fallback
// instead of reading past the end.
Color pick(const std::vector<Color>& colors, size_t i, Color fallback) {
    return i < colors.size() ? colors[i] : fallback;
}

Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// A repeatable hash noise, smoothed between lattice points.
float noise(float x, float y) {
    // Unsigned arithmetic wraps, so a lattice point, even a negative one, gives the same value on
    // each run. The low 16 bits over 65535 give 0 to 1, both ends included.
    auto hash = [](int i, int j) {
        uint32_t h = static_cast<uint32_t>(i) * 374761393u + static_cast<uint32_t>(j) * 668265263u;
        h = (h ^ (h >> 13)) * 1274126177u;
        return static_cast<float>(h & 0xffff) / 65535.0f;
    };
    int i = static_cast<int>(std::floor(x)), j = static_cast<int>(std::floor(y));
    float fx = x - i, fy = y - j;
    // The curve is flat at 0 and 1, so neighbouring cells meet without a crease: 0.25 becomes
    // 0.15625, while 0.5 stays 0.5.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    float top = hash(i, j) + (hash(i + 1, j) - hash(i, j)) * fx;
    float bottom = hash(i, j + 1) + (hash(i + 1, j + 1) - hash(i, j + 1)) * fx;
    return top + (bottom - top) * fy;
}

bool inDisc(float u, float v, float cx, float cy, float r) {
    return (u - cx) * (u - cx) + (v - cy) * (v - cy) <= r * r;
}

// Coverage 0..1 of a rectangle with corners of radius r (in texture fractions), softened over
// about a pixel so the edge is smooth.
float roundedCoverage(float u, float v, float r, float pixel) {
    // How far the point lies beyond the nearest corner circle's centre on each axis, zero in the
    // middle band. Along a straight side one of the two is zero, so the same formula serves sides
    // and corners.
    float dx = std::max(std::max(r - u, u - (1 - r)), 0.0f);
    float dy = std::max(std::max(r - v, v - (1 - r)), 0.0f);
    float outside = std::sqrt(dx * dx + dy * dy) - r;
    // Exactly on the outline this gives 0.5; it reaches 1 half a pixel inside and 0 half a pixel
    // outside.
    return std::clamp(0.5f - outside / pixel, 0.0f, 1.0f);
}

// A portrait: the head on its neck over the shoulders in the clothes' colour (striped across
// with a sixth colour, `stripes` stripes to the picture's height), the hair drawn in its style:
// "short" (a cap), "long" (falling beside the face to the shoulders) or "bunches" (a pigtail on
// each side).
Color face(const std::vector<Color>& c, const std::string& hairStyle, int stripes, float u,
           float v) {
    Color background = pick(c, 0, {0.85f, 0.9f, 1.0f, 1.0f});
    Color skin = pick(c, 1, {0.96f, 0.8f, 0.66f, 1.0f});
    Color hair = pick(c, 2, {0.3f, 0.2f, 0.12f, 1.0f});
    Color eyes = pick(c, 3, {0.15f, 0.15f, 0.2f, 1.0f});
    Color clothes = pick(c, 4, skin);
    // Each stripe is a pair of bands: with 4 stripes, v = 0.8 gives 6 (even, the fifth colour) and
    // v = 0.9 gives 7 (odd, the sixth). Without a sixth colour both bands are the same.
    if (static_cast<int>(v * static_cast<float>(stripes) * 2) % 2) clothes = pick(c, 5, clothes);
    bool longHair = hairStyle == "long", bunches = hairStyle == "bunches";
    // The tests run from front to back and the first hit wins, so their order is the layering: the
    // face covers the hair behind it, and the neck covers the shoulders.
    if (inDisc(u, v, 0.5f, 0.45f, 0.3f)) {
        if (v < 0.3f || (v < 0.4f && (u < 0.28f || u > 0.72f))) return hair;
        if (longHair && (u < 0.25f || u > 0.75f)) return hair;
        if (inDisc(u, v, 0.39f, 0.45f, 0.035f) || inDisc(u, v, 0.61f, 0.45f, 0.035f)) return eyes;
        if (v > 0.58f && v < 0.62f && u > 0.42f && u < 0.58f) return eyes;  // the smile
        return skin;
    }
    // This disc is larger than the face and centred higher, so only a rim of hair shows around the
    // top of the head.
    if (inDisc(u, v, 0.5f, 0.4f, 0.34f) && v < 0.42f) return hair;
    if (longHair && v > 0.3f && v < 0.86f && std::abs(u - 0.5f) > 0.2f &&
        std::abs(u - 0.5f) < 0.33f)
        return hair;
    if (bunches && (inDisc(u, v, 0.17f, 0.4f, 0.1f) || inDisc(u, v, 0.83f, 0.4f, 0.1f)))
        return hair;
    if (v > 0.7f && v < 0.82f && std::abs(u - 0.5f) < 0.07f) return skin;  // the neck
    // The disc's centre lies below the picture, so only its upper arc shows, cut flat at 0.78.
    if (inDisc(u, v, 0.5f, 1.15f, 0.45f) && v > 0.78f) return clothes;     // the shoulders
    return background;
}

// A fruit on a plain ground, with a stem and a leaf where it grows one: `shape` "round" (one
// big fruit), "pear" (narrow on top), "banana" (a crescent) or "grapes" (a bunch of berries).
Color fruit(const std::vector<Color>& c, const std::string& shape, float u, float v) {
    Color background = pick(c, 0, {1, 1, 1, 1});
    Color skin = pick(c, 1, {0.9f, 0.2f, 0.2f, 1});
    Color stem = pick(c, 2, {0.4f, 0.25f, 0.1f, 1});
    Color leaf = pick(c, 3, {0.3f, 0.7f, 0.3f, 1});
    if (shape == "banana") {
        // The crescent is the outer disc minus the inner one: at u = 0.5 it runs from v = 0.65 to
        // 0.82.
        bool inOuter = inDisc(u, v, 0.5f, 0.2f, 0.62f), inInner = inDisc(u, v, 0.5f, 0.05f, 0.6f);
        if (inOuter && !inInner && v > 0.3f) return skin;
        bool tip = v > 0.3f && v < 0.42f && (std::abs(u - 0.06f) < 0.04f || u > 0.9f);
        return tip && inOuter ? stem : background;
    }
    if (shape == "grapes") {
        // Centres are closer than two radii (0.18 apart in the top row, against 0.2), so the
        // berries touch as one bunch.
        const float berries[][2] = {{0.32f, 0.35f}, {0.5f, 0.35f}, {0.68f, 0.35f}, {0.41f, 0.52f},
                                    {0.59f, 0.52f}, {0.5f, 0.69f}, {0.5f, 0.85f}};
        for (const auto& b : berries)
            if (inDisc(u, v, b[0], b[1], 0.1f)) return skin;
        if (std::abs(u - 0.5f) < 0.025f && v > 0.1f && v < 0.26f) return stem;
        return inDisc(u, v, 0.64f, 0.17f, 0.08f) ? leaf : background;
    }
    bool body = shape == "pear"
                    ? inDisc(u, v, 0.5f, 0.66f, 0.27f) || inDisc(u, v, 0.5f, 0.4f, 0.17f)
                    : inDisc(u, v, 0.5f, 0.58f, 0.34f);
    // The body is tested before the stem, so it hides the stem's lower end and no gap shows
    // between them.
    if (body) return skin;
    if (std::abs(u - 0.5f) < 0.025f && v > 0.1f && v < 0.28f) return stem;
    return inDisc(u, v, 0.62f, 0.17f, 0.08f) ? leaf : background;
}

// Clears `known` only when no pattern name matches; the colour returned then has no meaning.
Color patternAt(const TextureDescription& d, float u, float v, bool& known) {
    const auto& c = d.colors;
    Color a = pick(c, 0, {1, 1, 1, 1});
    Color b = pick(c, 1, a);
    const float n = static_cast<float>(std::max(1, d.count));
    known = true;
    if (d.pattern == "solid") return a;
    // The count is of colour pairs: 6 gives twelve bands, and v = 0.1 falls in band 1, the second
    // colour.
    if (d.pattern == "stripes") return static_cast<int>(v * n * 2) % 2 ? b : a;
    if (d.pattern == "checker")
        return (static_cast<int>(u * n) + static_cast<int>(v * n)) % 2 ? b : a;
    if (d.pattern == "dots") {
        // The fractional part is the position inside one repeat, so each cell gets its own centred
        // dot.
        float fu = u * n - std::floor(u * n), fv = v * n - std::floor(v * n);
        return inDisc(fu, fv, 0.5f, 0.5f, 0.28f) ? b : a;
    }
    if (d.pattern == "gradient") return mix(a, b, v);
    // The weights add up to 1, which keeps the blend between the two colours. The second layer is
    // three times finer.
    if (d.pattern == "noise")
        return mix(a, b, 0.65f * noise(u * n * 2, v * n * 2) + 0.35f * noise(u * n * 6, v * n * 6));
    if (d.pattern == "circle") return inDisc(u, v, 0.5f, 0.5f, 0.45f) ? b : a;
    if (d.pattern == "face") return face(c, d.hair, std::max(1, d.count), u, v);
    if (d.pattern == "fruit") return fruit(c, d.shape, u, v);
    if (d.pattern == "rounded") {
        int size = std::max(1, d.size);
        // Without a border the radius is a quarter of the side: 16 pixels of 64, or 0.25.
        float radius = (d.border > 0 ? d.border : size / 4) / static_cast<float>(size);
        return {a.r, a.g, a.b, a.a * roundedCoverage(u, v, radius, 1.0f / size)};
    }
    known = false;
    return a;
}

// Clamps first, because a value beyond 255 would wrap in the cast; 0.5 rounds to 128.
uint8_t byte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

// Dots and slashes are refused, so the name cannot step out of the textures folder when joined to
// a path. The cast matters because isalnum is undefined for negative characters.
bool isPlainName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char ch) {
        return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_' || ch == '-';
    });
}

}  // namespace

Pixels drawTexture(const TextureDescription& d, std::string& error) {
    Pixels image;
    // Bounds the image to between one pixel and 4 MiB of RGBA.
    const int size = std::clamp(d.size, 1, 1024);
    image.width = image.height = size;
    image.rgba.resize(static_cast<size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            bool known = true;
            // Sampling at centres keeps u and v strictly between 0 and 1: at size 64 they run from
            // 0.0078 to 0.9922.
            Color c = patternAt(d, (x + 0.5f) / size, (y + 0.5f) / size, known);
            if (!known) {
                error = "unknown pattern '" + d.pattern + "'";
                return {};
            }
            uint8_t* p = &image.rgba[(static_cast<size_t>(y) * size + x) * 4];
            p[0] = byte(c.r), p[1] = byte(c.g), p[2] = byte(c.b), p[3] = byte(c.a);
        }
    // At most half the side, so opposite borders cannot overlap.
    image.border = std::clamp(d.border, 0, size / 2);
    return image;
}

void installTextureDescriptions(AssetLibrary& assets) {
    addAssetFile<TextureDescription>(assets, "textures.json", describeTexture);
}

Pixels loadTexture(AssetLibrary& assets, std::string_view name) {
    // A description hides a PNG of the same name, and one that fails to draw does not fall back to
    // the file.
    if (auto description = assets.find<TextureDescription>(name)) {
        std::string error;
        Pixels image = drawTexture(*description, error);
        if (!error.empty()) log::error("texture '{}': {}", name, error);
        return image;
    }
    if (!isPlainName(name)) {
        log::error("texture name '{}' is not a plain name", name);
        return {};
    }
    std::filesystem::path file = assets.root() / "textures" / (std::string(name) + ".png");
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb deliver RGBA whatever the file holds; `channels` only receives the
    // file's own count.
    stbi_uc* data = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    if (!data) {
        log::error("unknown texture '{}'", name);
        return {};
    }
    // Copies the pixels, since stb owns its buffer until it is freed below.
    Pixels image{w, h, std::vector<uint8_t>(data, data + static_cast<size_t>(w) * h * 4), 0};
    stbi_image_free(data);
    return image;
}

}  // namespace fd
