#pragma once

// The GL this build draws with: OpenGL 3.3 core through libepoxy on the desktop, OpenGL ES 3.0
// (WebGL2) in the browser. Everything drawn is written against the subset the two share.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace kivrana {

#ifdef __EMSCRIPTEN__
inline constexpr bool kGlEs = true;
#else
inline constexpr bool kGlEs = false;
#endif

} // namespace kivrana
