// The GL entry points. On the desktop they come through epoxy, which loads desktop GL or OpenGL ES,
// whichever the context is; in the browser they are WebGL 2, through the toolchain's OpenGL ES 3.0
// header. Shaders are written once and get the header of the API in use (see GlProgram).
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace sl {

// Desktop GL 3.3 core rather than OpenGL ES 3.0 (or WebGL 2).
inline bool isDesktopGl() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    return epoxy_is_desktop_gl();
#endif
}

}  // namespace sl
