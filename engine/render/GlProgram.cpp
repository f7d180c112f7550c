/*
 * Compiles a vertex and a fragment shader, links them into one program and caches uniform
 * locations by name. A GL context must be current for Build, Use and Uniform. The id is replaced
 * only after a successful link, whereas the cached locations go as soon as Build starts, since a
 * location has meaning only for the program it was asked from.
 */
#include "engine/render/GlProgram.h"

#include "engine/core/Log.h"

#include <GLES3/gl3.h>

#include <vector>

namespace engine {

namespace {
GLuint Compile(const std::string& name, GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The length is 0 when there is no log; one zeroed byte still gives an empty string to
        // print.
        std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1));
        glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        Log::Error("shader ", name, (kind == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)"),
                   " does not compile: ", log.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
} // namespace

// The owner deletes programs only while their context is current.
GlProgram::~GlProgram() = default;

bool GlProgram::Build(const std::string& name, const char* vertexSource, const char* fragmentSource) {
    name_ = name;
    uniforms_.clear();
    const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    const GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    // Both stages are compiled before this check, so one run logs the errors of both. 0 is never a
    // real shader, which lets it stand for failure.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Deleting an attached shader only marks it; GL frees it once the program is gone.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {0};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        Log::Error("shader ", name, " does not link: ", log);
        glDeleteProgram(program);
        return false;
    }
    id_ = program;
    return true;
}

void GlProgram::Reset() {
    // Makes no GL call, so it works after the context is lost; with a live context the owner must
    // delete the program first.
    id_ = 0;
    uniforms_.clear();
}

void GlProgram::Use() const {
    glUseProgram(id_);
}

int GlProgram::Uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    const int location = glGetUniformLocation(id_, name);
    // A location of -1 is cached too, so an absent uniform is looked up once.
    uniforms_.emplace(name, location);
    return location;
}

} // namespace engine
