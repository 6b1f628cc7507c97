/*
 * Turns a pair of shader sources into a linked GL program, throwing with GL's own log when a step
 * fails. A context must be current throughout. Each program id has one owner: a move leaves 0
 * behind, and 0 means there is nothing to delete.
 */
#include "platform/render/gl/GlProgram.h"

#include <stdexcept>
#include <utility>

namespace sl {
namespace {

// The version must be the first thing in a shader, so this goes in front of the source. ES
// fragment shaders have no default float precision and need one stated.
std::string header(bool gles) {
    return gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
}

GLuint compile(const std::string& name, GLenum type, const std::string& source) {
    const GLuint s = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[4096] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        glDeleteShader(s);
        throw std::runtime_error("shader '" + name + "' (" +
                                 (type == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                                 ") does not compile: " + log);
    }
    return s;
}

}  // namespace

GlProgram::GlProgram(const std::string& name, bool gles, const char* vertex, const char* fragment) {
    const GLuint vs = compile(name, GL_VERTEX_SHADER, header(gles) + vertex);
    const GLuint fs = compile(name, GL_FRAGMENT_SHADER, header(gles) + fragment);
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // An attached shader is only marked here; GL frees it along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[4096] = {};
        glGetProgramInfoLog(id_, sizeof log, nullptr, log);
        // A constructor that throws gets no destructor call, so the program is deleted by hand.
        glDeleteProgram(id_);
        id_ = 0;
        throw std::runtime_error("shader '" + name + "' does not link: " + log);
    }
}

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

GlProgram::GlProgram(GlProgram&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
    // Without this test, assigning a program to itself would delete the id it is about to keep.
    if (this != &other) {
        if (id_) glDeleteProgram(id_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

}  // namespace sl
