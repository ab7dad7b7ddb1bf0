// Shader compilation and linking with the driver's message on failure.
#include "GlProgram.h"

#include "platform/core/Log.h"

#include <GLES3/gl3.h>

#include <vector>

namespace platform {

namespace {

// Turns two shader texts into one linked program and keeps only that program: compile() makes each
// shader object, build() links the pair, and infoLog() fetches the driver's text when either stage
// fails. build() starts with release(), so an object can be built again, and a failed build leaves
// it empty with id 0. Building, and releasing a held program, need the GLES context current, which
// includes the destructor.
std::string infoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // The reported length counts the closing zero and is 0 when there is no log; at least one
    // zeroed char keeps text.data() a valid, then empty, string.
    std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    if (program) {
        glGetProgramInfoLog(object, length, nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, text.data());
    }
    return std::string(text.data());
}

GLuint compile(const std::string& name, GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == 0) {
        Log::error("drawing: the {} shader of \"{}\" does not compile: {}",
                   type == GL_VERTEX_SHADER ? "vertex" : "fragment", name, infoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

GlProgram::~GlProgram() {
    release();
}

bool GlProgram::build(const std::string& name, const char* vertexSource,
                      const char* fragmentSource) {
    release();
    GLuint vs = compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    // Both stages are compiled before this test, so one attempt logs the errors of both.
    // glDeleteShader ignores 0, so the failed stage needs no check of its own.
    if (vs == 0 || fs == 0) {
        glDeleteShader(vs);
        glDeleteShader(fs);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // While attached, the shaders are only marked for deletion; they go when the program is
    // deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok == 0) {
        Log::error("drawing: the program \"{}\" does not link: {}", name, infoLog(program_, true));
        release();
        return false;
    }
    return true;
}

void GlProgram::release() {
    if (program_ != 0) {
        glDeleteProgram(program_);
        program_ = 0;
    }
}

int GlProgram::uniform(const char* name) const {
    // GL silently ignores a glUniform call on location -1, so an absent uniform needs no special
    // case.
    return program_ == 0 ? -1 : glGetUniformLocation(program_, name);
}

} // namespace platform
