#include "platform/render/Shaders.h"

namespace kivrana {
namespace Shaders {

const ShaderSource kLit = {"lit",
                           R"(
layout(location = 0) in vec3 aPosition;
// Per instance: the model matrix by columns, the colour and the emission (w: receives shadows).
layout(location = 1) in vec4 aModel0;
layout(location = 2) in vec4 aModel1;
layout(location = 3) in vec4 aModel2;
layout(location = 4) in vec4 aModel3;
layout(location = 5) in vec4 aColor;
layout(location = 6) in vec4 aEmission;
uniform mat4 uViewProj;
uniform mat4 uShadowViewProj;
uniform mat4 uSpotShadowViewProj;
out vec3 vWorld;
#if defined(SHADOW_HARD) || defined(SHADOW_SOFT)
out vec4 vShadow;
#endif
#ifdef SPOT_SHADOW
out vec4 vSpotShadow;
#endif
flat out vec4 vColor;
flat out vec4 vEmission;
void main() {
    vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vColor = aColor;
    vEmission = aEmission;
#if defined(SHADOW_HARD) || defined(SHADOW_SOFT)
    vShadow = uShadowViewProj * world;
#endif
#ifdef SPOT_SHADOW
    vSpotShadow = uSpotShadowViewProj * world;
#endif
    gl_Position = uViewProj * world;
}
)",
                           R"(
in vec3 vWorld;
#if defined(SHADOW_HARD) || defined(SHADOW_SOFT)
in vec4 vShadow;
#endif
#ifdef SPOT_SHADOW
in vec4 vSpotShadow;
#endif
flat in vec4 vColor;
flat in vec4 vEmission;
out vec4 fragColor;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform int uLightCount;
uniform vec4 uLightPos[8];
uniform vec4 uLightColor[8];
uniform vec4 uLightDir[8];
uniform int uSpotShadowIndex;
uniform sampler2DShadow uSpotShadowMap;
uniform float uSpotShadowTexel;
uniform vec3 uEye;
uniform vec3 uFog;
uniform vec3 uFogColor;

#ifdef SPOT_SHADOW
float SpotShadow() {
    if (vSpotShadow.w <= 0.0) {
        return 1.0;
    }
    vec3 p = vSpotShadow.xyz / vSpotShadow.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) {
        return 1.0;
    }
    return texture(uSpotShadowMap, vec3(p.xy, p.z - uSpotShadowTexel * 0.5));
}
#endif

float ShadowTap(vec3 p, vec2 offset) {
    return texture(uShadowMap, vec3(p.xy + offset * uShadowTexel, p.z));
}

float Shadow(float ndl) {
#if !defined(SHADOW_HARD) && !defined(SHADOW_SOFT)
    return 1.0;
#else
    if (vEmission.w < 0.5) {
        return 1.0;
    }
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) {
        return 1.0;
    }
    p.z -= uShadowTexel * (1.5 + 3.0 * (1.0 - ndl));
#ifdef SHADOW_HARD
    return ShadowTap(p, vec2(0.0));
#else
    float sum = 0.0;
    for (int y = -1; y <= 1; ++y) {
        for (int x = -1; x <= 1; ++x) {
            sum += ShadowTap(p, vec2(float(x), float(y)));
        }
    }
    return sum / 9.0;
#endif
#endif
}

void main() {
    vec3 n = -normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    float ndl = max(dot(n, -uSunDir), 0.0);
    vec3 light = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5) + uSunColor * ndl * Shadow(ndl);
#ifdef LOCAL_LIGHTS
    for (int i = 0; i < 8; ++i) {
        if (i >= uLightCount) {
            break;
        }
        vec3 toLight = uLightPos[i].xyz - vWorld;
        float d = length(toLight);
        vec3 l = toLight / max(d, 1e-4);
        float fade = clamp(1.0 - d * d / (uLightPos[i].w * uLightPos[i].w), 0.0, 1.0);
        float cone = 1.0;
        if (uLightColor[i].w > -1.5) {
            cone = smoothstep(uLightColor[i].w, uLightDir[i].w, dot(-l, uLightDir[i].xyz));
        }
        float shadow = 1.0;
#ifdef SPOT_SHADOW
        shadow = i == uSpotShadowIndex ? SpotShadow() : 1.0;
#endif
        light += uLightColor[i].rgb * max(dot(n, l), 0.0) * fade * fade * cone * shadow;
    }
#endif
    vec3 c = vColor.rgb * light + vEmission.rgb;
    float f = uFog.z * clamp((distance(uEye, vWorld) - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0);
    fragColor = vec4(mix(c, uFogColor, f), vColor.a);
}
)"};

const ShaderSource kDepth = {"depth",
                             R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aModel0;
layout(location = 2) in vec4 aModel1;
layout(location = 3) in vec4 aModel2;
layout(location = 4) in vec4 aModel3;
uniform mat4 uViewProj;
void main() {
    gl_Position = uViewProj * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
}
)",
                             R"(
