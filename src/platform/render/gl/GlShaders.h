// The renderer's shader sources, without their version line (GlProgram adds GLSL 3.30 core or
// GLSL ES 3.00). Every lit pass shares one fog function, so everything fades the same way.
#pragma once

#include <string>

namespace sl::shaders {

struct Source {
    std::string vertex;
    std::string fragment;
};

Source sky();
Source mesh();
Source water();
Source shadow();
Source sprite();
Source ribbon();
// Screen-space quads (UI) and world-space ones (text labels), textured from an atlas.
Source overlay();

}  // namespace sl::shaders
