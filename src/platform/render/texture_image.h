#pragma once
// Textures by name, as pixels: a small description in assets/textures.json, or a PNG file
// assets/textures/<name>.png. Descriptions draw a pattern in their colours:
//
//   "CoatBlue":  {"pattern": "stripes", "colors": ["#2850a0", "#e8e8f0"], "count": 6}
//   "CatGinger": {"pattern": "noise", "colors": ["#d08030", "#f0b060"]}
//
// Patterns: "solid", "stripes" (across), "checker", "dots", "gradient" (top to bottom),
// "noise", "circle" (a disc of the second colour), "face" (a portrait: background, skin,
// hair, eyes, clothes, and if given the clothes' stripes, `count` to the height; `hair` is
// "short", "long" or "bunches"), "fruit" (background, skin, stem, leaf; `shape` is "round",
// "pear", "banana" or "grapes") and "rounded" (a panel of the first colour with corners rounded
// by `border`).
// `size` is the square's side in pixels (default 64), `count` the repeats. A `border` keeps
// that many pixels at each edge unstretched when the interface draws the texture larger
// (nine-slice), so rounded corners stay round on a wide button.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/assets.h"
#include "platform/scene/describe.h"

namespace fd {

struct TextureDescription {
    std::string name;
    std::string pattern = "solid";
    std::vector<Color> colors;
    int size = 64;
    int count = 4;
    int border = 0;
    std::string hair = "short";   // a portrait's hair style
    std::string shape = "round";  // a fruit's shape
};

template <>
struct AssetKind<TextureDescription> {
    static constexpr const char* name = "texture";
};

struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // rows from the top
    int border = 0;             // pixels kept unstretched at each edge
};

// Draws a description; an unknown pattern is reported in `error` and gives no image.
Pixels drawTexture(const TextureDescription& description, std::string& error);

// Lets the library find texture descriptions in textures.json.
void installTextureDescriptions(AssetLibrary& assets);

// The texture of that name: a description first, then a PNG file. Empty (width 0) and logged
// once when neither exists or the name is not a plain name.
Pixels loadTexture(AssetLibrary& assets, std::string_view name);

}  // namespace fd
