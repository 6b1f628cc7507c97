// A linked GL shader program built from one vertex and one fragment source, given without their
// version line: the same sources build as GLSL 3.30 core or GLSL ES 3.00 (the phone path).
#pragma once

#include "platform/render/gl/GlApi.h"

#include <string>

namespace sl {

class GlProgram {
  public:
    GlProgram() = default;
    // Throws std::runtime_error with the compiler's log, naming `name`.
    GlProgram(const std::string& name, bool gles, const char* vertex, const char* fragment);
    ~GlProgram();
    GlProgram(GlProgram&& other) noexcept;
    GlProgram& operator=(GlProgram&& other) noexcept;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    GLuint id() const { return id_; }
    void use() const { glUseProgram(id_); }
    // -1 for a uniform the compiler optimised out; GL ignores writes to it.
    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }

  private:
    GLuint id_ = 0;
};

}  // namespace sl
