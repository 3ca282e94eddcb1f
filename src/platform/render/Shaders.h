#pragma once

#include <epoxy/gl.h>

#include <string>
#include <vector>

namespace kivrana {

// GLSL bodies written to compile both as desktop GLSL 3.30 core and as GLSL ES 3.00.
struct ShaderSource {
    const char* name;
    const char* vertex;
    const char* fragment;
};

enum class ShaderDialect { Desktop330, Es300 };

namespace Shaders {
extern const ShaderSource kLit;
extern const ShaderSource kDepth;
extern const ShaderSource kSky;
extern const ShaderSource kLine;
extern const ShaderSource kUi;
const std::vector<const ShaderSource*>& All();
} // namespace Shaders

// A linked program, or 0 with *error naming the shader and the compiler's first lines.
GLuint BuildProgram(const ShaderSource& source, ShaderDialect dialect, std::string* error);

} // namespace kivrana
