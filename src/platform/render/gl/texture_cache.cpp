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
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, mipmaps ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, mipmaps ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    return id;
}

TextureCache::TextureCache(AssetLibrary& assets) : assets_(assets) {
    white_ = uploadTexture(Pixels{1, 1, {255, 255, 255, 255}}, false);
}

TextureCache::~TextureCache() {
    for (auto& [name, id] : byName_)
        if (id != white_) glDeleteTextures(1, &id);
    glDeleteTextures(1, &white_);
}

GLuint TextureCache::get(std::string_view name) {
    if (name.empty()) return white_;
    auto it = byName_.find(name);
    if (it != byName_.end()) return it->second;
    Pixels image = loadTexture(assets_, name);  // logs what it cannot find
    GLuint id = image.width > 0 ? uploadTexture(image, true) : white_;
    byName_.emplace(std::string(name), id);
    return id;
}

}  // namespace fd::gl
