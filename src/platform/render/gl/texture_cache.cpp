/*
 * Uploads images and font atlases as GL textures and keeps named ones until the cache is
 * destroyed. Both get() and borderOf() go through entry(), so whichever asks first triggers the
 * load and the other reuses it.
 */
#include "platform/render/gl/texture_cache.h"

namespace fd::gl {

GLuint uploadTexture(const Pixels& image, bool mipmaps) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, image.rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The flag also picks the wrapping: mipmapped textures tile, the others clamp at their edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, mipmaps ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, mipmaps ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    return id;
}

GLuint uploadFontAtlas(const Font::Atlas& atlas) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // Atlas rows are packed at one byte per texel; with the default alignment of 4, a width of 5
    // would be read as rows of 8 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.width, atlas.height, 0, GL_RED, GL_UNSIGNED_BYTE,
                 atlas.coverage.data());
    const GLint whiteWithCoverage[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, whiteWithCoverage);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenerateMipmap(GL_TEXTURE_2D);
    return id;
}

TextureCache::TextureCache(AssetLibrary& assets) : assets_(assets) {
    white_ = uploadTexture(Pixels{1, 1, {255, 255, 255, 255}, 0}, false);
}

TextureCache::~TextureCache() {
    // Names without an image share white_, which is deleted once, after the loop.
    for (auto& [name, e] : byName_)
        if (e.id != white_) glDeleteTextures(1, &e.id);
    glDeleteTextures(1, &white_);
}

const TextureCache::Entry& TextureCache::entry(std::string_view name) {
    auto it = byName_.find(name);
    if (it != byName_.end()) return it->second;
    Pixels image = loadTexture(assets_, name);  // logs what it cannot find
    Entry e{white_, {}};
    // An empty image keeps the white entry, which is stored too, so the name is not loaded again.
    // For an image 64 wide, a border of 8 gives 0.125 and 8.
    if (image.width > 0)
        e = {uploadTexture(image, true),
             {static_cast<float>(image.border) / image.width, static_cast<float>(image.border)}};
    // Map nodes do not move on insertion, so the returned reference outlives later loads.
    return byName_.emplace(std::string(name), e).first->second;
}

GLuint TextureCache::get(std::string_view name) {
    return name.empty() ? white_ : entry(name).id;
}

TextureCache::Border TextureCache::borderOf(std::string_view name) {
    return name.empty() ? Border{} : entry(name).border;
}

}  // namespace fd::gl
