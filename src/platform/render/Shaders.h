#pragma once

#include "platform/render/Gl.h"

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
// The dialect of the context this build draws with.
inline constexpr ShaderDialect kContextDialect = kGlEs ? ShaderDialect::Es300 : ShaderDialect::Desktop330;

namespace Shaders {
extern const ShaderSource kLit;
extern const ShaderSource kDepth;
extern const ShaderSource kSky;
extern const ShaderSource kLine;
extern const ShaderSource kUi;
const std::vector<const ShaderSource*>& All();

// kLit is built once per kind of frame, leaving out the shadows and lights the frame has not: the
// software rasterizer runs both sides of every branch, so a switch in a uniform would cost as much
// as the work it turns off. sunShadows: 0 none, 1 hard, 2 soft; localLights: 0 none, 1 some,
// 2 some with a spot light's shadow map.
int LitVariant(int sunShadows, int localLights);
// Each variant's #define lines, by its LitVariant number.
const std::vector<std::string>& LitVariantDefines();
} // namespace Shaders

// A linked program, or 0 with *error naming the shader and the compiler's first lines. `defines`
// go right after the version line.
GLuint BuildProgram(const ShaderSource& source, ShaderDialect dialect, std::string* error,
                    const std::string& defines = {});

} // namespace kivrana
