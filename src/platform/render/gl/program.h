#pragma once
// A linked GL shader program. Sources are the bodies of GLSL ES 3.0 shaders; the version
// line is added for the context in use, so the same text runs on GL 3.3 core and GLES 3.0.
#include <epoxy/gl.h>

#include <string>
#include <string_view>

namespace fd::gl {

class Program {
  public:
    Program() = default;
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Compiles and links; on failure the error text is returned and the program stays empty.
    std::string build(std::string_view vertexBody, std::string_view fragmentBody);
    void use() const { glUseProgram(id_); }
    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }
    GLuint id() const { return id_; }

  private:
    GLuint id_ = 0;
};

}  // namespace fd::gl
