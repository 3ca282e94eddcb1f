/*
 * Holds the GLSL of the scene, the UI and their final composition as text and turns it into linked
 * GL programs. Each ShaderSource pairs a name with a vertex and a fragment body that carry no
 * #version line; BuildProgram sends both through Compile, which puts the dialect's header and the
 * caller's defines in front. The lit shader is one text with many forms: LitVariant packs a choice
 * of features into a number, and LitVariantDefines unpacks it into the defines that select them. A
 * failed build yields program 0 and a message that names the shader.
 */
#include "platform/render/Shaders.h"

namespace kivrana {
namespace Shaders {

// Fog is mixed in linear light, so it comes before the tone curve, and sRGB comes last. A channel
// at 0.5 leaves ToneMap unchanged, 1.0 becomes 0.72 + 0.28 * 0.28 / 0.56 = 0.86, and ever brighter
// light approaches 1. ToSrgb's three weights sum to 1, so white stays white. With uFog = (10, 110,
// 1) a point 60 m away gets f = 0.5; the 1e-3 avoids dividing by zero when both distances are
// equal. A shader that pastes this in must declare uEye, uFog and uFogColor above it.
#define KIVRANA_OUTPUT_GLSL                                                                                  \
    "// Linear up to a knee, then rolling off towards white, so that a surface under the sun keeps\n"        \
    "// its colour and only highlights are pressed together (no exp: a rational curve of slope 1).\n"        \
    "vec3 ToneMap(vec3 c) {\n"                                                                               \
    "    const float knee = 0.72;\n"                                                                         \
    "    vec3 over = max(c - knee, 0.0);\n"                                                                  \
    "    return min(c, vec3(knee)) + over * (1.0 - knee) / (over + (1.0 - knee));\n"                         \
    "}\n"                                                                                                    \
    "// The sRGB curve from square roots, within three steps in 255 of the exact one.\n"                     \
    "vec3 ToSrgb(vec3 c) {\n"                                                                                \
    "    vec3 s1 = sqrt(clamp(c, 0.0, 1.0));\n"                                                              \
    "    vec3 s2 = sqrt(s1);\n"                                                                              \
    "    return 0.585122381 * s1 + 0.783140355 * s2 - 0.368262736 * sqrt(s2);\n"                             \
    "}\n"                                                                                                    \
    "vec3 FogAndOutput(vec3 c, vec3 world) {\n"                                                              \
    "    float f = uFog.z * clamp((distance(uEye, world) - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, "      \
    "1.0);\n"                                                                                                \
    "    return ToSrgb(ToneMap(mix(c, uFogColor, f)));\n"                                                    \
    "}\n"

// Locations 2 to 10 follow the fields of SceneRenderer's Instance, so the two must change
// together. The normal comes from screen derivatives of vWorld, which shades each triangle flat
// and needs no normal attribute. The light loop stops at the first negative index, so an
// instance's lights must be packed at the front, with indices below 8, the size of the uniform
// arrays. A light fades as the square of 1 - d * d / (range * range): 0.5625 at half range, 0 from
// the range on. A uLightColor w of -1.5 or less means no cone, since no cosine goes below -1.
const ShaderSource kLit = {"lit",
                           R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in float aOcclusion;
// Per instance: the model matrix by columns, the colour (linear, over the texture's mean), the
// emission (w: metallic), the surface (texture layer, tiles per metre, specular, glossiness), the
// local lights that reach the object (indices, -1 none) and whether it receives shadows.
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
layout(location = 7) in vec4 aEmission;
layout(location = 8) in vec4 aSurface;
layout(location = 9) in vec4 aLights;
layout(location = 10) in float aShadowed;
uniform mat4 uViewProj;
uniform mat4 uShadowViewProj;
uniform mat4 uSpotShadowViewProj;
out vec3 vWorld;
out float vOcclusion;
#ifdef TEXTURED
out vec3 vLocal;
#endif
#if defined(SHADOW_HARD) || defined(SHADOW_SOFT)
out vec4 vShadow;
#endif
#ifdef SPOT_SHADOW
out vec4 vSpotShadow;
#endif
flat out vec4 vColor;
flat out vec4 vEmission;
flat out vec4 vSurface;
flat out vec4 vLights;
flat out float vShadowed;
void main() {
    vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vOcclusion = aOcclusion;
#ifdef TEXTURED
    // Metres in the object's own axes: the texture stays on the object as it moves.
    vLocal = aPosition * vec3(length(aModel0.xyz), length(aModel1.xyz), length(aModel2.xyz));
#endif
    vColor = aColor;
    vEmission = aEmission;
    vSurface = aSurface;
    vLights = aLights;
    vShadowed = aShadowed;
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
in float vOcclusion;
#ifdef TEXTURED
in vec3 vLocal;
#endif
#if defined(SHADOW_HARD) || defined(SHADOW_SOFT)
in vec4 vShadow;
#endif
#ifdef SPOT_SHADOW
in vec4 vSpotShadow;
#endif
flat in vec4 vColor;
flat in vec4 vEmission;
flat in vec4 vSurface;
flat in vec4 vLights;
flat in float vShadowed;
out vec4 fragColor;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uSkyColor;
uniform vec3 uHorizonColor;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform mediump sampler2DArray uTextures;
uniform float uMacroLayer;
uniform vec4 uLightPos[8];
uniform vec4 uLightColor[8];
uniform vec4 uLightDir[8];
uniform int uSpotShadowIndex;
uniform sampler2DShadow uSpotShadowMap;
uniform float uSpotShadowTexel;
uniform vec3 uEye;
uniform vec3 uFog;
uniform vec3 uFogColor;
)" KIVRANA_OUTPUT_GLSL R"(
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

#if defined(SHADOW_HARD) || defined(SHADOW_SOFT)
float ShadowTap(vec3 p, vec2 offset) {
    return texture(uShadowMap, vec3(p.xy + offset * uShadowTexel, p.z));
}
#endif

// Each tap compares four texels and blends them, so four taps on a turned grid give a soft edge
// some four texels wide.
float Shadow(float ndl) {
#if !defined(SHADOW_HARD) && !defined(SHADOW_SOFT)
    return 1.0;
#else
    // Outside the map (its edges are clamped, not bordered) nothing is shadowed.
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (vShadowed < 0.5 || p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) {
        return 1.0;
    }
    p.z -= uShadowTexel * (1.5 + 3.0 * (1.0 - ndl));
#ifdef SHADOW_HARD
    return ShadowTap(p, vec2(0.0));
#else
    return 0.25 * (ShadowTap(p, vec2(-0.8, -0.3)) + ShadowTap(p, vec2(0.3, -0.8)) + ShadowTap(p, vec2(0.8, 0.3)) +
                   ShadowTap(p, vec2(-0.3, 0.8)));
#endif
#endif
}

#ifndef TEXTURED
// What a mirror-like surface shows in direction r: the sky's gradient above, the ground's bounce below.
vec3 Surroundings(vec3 r) {
    vec3 sky = mix(uHorizonColor, uSkyColor, sqrt(clamp(r.y * 2.5, 0.0, 1.0)));
    return mix(uGroundAmbient, sky, smoothstep(-0.15, 0.05, r.y));
}
#endif

void main() {
    vec3 n = -normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    vec3 toEye = normalize(uEye - vWorld);
    vec3 albedo = vColor.rgb;
#ifdef TEXTURED
    // Projected along the object's axis nearest its face's normal; a slow variation on top.
    vec3 ln = abs(cross(dFdx(vLocal), dFdy(vLocal)));
    vec2 metres = ln.y >= max(ln.x, ln.z) ? vLocal.xz : (ln.x >= ln.z ? vLocal.zy : vLocal.xy);
    albedo *= texture(uTextures, vec3(metres * vSurface.y, vSurface.x)).rgb;
    albedo *= 0.55 + 0.9 * texture(uTextures, vec3(metres * 0.021 + 0.37, uMacroLayer)).r;
#endif
    float metallic = vEmission.w;
    float ndl = max(dot(n, -uSunDir), 0.0);
    float shadow = ndl > 0.0 ? Shadow(ndl) : 1.0;
    vec3 diffuseLight = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5) * vOcclusion + uSunColor * ndl * shadow;
#ifdef LOCAL_LIGHTS
    for (int k = 0; k < 4; ++k) {
        int i = int(vLights[k]);
        if (i < 0) {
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
        float lit = 1.0;
#ifdef SPOT_SHADOW
        lit = i == uSpotShadowIndex ? SpotShadow() : 1.0;
#endif
        diffuseLight += uLightColor[i].rgb * max(dot(n, l), 0.0) * fade * fade * cone * lit;
    }
#endif
    // Blinn-Phong from the sun, kept to the energy a glossier surface focuses.
    float specular = vSurface.z, gloss = vSurface.w;
    float power = exp2(1.0 + 10.0 * gloss);
    vec3 h = normalize(toEye - uSunDir);
    float highlight = specular * pow(max(dot(n, h), 0.0), power) * (power + 8.0) / 25.0 * step(0.0, dot(n, -uSunDir));
#ifdef TEXTURED
    // Textured surfaces (earth, wood, concrete, sheet metal) are rough: no mirror.
    vec3 c = albedo * diffuseLight + uSunColor * highlight * shadow + vEmission.rgb;
    float alpha = vColor.a;
#else
    // Schlick's Fresnel brightens grazing views of glossy surfaces with their surroundings; a
    // metal mirrors them in its own colour.
    float facing = 1.0 - max(dot(n, toEye), 0.0);
    float facing2 = facing * facing;
    float fresnel = specular * gloss * facing2 * facing2 * facing;
    vec3 mirror = Surroundings(reflect(-toEye, n)) * vOcclusion;
    vec3 tint = mix(vec3(1.0), albedo, metallic);
    vec3 c = albedo * diffuseLight * (1.0 - metallic) + mirror * tint * (metallic + fresnel) +
             uSunColor * tint * highlight * shadow + vEmission.rgb;
    float alpha = vColor.a + (1.0 - vColor.a) * (fresnel + highlight * 0.5);
#endif
    fragColor = vec4(FogAndOutput(c, vWorld), clamp(alpha, 0.0, 1.0));
}
)"};

// Takes the position and the model columns at the same locations as kLit and leaves location 1,
// kLit's occlusion, unused, so one vertex layout can feed both programs. The depth follows from
// gl_Position alone; the fragment stage only writes a constant. The position must be computed as
// in kLit, or the shadows would part from the objects that throw them.
const ShaderSource kDepth = {"depth",
                             R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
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

// The sky dome, in the sky's own sRGB colours: a gradient from the haze up, the sun's disc and
// glow, and clouds drifting on a plane high above.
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
uniform vec3 uSunDir;
uniform vec3 uSunGlow;
uniform vec2 uCloudDrift;
uniform mediump sampler2DArray uTextures;
uniform float uCloudLayer;
void main() {
    vec3 dir = normalize(uCameraAxes * vec3(vNdc * uTanHalf, 1.0));
    float up = max(dir.y, 0.0);
    vec3 c = mix(uHorizonColor, uSkyColor, sqrt(clamp(up * 2.5, 0.0, 1.0)));
    // The glow's powers by squaring: cheaper than pow on a software rasterizer.
    float s1 = max(dot(dir, -uSunDir), 0.0);
    float s2 = s1 * s1, s4 = s2 * s2, s8 = s4 * s4, s16 = s8 * s8;
    c += uSunGlow * (s16 * s16 * s16 * 0.45 + s4 * s2 * 0.1);
    vec2 plane = dir.xz / (up + 0.12) * 0.22 + uCloudDrift;
    vec4 cloud = texture(uTextures, vec3(plane, uCloudLayer));
    float cover = cloud.a * smoothstep(0.02, 0.2, up);
    c = mix(c, cloud.rgb * (0.92 + 0.08 * s4), cover * 0.85);
    c = mix(c, vec3(1.0, 0.98, 0.9), smoothstep(0.99955, 0.9998, s1) * (1.0 - cover));
    fragColor = vec4(c, 1.0);
}
)"};

// Vertices arrive in world space, so there is no model matrix. The colour is the product of the
// line's uniform and the vertex's own, and it leaves without ToneMap or ToSrgb: uColor, aColor and
// uFogColor are therefore taken as output colours, not linear ones. The fog formula is a second
// copy of the one in FogAndOutput, so a change to the fog's falloff has to be made in both. Alpha
// is passed on unmultiplied, unlike in the UI shaders.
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

// Particles: soft round sprites facing the camera, lit by the sky and the sun without a normal.
const ShaderSource kParticle = {"particle",
                                R"(
layout(location = 0) in vec4 aCentre; // xyz, w: size in metres
layout(location = 1) in vec4 aColor;  // linear, alpha
uniform mat4 uViewProj;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec3 vWorld;
flat out vec4 vColor;
void main() {
    vec2 corner = vec2(float((gl_VertexID == 1 || gl_VertexID == 2 || gl_VertexID == 4) ? 1 : -1),
                       float((gl_VertexID == 2 || gl_VertexID >= 4) ? 1 : -1));
    vCorner = corner;
    vColor = aColor;
    vec3 world = aCentre.xyz + (uCameraRight * corner.x + uCameraUp * corner.y) * (aCentre.w * 0.5);
    vWorld = world;
    gl_Position = uViewProj * vec4(world, 1.0);
}
)",
                                R"(
in vec2 vCorner;
in vec3 vWorld;
flat in vec4 vColor;
out vec4 fragColor;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uEye;
uniform vec3 uFog;
uniform vec3 uFogColor;
)" KIVRANA_OUTPUT_GLSL R"(
void main() {
    float r2 = dot(vCorner, vCorner);
    if (r2 >= 1.0) {
        discard;
    }
    float soft = (1.0 - r2) * sqrt(1.0 - r2);
    vec3 c = vColor.rgb * (uSkyAmbient + uSunColor * (0.55 + 0.25 * vCorner.y));
    fragColor = vec4(FogAndOutput(c, vWorld), vColor.a * soft);
}
)"};

// One vertex stage for the four UI shaders, so they share a single vertex format. Positions are in
// pixels from the bottom left: in a 1920 x 1080 viewport (0, 0) goes to clip (-1, -1), (960, 540)
// to the centre and (1920, 1080) to (1, 1). Depth is fixed at 0, so what lies on top is decided by
// drawing order and not by this stage. aShape and aParams matter to kUiShape alone, but the others
// still carry them.
#define KIVRANA_UI_VERTEX                                                                                    \
    "layout(location = 0) in vec2 aPosition;\n"                                                              \
    "layout(location = 1) in vec2 aUv;\n"                                                                    \
    "layout(location = 2) in vec4 aColor;\n"                                                                 \
    "layout(location = 3) in vec4 aShape;\n"                                                                 \
    "layout(location = 4) in vec2 aParams;\n"                                                                \
    "uniform vec2 uViewport;\n"                                                                              \
    "out vec2 vUv;\n"                                                                                        \
    "out vec4 vColor;\n"                                                                                     \
    "out vec4 vShape;\n"                                                                                     \
    "out vec2 vParams;\n"                                                                                    \
    "void main() {\n"                                                                                        \
    "    vUv = aUv;\n"                                                                                       \
    "    vColor = aColor;\n"                                                                                 \
    "    vShape = aShape;\n"                                                                                 \
    "    vParams = aParams;\n"                                                                               \
    "    gl_Position = vec4(aPosition / uViewport * 2.0 - 1.0, 0.0, 1.0);\n"                                 \
    "}\n"

// Must match the outputs of KIVRANA_UI_VERTEX in name and type, or the programs fail to link. Only
// the glyph and picture shaders sample uAtlas; in the other two it is not an active uniform and
// its location is -1.
#define KIVRANA_UI_INPUTS                                                                                    \
    "in vec2 vUv;\n"                                                                                         \
    "in vec4 vColor;\n"                                                                                      \
    "in vec4 vShape;\n"                                                                                      \
    "in vec2 vParams;\n"                                                                                     \
    "out vec4 fragColor;\n"                                                                                  \
    "uniform sampler2D uAtlas;\n"

// The UI shaders put out premultiplied colour: white at alpha 0.5 leaves as (0.5, 0.5, 0.5, 0.5).
// kCompose relies on this, as it adds the interface's rgb without multiplying by alpha again.
const ShaderSource kUiSolid = {"ui solid", KIVRANA_UI_VERTEX, KIVRANA_UI_INPUTS R"(
void main() {
    fragColor = vec4(vColor.rgb * vColor.a, vColor.a);
}
)"};

// aShape: x, y local position from the centre in pixels; z, w half size. aParams: corner radius,
// 1 for an ellipse.
const ShaderSource kUiShape = {"ui shape", KIVRANA_UI_VERTEX, KIVRANA_UI_INPUTS R"(
void main() {
    float d;
    if (vParams.y > 0.5) {
        d = (length(vShape.xy / vShape.zw) - 1.0) * min(vShape.z, vShape.w);
    } else {
        float r = min(vParams.x, min(vShape.z, vShape.w));
        vec2 q = abs(vShape.xy) - vShape.zw + r;
        d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
    }
    float a = vColor.a * clamp(0.5 - d, 0.0, 1.0);
    fragColor = vec4(vColor.rgb * a, a);
}
)"};

const ShaderSource kUiGlyph = {"ui glyph", KIVRANA_UI_VERTEX, KIVRANA_UI_INPUTS R"(
void main() {
    float a = vColor.a * texture(uAtlas, vUv).r;
    fragColor = vec4(vColor.rgb * a, a);
}
)"};

// The texel is taken with straight alpha, tinted by vColor and only then premultiplied. An opaque
// red texel under white at alpha 0.5 gives (0.5, 0, 0, 0.5); a picture stored premultiplied would
// be darkened twice at its edges.
const ShaderSource kUiPicture = {"ui picture", KIVRANA_UI_VERTEX, KIVRANA_UI_INPUTS R"(
void main() {
    vec4 c = vColor * texture(uAtlas, vUv);
    fragColor = vec4(c.rgb * c.a, c.a);
}
)"};

// The window's picture: the scene's frame stretched over it, and the cached UI (premultiplied) on top.
const ShaderSource kCompose = {"compose",
                               R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    vUv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)",
                               R"(
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uScene;
uniform sampler2D uInterface;
void main() {
    vec4 ui = texture(uInterface, vUv);
    fragColor = vec4(texture(uScene, vUv).rgb * (1.0 - ui.a) + ui.rgb, 1.0);
}
)"};

#undef KIVRANA_UI_VERTEX
#undef KIVRANA_UI_INPUTS
#undef KIVRANA_OUTPUT_GLSL

// The list is built on the first call and points at the constants above, so callers own nothing.
// It is kept by hand: a new shader has to be added here. kLit stands in it once, without its
// variants.
const std::vector<const ShaderSource*>& All() {
    static const std::vector<const ShaderSource*> all = {
        &kLit, &kDepth, &kSky, &kLine, &kParticle, &kUiSolid, &kUiShape, &kUiGlyph, &kUiPicture, &kCompose};
    return all;
}

// Packs the three choices into 0 to 17, one for each slot of SceneRenderer's litVariants_. Soft
// sun shadows (2), local lights without a spot shadow (1) and a texture give (2 * 3 + 1) * 2 + 1 =
// 15. sunShadows and localLights must each be 0 to 2: a localLights of 3 would yield the same
// number as the next sunShadows with 0.
int LitVariant(int sunShadows, int localLights, bool textured) {
    return (sunShadows * 3 + localLights) * 2 + (textured ? 1 : 0);
}

// The inverse of LitVariant, and it must change along with it. The variant has to be 0 to 17,
// because it indexes the tables unchecked.
std::string LitVariantDefines(int variant) {
    static const char* const kSun[] = {"", "#define SHADOW_HARD\n", "#define SHADOW_SOFT\n"};
    // SPOT_SHADOW comes only together with LOCAL_LIGHTS, since the lit shader calls SpotShadow
    // inside its light loop.
    static const char* const kLights[] = {"", "#define LOCAL_LIGHTS\n",
                                          "#define LOCAL_LIGHTS\n#define SPOT_SHADOW\n"};
    // For 15 this gives lights 7 % 3 = 1 and sun 15 / 6 = 2, and the odd number adds TEXTURED: the
    // same choices that LitVariant packed.
    int lights = variant / 2 % 3, sun = variant / 6;
    return std::string(kSun[sun]) + kLights[lights] + (variant % 2 ? "#define TEXTURED\n" : "");
}

} // namespace Shaders

