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
// World-space quads (text labels), textured from an atlas, fading into the fog.
Source overlay();
// Screen-space quads (the UI), textured from an atlas: the same without fog, which the screen
// never has, so its many pixels pay for no fog sums.
Source screenOverlay();

}  // namespace sl::shaders
