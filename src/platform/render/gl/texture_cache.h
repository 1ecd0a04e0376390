#pragma once
// GPU textures by name, made from the texture library on first use. The empty name, and any
// name that cannot be found (logged once), draw as plain white, so the material's colour shows.
#include <epoxy/gl.h>

#include <map>
#include <string>
#include <string_view>

#include "platform/render/font.h"
#include "platform/render/texture_image.h"

namespace fd::gl {

GLuint uploadTexture(const Pixels& image, bool mipmaps);
// The font's atlas in one channel, read as white texels whose alpha is the coverage (so a
// label's colour tints them), with mipmaps: a quarter of the memory of RGBA texels.
GLuint uploadFontAtlas(const Font::Atlas& atlas);

class TextureCache {
  public:
    explicit TextureCache(AssetLibrary& assets);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    GLuint get(std::string_view name);
    // The texture's edge kept unstretched: as a fraction of its side and in texels.
    struct Border {
        float uv = 0.0f;
        float texels = 0.0f;
    };
    Border borderOf(std::string_view name);
    GLuint white() const { return white_; }

  private:
    struct Entry {
        GLuint id;
        Border border;
    };
    const Entry& entry(std::string_view name);
    AssetLibrary& assets_;
    GLuint white_ = 0;
    std::map<std::string, Entry, std::less<>> byName_;
};

}  // namespace fd::gl