out vec4 fragColor;
void main() {
    fragColor = vec4(1.0);
}
)"};

const ShaderSource kSky = {"sky",
                           R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)",
                           R"(
in vec2 vNdc;
out vec4 fragColor;
uniform mat3 uCameraAxes;
uniform vec2 uTanHalf;
uniform vec3 uSkyColor;
uniform vec3 uHorizonColor;
void main() {
    vec3 dir = normalize(uCameraAxes * vec3(vNdc * uTanHalf, 1.0));
    float t = sqrt(clamp(dir.y * 2.5, 0.0, 1.0));
    fragColor = vec4(mix(uHorizonColor, uSkyColor, t), 1.0);
}
)"};

const ShaderSource kLine = {"line",
                            R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec4 vColor;
void main() {
    vWorld = aPosition;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)",
                            R"(
in vec3 vWorld;
in vec4 vColor;
out vec4 fragColor;
uniform vec4 uColor;
uniform vec3 uEye;
uniform vec3 uFog;
uniform vec3 uFogColor;
void main() {
    vec4 c = uColor * vColor;
    float f = uFog.z * clamp((distance(uEye, vWorld) - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0);
    fragColor = vec4(mix(c.rgb, uFogColor, f), c.a);
}
)"};

// Screen UI: rectangles with optional rounded corners, circles and glyphs from the font atlas.
// aShape: x, y local position from the centre in pixels; z, w half size. aParams: corner radius,
// mode (0 rounded rectangle, 1 glyph, 2 ellipse, 3 picture, 4 solid).
const ShaderSource kUi = {"ui",
                          R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;
layout(location = 4) in vec2 aParams;
uniform vec2 uViewport;
out vec2 vUv;
out vec4 vColor;
out vec4 vShape;
out vec2 vParams;
void main() {
    vUv = aUv;
    vColor = aColor;
    vShape = aShape;
    vParams = aParams;
    gl_Position = vec4(aPosition / uViewport * 2.0 - 1.0, 0.0, 1.0);
}
)",
                          R"(
in vec2 vUv;
in vec4 vColor;
in vec4 vShape;
in vec2 vParams;
out vec4 fragColor;
uniform sampler2D uAtlas;
void main() {
    int mode = int(vParams.y + 0.5);
    if (mode == 1) {
        fragColor = vec4(vColor.rgb, vColor.a * texture(uAtlas, vUv).r);
        return;
    }
    if (mode == 3) {
        fragColor = vColor * texture(uAtlas, vUv);
        return;
    }
    if (mode == 4) {
        fragColor = vColor;
        return;
    }
    float d;
    if (mode == 2) {
        d = (length(vShape.xy / vShape.zw) - 1.0) * min(vShape.z, vShape.w);
    } else {
        float r = min(vParams.x, min(vShape.z, vShape.w));
        vec2 q = abs(vShape.xy) - vShape.zw + r;
        d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
    }
    fragColor = vec4(vColor.rgb, vColor.a * clamp(0.5 - d, 0.0, 1.0));
}
)"};

const std::vector<const ShaderSource*>& All() {
    static const std::vector<const ShaderSource*> all = {&kLit, &kDepth, &kSky, &kLine, &kUi};
    return all;
}

int LitVariant(int sunShadows, int localLights) {
    return sunShadows * 3 + localLights;
}

const std::vector<std::string>& LitVariantDefines() {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> defines;
        for (const char* sun : {"", "#define SHADOW_HARD\n", "#define SHADOW_SOFT\n"}) {
            for (const char* lights :
                 {"", "#define LOCAL_LIGHTS\n", "#define LOCAL_LIGHTS\n#define SPOT_SHADOW\n"}) {
                defines.push_back(std::string(sun) + lights);
            }
        }
        return defines;
    }();
    return all;
}

} // namespace Shaders

namespace {

GLuint Compile(GLenum stage, const char* body, ShaderDialect dialect, const std::string& defines,
               std::string* error) {
    const char* header = dialect == ShaderDialect::Es300 ? "#version 300 es\nprecision highp float;\n"
                                                           "precision highp int;\n"
                                                           "precision highp sampler2DShadow;\n"
                                                         : "#version 330 core\n";
    const char* parts[3] = {header, defines.c_str(), body};
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 3, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[512] = {};
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        *error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

GLuint BuildProgram(const ShaderSource& source, ShaderDialect dialect, std::string* error,
                    const std::string& defines) {
    GLuint vs = Compile(GL_VERTEX_SHADER, source.vertex, dialect, defines, error);
    GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, source.fragment, dialect, defines, error) : 0;
    if (!fs) {
        glDeleteShader(vs);
        *error = std::string(source.name) + " " + *error;
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[512] = {};
        glGetProgramInfoLog(program, sizeof(log), nullptr, log);
        *error = std::string(source.name) + " program: " + log;
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

} // namespace kivrana