namespace {

// Returns a shader that the caller must delete, or 0 with *error set.
GLuint Compile(GLenum stage, const char* body, ShaderDialect dialect, const std::string& defines,
               std::string* error) {
    // GLSL ES has no default precision for floats in fragment shaders, nor for shadow and array
    // samplers in either stage, so the header sets them; desktop GLSL needs only its version.
    const char* header = dialect == ShaderDialect::Es300 ? "#version 300 es\nprecision highp float;\n"
                                                           "precision highp int;\n"
                                                           "precision highp sampler2DShadow;\n"
                                                           "precision mediump sampler2DArray;\n"
                                                         : "#version 330 core\n";
    // GL reads the three strings as one text. #version has to come first, and the defines have to
    // precede the #ifdefs they steer. Each define must end in a newline, because a body such as
    // KIVRANA_UI_VERTEX does not begin with one.
    const char* parts[3] = {header, defines.c_str(), body};
    GLuint shader = glCreateShader(stage);
    // The null lengths tell GL that each string ends at its terminating zero.
    glShaderSource(shader, 3, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // A longer log is cut to 511 characters and its terminator.
        char log[512] = {};
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        *error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

// Needs a current GL context. The caller owns the program returned; on 0 no GL object is left
// behind and *error holds the reason. Attribute locations are fixed by the layout qualifiers in
// the sources, so none are bound before linking.
GLuint BuildProgram(const ShaderSource& source, ShaderDialect dialect, std::string* error,
                    const std::string& defines) {
    GLuint vs = Compile(GL_VERTEX_SHADER, source.vertex, dialect, defines, error);
    // The fragment stage is skipped when the vertex stage failed, so that its message cannot
    // overwrite the first one.
    GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, source.fragment, dialect, defines, error) : 0;
    if (!fs) {
        // vs is 0 if the vertex stage was the one that failed, and glDeleteShader ignores 0. The
        // source's name is then put before Compile's text, as in "lit fragment shader: ...".
        glDeleteShader(vs);
        *error = std::string(source.name) + " " + *error;
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion and live on until the program goes, so the
    // program becomes their sole owner. This has to follow glAttachShader, and it covers the
    // failed link below as well.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    // Stages that compile on their own can still fail here, for example when a fragment input has
    // no matching vertex output.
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
