/*
 * Prefixes GLSL bodies with a header for the current context, compiles and links them, and hands
 * back GL's log as text when a step fails. The program id is stored after a successful link, so an
 * empty string from build() means the program can be used.
 */
#include "platform/render/gl/program.h"

#include <string>

namespace fd::gl {
namespace {

std::string header(GLenum stage) {
    // Desktop GL 3.3 core reads the same GLSL as GLES 3.0 with its own version line.
    std::string h = epoxy_is_desktop_gl() ? "#version 330 core\n" : "#version 300 es\n";
    // GLSL ES gives fragment shaders no default precision for floats or shadow samplers, so
    // without these lines such declarations fail to compile there. Desktop GLSL accepts them
    // without effect.
    if (stage == GL_FRAGMENT_SHADER)
        h += "precision mediump float;\nprecision mediump sampler2DShadow;\n";
    return h;
}

GLuint compile(GLenum stage, std::string_view body, std::string& error) {
    std::string source = header(stage) + std::string(body);
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

Program::~Program() {
    if (id_) glDeleteProgram(id_);
}

std::string Program::build(std::string_view vertexBody, std::string_view fragmentBody) {
    std::string error;
    GLuint vs = compile(GL_VERTEX_SHADER, vertexBody, error);
    if (!vs) return error;
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentBody, error);
    if (!fs) {
        glDeleteShader(vs);
        return error;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Once attached, the shaders are merely marked for deletion here; GL frees them together with
    // the program, whether the link worked or not.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        glDeleteProgram(program);
        return std::string("link: ") + log;
    }
    id_ = program;
    return {};
}

}  // namespace fd::gl
