/*
 * Draws the scene into an off-screen texture with OpenGL. Render sizes the targets, then runs
 * DrawView for the main camera and for each screen area. A view selects its local lights, collects
 * draws tested against those lights, fits the shadow matrices, and has BatchFrame turn the draws
 * into instanced batches. These share one instance buffer, which the shadow, opaque and
 * transparent passes read. Lights, draws, batches and matrices are members that the next view
 * overwrites, so the order of steps in DrawView matters. Meshes and lit programs are cached across
 * frames.
 */
#include "platform/render/SceneRenderer.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshOcclusion.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/ScreenArea.h"
#include "platform/render/Shaders.h"
#include "platform/render/ShadowFit.h"

#include <algorithm>
#include <cmath>
#include <future>

namespace kivrana {
namespace {

// Caps the local lights of a view and sets the length of the light arrays that SetFrameUniforms
// uploads.
constexpr int kMaxLights = 8;
// The instance attributes after the corner's position and occlusion: four columns of the model
// matrix, the colour, the emission, the surface, the lights (vec4 each) and the shadow flag.
constexpr GLuint kFirstInstanceAttribute = 2;
// These eight take locations 2 to 9 and the shadow flag takes 10, so a field added to Instance
// shifts the attributes in both MeshFor and DrawBatch.
constexpr GLuint kInstanceVec4s = 8;
// Linear light of the sun at intensity 1 and of the sky's ambient light over the scene's colour.
constexpr float kSunScale = 1.0f;
constexpr float kSkyAmbientScale = 1.5f;
// The ground throws back this much of the sun and the sky on what faces it.
constexpr float kGroundBounce = 0.45f;
constexpr float kBehindForShadows = 150.0f; // metres towards the sun that casters may stand
constexpr uint32_t kTextureSeed = 17;
// Depth and stencil share one buffer: cleared together they are one plain fill, not a masked one.
constexpr GLbitfield kClearAll = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;

// Shapes whose meshes scale linearly are built once at unit size and scaled in the model matrix.
bool ScalesLinearly(MeshShape s) {
    // Any other shape is built at its real size and costs a mesh for each distinct size. A shape
    // belongs here only if stretching its unit mesh unevenly gives the same result as building it
    // at that size.
    return s == MeshShape::Box || s == MeshShape::Plane || s == MeshShape::Cylinder ||
           s == MeshShape::Sphere || s == MeshShape::Cone || s == MeshShape::Prism ||
           s == MeshShape::Conifer || s == MeshShape::Broadleaf;
}

float ToLinear(float s) {
    // The sRGB curve: a straight piece near black and a power above it. A stored 0.5 becomes about
    // 0.214.
    return s <= 0.04045f ? s / 12.92f : std::pow((s + 0.055f) / 1.055f, 2.4f);
}

// The scale is applied after the conversion, so doubling an intensity doubles the light. Alpha is
// dropped; callers that need it pass it on themselves.
Vector3 Linear(const Color& c, float scale = 1.0f) {
    return {ToLinear(c.r) * scale, ToLinear(c.g) * scale, ToLinear(c.b) * scale};
}

// Keeps the colour as stored, which is what the sky and line programs are given; the lit and
// particle programs get linear values.
Vector3 Rgb(const Color& c) {
    return {c.r, c.g, c.b};
}

GLint Loc(GLuint program, const char* name) {
    return glGetUniformLocation(program, name);
}

void SetVec3(GLuint program, const char* name, const Vector3& v) {
    glUniform3f(Loc(program, name), v.x, v.y, v.z);
}

// The program must already be in use, because glUniform writes to the current one. The fog colour
// is a separate argument since the lit and particle programs take it linear and the line program
// takes it as stored.
void SetFog(GLuint program, const Atmosphere& a, const Vector3& eye, const Vector3& fogColor) {
    SetVec3(program, "uEye", eye);
    glUniform3f(Loc(program, "uFog"), a.fogStartDistance, a.fogEndDistance, a.fog ? 1.0f : 0.0f);
    SetVec3(program, "uFogColor", fogColor);
}

// The sky's and the ground's share of the ambient light, linear.
Vector3 SkyAmbient(const Atmosphere& a) {
    return Linear(a.ambientLight, kSkyAmbientScale);
}

// Averages the sun's and the sky's light, tints it with the ground colour and keeps the bounced
// share. With ground 0.3, sun 1.0 and sky 0.4 in one channel: 0.3 * 0.7 * 0.45 = 0.0945.
Vector3 GroundAmbient(const Atmosphere& a, const Vector3& sunColor) {
    Vector3 ground = Linear(a.groundColor);
    Vector3 light = sunColor * 0.5f + SkyAmbient(a) * 0.5f;
    return Vector3::Scale(ground, light) * kGroundBounce;
}

// The six planes of a view-projection, for sphere tests.
class Frustum {
public:
    // Each plane is the matrix's fourth row plus or minus one of the first three, so a point
    // inside gives a value of zero or more. Dividing by the normal's length turns that value into
    // a distance, which Sees can compare with a radius. The floor of 1e-6 keeps a degenerate plane
    // from dividing by zero.
    explicit Frustum(const Matrix4& m) {
        for (size_t i = 0; i < 3; ++i) {
            for (size_t side = 0; side < 2; ++side) {
                std::array<float, 4>& p = planes_[i * 2 + side];
                float sign = side == 0 ? 1.0f : -1.0f;
                for (int c = 0; c < 4; ++c) {
                    p[size_t(c)] = m.At(3, c) + sign * m.At(int(i), c);
                }
                float len = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
                for (float& v : p) {
                    v /= std::max(len, 1e-6f);
                }
            }
        }
    }
    // Refuses a sphere only when it lies wholly behind one of the planes. Near a corner a sphere
    // outside the view can still pass, which costs a draw but loses nothing visible.
    bool Sees(const Vector3& center, float radius) const {
        return std::all_of(planes_.begin(), planes_.end(), [&](const std::array<float, 4>& p) {
            return p[0] * center.x + p[1] * center.y + p[2] * center.z + p[3] >= -radius;
        });
    }

private:
    std::array<std::array<float, 4>, 6> planes_{};
};

} // namespace

// Needs a current GL context. When Init fails, the half-built object is destroyed on return, so
// the destructor has to cope with resources that were never made.
std::unique_ptr<SceneRenderer> SceneRenderer::Create(std::string* error) {
    std::unique_ptr<SceneRenderer> r(new SceneRenderer());
    if (!r->Init(error)) {
        return nullptr;
    }
    return r;
}

bool SceneRenderer::Init(std::string* error) {
    for (auto [program, source] :
         {std::pair{&depth_, &Shaders::kDepth}, std::pair{&sky_, &Shaders::kSky},
          std::pair{&line_, &Shaders::kLine}, std::pair{&particle_, &Shaders::kParticle}}) {
        *program = BuildProgram(*source, kContextDialect, error);
        if (!*program) {
            return false;
        }
    }
    // The plainest lit program, to learn at once of a fault in the lit shader; the others are
    // built when a frame first needs them.
    litVariants_[0] = BuildProgram(Shaders::kLit, kContextDialect, error, Shaders::LitVariantDefines(0));
    if (!litVariants_[0]) {
        return false;
    }
    MakeTextures();
    glGenBuffers(1, &instanceVbo_);
    // Has no attributes. DrawSky binds it because a core profile refuses to draw without a vertex
    // array, and the sky's three vertices can be told apart only by their number.
    glGenVertexArrays(1, &emptyVao_);
    glGenVertexArrays(1, &lineVao_);
    glGenBuffers(1, &lineVbo_);
    glBindVertexArray(lineVao_);
    glBindBuffer(GL_ARRAY_BUFFER, lineVbo_);
    glEnableVertexAttribArray(0);
    // The vertex array records the offsets together with the buffer bound now, so DrawLines only
    // has to refill lineVbo_ and needs no pointers of its own.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(RibbonVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(RibbonVertex),
                          reinterpret_cast<void*>(offsetof(RibbonVertex, color)));
    glGenVertexArrays(1, &particleVao_);
    glGenBuffers(1, &particleVbo_);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    // Two vec4s a particle: position with size, then colour with alpha. The divisor of 1 advances
    // them once per instance, so all six vertices of a particle read the same values and its
    // corners must come from the vertex number.
    for (GLuint a = 0; a < 2; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                              reinterpret_cast<void*>(a * 4 * sizeof(float)));
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    return true;
}

// Every surface texture made at once, each on its own thread, into the layers of one array.
void SceneRenderer::MakeTextures() {
    std::vector<std::future<std::vector<uint8_t>>> made;
    for (int k = 0; k < kSurfaceTextureCount; ++k) {
        // The threads only return texels; the uploads stay on this thread, where the GL context is
        // current. k is captured by value because the loop moves on while the threads run.
        made.push_back(std::async(std::launch::async, [k] {
            return GenerateSurfaceTexture(SurfaceTexture(k), kSurfaceTextureSize, kTextureSeed);
        }));
    }
    glGenTextures(1, &textures_);
    glBindTexture(GL_TEXTURE_2D_ARRAY, textures_);
    // With sRGB storage, sampling returns linear colour and leaves alpha as it is. The null data
    // only reserves the layers, which are filled one by one below.
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_SRGB8_ALPHA8, kSurfaceTextureSize, kSurfaceTextureSize,
                 kSurfaceTextureCount, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int k = 0; k < kSurfaceTextureCount; ++k) {
        // Waits for layer k, so the layers go up in order whichever thread finishes first; an
        // exception thrown in the thread comes out here.
        std::vector<uint8_t> texels = made[size_t(k)].get();
        auto mean = MeanLinearColour(texels);
        // AddBatch divides by these means, hence the floor: a channel that is black throughout
        // would otherwise divide by zero.
        textureMeans_[size_t(k)] = {std::max(mean[0], 1e-3f), std::max(mean[1], 1e-3f),
                                    std::max(mean[2], 1e-3f)};
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, k, kSurfaceTextureSize, kSurfaceTextureSize, 1, GL_RGBA,
                        GL_UNSIGNED_BYTE, texels.data());
    }
    // Must come after the last upload, since the smaller levels are computed from the layers as
    // they stand now. The minifying filter below reads those levels.
    glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
}

SceneRenderer::~SceneRenderer() {
    FreeTargets();
    for (auto& [key, m] : meshes_) {
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
        glDeleteVertexArrays(1, &m.vao);
    }
    sunMap_.Resize(0);
    spotMap_.Resize(0);
    glDeleteTextures(1, &textures_);
    for (GLuint b : {lineVbo_, instanceVbo_, particleVbo_}) {
        glDeleteBuffers(1, &b);
    }
    for (GLuint a : {lineVao_, emptyVao_, particleVao_}) {
        glDeleteVertexArrays(1, &a);
    }
    for (GLuint p : {depth_, sky_, line_, particle_}) {
        glDeleteProgram(p);
    }
    for (GLuint p : litVariants_) {
        glDeleteProgram(p);
    }
}

// Resetting each Target forgets the deleted names, so they cannot be deleted again after GL has
// handed them out for something else.
void SceneRenderer::FreeTargets() {
    for (Target* t : {&msaa_, &resolve_}) {
        glDeleteFramebuffers(1, &t->fbo);
        glDeleteRenderbuffers(1, &t->color);
        glDeleteRenderbuffers(1, &t->depth);
        glDeleteTextures(1, &t->texture);
        *t = Target{};
    }
}

// Rebuilds only on a change of size or sample count, so it can be called every frame. resolve_ is
// made in either case, msaa_ only when there are samples. A rebuild leaves another framebuffer
// bound, which is why Render binds its target after this call.
void SceneRenderer::EnsureTargets(int width, int height) {
    int samples = quality_.msaaSamples;
    if (width != width_ || height != height_ || samples != samples_) {
        FreeTargets();
        // The frame is a texture, so that the window's compose pass can sample it; the multisampled
        // picture it is resolved from is a renderbuffer.
        auto make = [&](Target& t, int n) {
            glGenFramebuffers(1, &t.fbo);
            glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
            if (n > 0) {
                glGenRenderbuffers(1, &t.color);
                glBindRenderbuffer(GL_RENDERBUFFER, t.color);
                glRenderbufferStorageMultisample(GL_RENDERBUFFER, n, GL_RGBA8, width, height);
                glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.color);
            } else {
                glGenTextures(1, &t.texture);
                glBindTexture(GL_TEXTURE_2D, t.texture);
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                             nullptr);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
                glBindTexture(GL_TEXTURE_2D, 0);
                glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.texture, 0);
            }
            glGenRenderbuffers(1, &t.depth);
            glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
            // With n of 0 this gives ordinary single-sample storage, so one call serves both
            // targets. Colour and depth must have the same sample count or the framebuffer is
            // incomplete.
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, n, GL_DEPTH24_STENCIL8, width, height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
        };
        make(resolve_, 0);
        if (samples > 0) {
            make(msaa_, samples);
        }
        width_ = width;
        height_ = height;
        samples_ = samples;
    }
    // The spot map's size follows from the sun map's, so comparing one is enough. A setting of
    // 4096 gives 4096 and 1024; a setting of 0 drops both.
    if (quality_.shadowMapSize != sunMap_.size) {
        sunMap_.Resize(quality_.shadowMapSize);
        spotMap_.Resize(std::min(quality_.shadowMapSize, 1024));
    }
}

// Frees the old map before anything else, so the same call makes a map, replaces it or, with 0,
// just drops it. The size then stays 0, which SelectLights and DrawView read as having no shadow
// map.
void SceneRenderer::ShadowTarget::Resize(int newSize) {
    glDeleteTextures(1, &map);
    glDeleteFramebuffers(1, &fbo);
    map = fbo = 0;
    size = newSize;
    if (size <= 0) {
        return;
    }
    glGenTextures(1, &map);
    glBindTexture(GL_TEXTURE_2D, map);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // No border colour (GLES has none): the shaders treat what lies outside the map as lit.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling now returns the result of a comparison instead of a depth: 1 where the reference is
    // no farther than the stored value. With linear filtering the results of neighbouring texels
    // can be blended, which smooths the shadow's edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, map, 0);
    const GLenum noColor = GL_NONE;
    // The framebuffer has no colour attachment, so drawing and reading colour are both switched
    // off; some GL versions call it incomplete otherwise.
    glDrawBuffers(1, &noColor);
    glReadBuffer(GL_NONE);
}

// Finds the cached mesh or builds and uploads it. unitScale receives what the mesh itself lacks:
// the centre's offset and, for linear shapes, the size. Boxes of 1x1x1 and 4x2x1 therefore share
// one mesh under a key of size one. CollectDraws keeps the returned address, so an entry must
// neither move nor be purged while a view is being drawn.
const SceneRenderer::GpuMesh& SceneRenderer::MeshFor(const MeshRenderer& r, Matrix4* unitScale) {
    bool linear = ScalesLinearly(r.mesh);
    Vector3 size = linear ? Vector3::One() : r.size;
    MeshKey key{int(r.mesh), r.segments, size.x, size.y, size.z};
    *unitScale = Matrix4::TRS(r.center, Quaternion::Identity(), linear ? r.size : Vector3::One());
    auto [it, added] = meshes_.try_emplace(key);
    GpuMesh& m = it->second;
    if (added) {
        MeshData data = BuildMesh(r.mesh, size, r.segments);
        // Normals come from each triangle's plane, so corners can be shared: fewer vertices to shade.
        std::vector<Vector3> points;
        std::vector<uint32_t> indices;
        std::map<std::tuple<float, float, float>, uint32_t> seen;
        // Joins corners whose coordinates are exactly equal. A cube listed as 12 triangles has 36
        // corners, which become 8 points and 36 indices. There is still one index per listed
        // corner, in the same order, so the submesh ranges hold for the index buffer.
        for (const Vector3& v : data.vertices) {
            auto [found, fresh] = seen.try_emplace({v.x, v.y, v.z}, uint32_t(points.size()));
            if (fresh) {
                points.push_back(v);
            }
            indices.push_back(found->second);
        }
        std::vector<float> occlusion = BakeOcclusion(points, indices);
        std::vector<float> vertices;
        vertices.reserve(points.size() * 4);
        for (size_t i = 0; i < points.size(); ++i) {
            vertices.insert(vertices.end(), {points[i].x, points[i].y, points[i].z, occlusion[i]});
        }
        glGenVertexArrays(1, &m.vao);
        glGenBuffers(1, &m.vbo);
        glGenBuffers(1, &m.ebo);
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(float)), vertices.data(),
                     GL_STATIC_DRAW);
        // The vertex array remembers this binding, so it has to be made while the array is bound.
        // DrawBatch relies on that and binds no index buffer.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(),
                     GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        // Four floats a vertex, 16 bytes: the position at byte 0 and the occlusion at byte 12.
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 1, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                              reinterpret_cast<void*>(3 * sizeof(float)));
        // The instance attributes: DrawBatch points them at its batch's part of the instance buffer.
        for (GLuint a = kFirstInstanceAttribute; a <= kFirstInstanceAttribute + kInstanceVec4s; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
        glBindVertexArray(0);
        m.submeshes = std::move(data.submeshes);
    }
    // Stamped on cache hits too, since PurgeMeshes judges a mesh by its last lookup.
    m.lastUsed = frame_;
    return m;
}

// Points the mesh's instance attributes at the batch's slice of the shared buffer, in place of a
// base instance: a batch whose first is 10 starts 10 * sizeof(Instance) bytes in. BatchFrame must
// have uploaded the instances before. The instance buffer is bound ahead of the pointers because
// each pointer records the buffer bound at that moment.
void SceneRenderer::DrawBatch(const Batch& batch) const {
    glBindVertexArray(batch.mesh->vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    size_t base = batch.first * sizeof(Instance);
    for (GLuint a = 0; a < kInstanceVec4s; ++a) {
        glVertexAttribPointer(kFirstInstanceAttribute + a, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<const void*>(base + a * 4 * sizeof(float)));
    }
    glVertexAttribPointer(kFirstInstanceAttribute + kInstanceVec4s, 1, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<const void*>(base + offsetof(Instance, shadowed)));
    // The range counts indices while GL wants a byte offset: a first of 36 becomes 144.
    const auto& sub = batch.mesh->submeshes[size_t(batch.submesh)];
    glDrawElementsInstanced(GL_TRIANGLES, GLsizei(sub.count), GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(size_t(sub.first) * sizeof(uint32_t)), batch.count);
}

void SceneRenderer::PurgeMeshes() {
    // Sizes that change every frame (an animated part) must not pile up meshes.
    std::erase_if(meshes_, [&](auto& entry) {
        const GpuMesh& m = entry.second;
        // Render calls this on every 300th frame, so an unused mesh goes 300 to 599 frames after
        // its last lookup. One last used in frame 301 survives frame 600 and goes in frame 900.
        // Meshes drawn in the current frame carry its number and stay.
        if (frame_ - m.lastUsed < 300) {
            return false;
        }
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
        glDeleteVertexArrays(1, &m.vao);
        return true;
    });
}

// Makes one Draw per submesh and needs reach_ from SelectLights. Meshes outside the view are kept
// if they cast shadows, because the shadow may still fall into view; the visible flag keeps them
// out of the colour passes.
void SceneRenderer::CollectDraws(const Vector3& eye, const Matrix4& viewProj) {
    opaque_.clear();
    transparent_.clear();
    Frustum frustum(viewProj);
    for (MeshRenderer* r : RenderWorld::Get().meshes) {
        const Transform* t = r->GetTransform();
        Matrix4 local;
        const GpuMesh& mesh = MeshFor(*r, &local);
        Vector3 scale = t->LossyScale();
        // The mesh's own offset and size apply first, then the object's transform.
        Matrix4 model = Matrix4::TRS(t->Position(), t->Rotation(), scale) * local;
        Vector3 center = model.MultiplyPoint(Vector3::Zero());
        // Half the diagonal of the scaled box, so the sphere encloses it at any rotation. A size
        // of 2x2x1 at scale 1 has a diagonal of 3 and a radius of 1.5.
        float radius = Vector3::Scale(r->size, scale).Magnitude() * 0.5f;
        bool visible = frustum.Sees(center, radius);
        if (!visible && !r->castShadows) {
            continue;
        }
        float distance = Vector3::Distance(eye, center);
        // A mirrored transform turns the winding around.
        bool mirrored = model.Determinant3() < 0;
        std::array<int, kLightsPerObject> lights{};
        // Objects out of view skip the light search, as they can only end up in the depth passes.
        bool lit = visible && LightsReaching(center, radius, reach_, &lights) > 0;
        for (size_t s = 0; s < mesh.submeshes.size(); ++s) {
            const Material& material = r->DrawMaterial(int(s));
            Draw d{&mesh,          int(s),  &material, model,    center, radius, r->receiveShadows,
                   r->castShadows, visible, mirrored,  distance, lights, lit};
            (material.Transparent() ? transparent_ : opaque_).push_back(d);
        }
    }
}

// Appends one batch and its instances. The batch's first is the length of instances_ before the
// loop, so it owns the range from there to first + count. The run must not be empty, and its first
// draw decides mesh, submesh, winding and program for all of them.
void SceneRenderer::AddBatch(const std::vector<const Draw*>& run, std::vector<Batch>* out) {
    const Draw& head = *run.front();
    out->push_back({head.mesh, head.submesh, head.mirrored, head.material->texture.has_value(), head.lit,
                    instances_.size(), int(run.size()), head.distance});
    for (const Draw* d : run) {
        const Material& m = *d->material;
        Vector3 color = Linear(m.color);
        // Layers count from 0, so -1 stands for no texture.
        float layer = -1;
        if (m.texture) {
            layer = float(int(*m.texture));
            const Vector3& mean = textureMeans_[size_t(*m.texture)];
            // Cancels the texture's average tone, so that tint times texel averages to the
            // material's colour. A tint of 0.2 over a mean of 0.5 is sent as 0.4, and 0.4 * 0.5 is
            // 0.2 again.
            color = {color.x / mean.x, color.y / mean.y, color.z / mean.z};
        }
        Vector3 e = m.EmissionEnabled() ? Linear(m.emissionColor) : Vector3::Zero();
        // Laid out as the attribute pointers in DrawBatch read it. Those declare floats, so the
        // light numbers travel as floats too. The texture scale is sent as its reciprocal, 4 as
        // 0.25, and so must not be 0.
        Instance in{d->model.m,
                    {color.x, color.y, color.z, m.color.a},
                    {e.x, e.y, e.z, m.metallic},
                    {layer, 1.0f / m.textureScale, m.specular, m.glossiness},
                    {float(d->lights[0]), float(d->lights[1]), float(d->lights[2]), float(d->lights[3])},
                    d->receiveShadows ? 1.0f : 0.0f};
        instances_.push_back(in);
    }
}

// Turns picked_ (in drawing order) into batches of one mesh, submesh, winding and program.
// Regrouping gathers each kind's draws into one batch, keeping their order inside it, and orders
// the batches by their nearest draw; otherwise only neighbours in the order are joined.
void SceneRenderer::MakeBatches(bool regroup, std::vector<Batch>* out) {
    auto kind = [](const Draw* d) {
        return std::tuple(d->mesh, d->submesh, d->mirrored, d->material->texture.has_value(), d->lit);
    };
    if (regroup && batching_) {
        // For the opaque pass picked_ arrives near to far. A stable sort keeps that order within a
        // kind, so the first draw of a run is its nearest and gives the batch its distance.
        std::stable_sort(picked_.begin(), picked_.end(),
                         [&](const Draw* a, const Draw* b) { return kind(a) < kind(b); });
    }
    size_t firstBatch = out->size();
    for (size_t i = 0; i < picked_.size();) {
        run_.clear();
        // With batching_ off each draw becomes a batch of its own. With it on, the kinds A A B A
        // give three batches as they stand, or two once regrouping has made them A A A B.
        do {
            run_.push_back(picked_[i++]);
        } while (batching_ && i < picked_.size() && kind(picked_[i]) == kind(run_.front()));
        AddBatch(run_, out);
    }
    if (regroup) {
        // Only the batches this call added are sorted. Their instances can stay where they are,
        // since each batch carries its own start.
        std::stable_sort(out->begin() + std::ptrdiff_t(firstBatch), out->end(),
                         [](const Batch& a, const Batch& b) { return a.distance < b.distance; });
    }
}

// picked_ is scratch space for all the lists, so each one must be batched before the next is
// gathered. A mesh that is visible and also casts into both maps gets three instances.
void SceneRenderer::BatchFrame(bool sunShadows, const Matrix4& shadowViewProj, const Matrix4& spotViewProj) {
    instances_.clear();
    for (auto* batches : {&sunBatches_, &spotBatches_, &opaqueBatches_, &transparentBatches_}) {
        batches->clear();
    }
    // Casters outside a light's view cannot throw a shadow into its map.
    auto casters = [&](const Matrix4& lightViewProj, std::vector<Batch>* out) {
        Frustum light(lightViewProj);
        picked_.clear();
        // Only opaque draws are walked, so a transparent material throws no shadow whatever its
        // castShadows says.
        for (const Draw& d : opaque_) {
            if (d.castShadows && light.Sees(d.center, d.radius)) {
                picked_.push_back(&d);
            }
        }
        MakeBatches(true, out);
    };
    if (sunShadows) {
        casters(shadowViewProj, &sunBatches_);
    }
    if (spotShadow_ >= 0) {
        casters(spotViewProj, &spotBatches_);
    }
    // Near to far lets the depth test skip hidden fragments; blended surfaces need far to near.
    auto byDistance = [](const Draw* a, const Draw* b) { return a->distance < b->distance; };
    picked_.clear();
    for (const Draw& d : opaque_) {
        if (d.visible) {
            picked_.push_back(&d);
        }
    }
    std::sort(picked_.begin(), picked_.end(), byDistance);
    MakeBatches(true, &opaqueBatches_);
    picked_.clear();
    for (const Draw& d : transparent_) {
        if (d.visible) {
            picked_.push_back(&d);
        }
    }
    // Sorting the reversed range by the same order leaves the list far to near: 3, 9, 5 becomes 9,
    // 5, 3. Regrouping would break that order, so only neighbours of the same kind are joined.
    std::sort(picked_.rbegin(), picked_.rend(), byDistance);
    MakeBatches(false, &transparentBatches_);

    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // Runs after all lists are batched, since it uploads every instance of the view at once.
    // Replacing the whole storage lets the driver hand out fresh memory instead of waiting for
    // draws that still read the old one.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances_.size() * sizeof(Instance)), instances_.data(),
                 GL_STREAM_DRAW);
    // The last two numbers are left for DrawParticles. Each view overwrites the whole record, so
    // after a frame with several views it describes the last one.
    stats_ = {int(sunBatches_.size() + spotBatches_.size()), int(opaqueBatches_.size()),
              int(transparentBatches_.size()), 0, 0};
}

SceneRenderer::Sun SceneRenderer::FindSun() const {
    const Light* best = nullptr;
    for (const Light* l : RenderWorld::Get().lights) {
        // The brightest directional light wins, and on a tie the earlier one in the list stays.
        // One of intensity 0 still counts, so the built-in sun below appears only when the list
        // has no directional light at all.
        if (l->type == LightType::Directional && (!best || l->intensity > best->intensity)) {
            best = l;
        }
    }
    if (!best) {
        // No sun in the scene: one from the upper left, as every outdoor scene has.
        return {Vector3{0.5f, -0.75f, 0.45f}.Normalized(), Vector3{0.95f, 0.92f, 0.86f}, true};
    }
    return {best->GetTransform()->Forward(), Linear(best->color, best->intensity * kSunScale),
            best->shadows != LightShadows::None};
}

Matrix4 SceneRenderer::ShadowMatrix(const Camera& camera, const Vector3& sunDirection) const {
    const Transform* ct = camera.GetTransform();
    ShadowView view;
    view.eye = ct->Position();
    view.rotation = ct->Rotation();
    view.fovY = camera.fieldOfView;
    view.aspect = camera.Aspect();
    view.nearPlane = camera.nearClipPlane;
    // Nothing past the far plane is seen, so a shadow distance of 100 with a far plane at 60 is
    // fitted to 60.
    view.distance = std::min(quality_.shadowDistance, camera.farClipPlane);
    view.groundY = -0.5f;
    return FitSunShadow(view, sunDirection, sunMap_.size, kBehindForShadows);
}

void SceneRenderer::ShadowPass(const ShadowTarget& target, const Matrix4& shadowViewProj,
                               const std::vector<Batch>& batches) {
    glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
    glViewport(0, 0, target.size, target.size);
    // A clear obeys the scissor box and the depth mask. DrawView therefore enables its scissor
    // only after the shadow passes, and the blended passes turn the mask on again when they
    // finish.
    glClear(GL_DEPTH_BUFFER_BIT);
    // With both sides drawn, a flat mesh casts whichever way it faces and mirrored draws need no
    // change of winding.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth away from the light, more on faces that slope steeply, so that lit
    // surfaces do not shadow themselves.
    glPolygonOffset(1.5f, 3.0f);
    glUseProgram(depth_);
    glUniformMatrix4fv(Loc(depth_, "uViewProj"), 1, GL_FALSE, shadowViewProj.Data());
    for (const Batch& b : batches) {
        DrawBatch(b);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Fills local_, reach_ and spotShadow_, which the rest of the view reads.
void SceneRenderer::SelectLights(const Vector3& eye) {
    local_.clear();
    for (const Light* l : RenderWorld::Get().lights) {
        if (l->type != LightType::Directional && l->intensity > 0) {
            local_.push_back(l);
        }
    }
    // The distance from the eye to the edge of the light's range, negative inside it. A light 50 m
    // away with a range of 45 gives 5 and comes before one 12 m away with a range of 3, which
    // gives 9. The cut to kMaxLights below thus drops those whose reach ends farthest from the
    // eye.
    auto reach = [&](const Light* l) {
        return Vector3::Distance(eye, l->GetTransform()->Position()) - l->range;
    };
    std::sort(local_.begin(), local_.end(),
              [&](const Light* x, const Light* y) { return reach(x) < reach(y); });
    local_.resize(std::min(local_.size(), size_t(kMaxLights)));
    reach_.clear();
    for (const Light* l : local_) {
        const Transform* t = l->GetTransform();
        // Entry i here, local_[i] and slot i of the arrays in SetFrameUniforms describe the same
        // light, so neither list may be reordered later in the view. The spot angle is that of the
        // whole cone, hence the half.
        reach_.push_back(
            {t->Position(), l->range, l->type == LightType::Spot, t->Forward(), l->spotAngle * 0.5f});
    }
    // The nearest spot light that casts shadows gets the spot shadow map.
    spotShadow_ = -1;
    // Without a spot map the loop does not run and spotShadow_ stays -1, which switches off the
    // spot pass, its batches and its shader variant.
    for (size_t i = 0; i < local_.size() && spotMap_.size > 0; ++i) {
        if (local_[i]->type == LightType::Spot && local_[i]->shadows != LightShadows::None) {
            spotShadow_ = int(i);
            break;
        }
    }
}

// The map covers 4 degrees more than the cone, so its border lies outside the lit part: a cone of
// 60 gets a view of 64. The cap of 170 keeps the projection from degenerating towards 180, and the
// floor of 0.2 keeps the far plane beyond the near one at 0.1.
Matrix4 SceneRenderer::SpotMatrix(const Light& light) {
    const Transform* t = light.GetTransform();
    float range = std::max(light.range, 0.2f);
    return Matrix4::Perspective(std::min(light.spotAngle + 4.0f, 170.0f), 1.0f, 0.1f, range) *
           Matrix4::View(t->Position(), t->Rotation());
}

// Picks the variant by what the batch needs: no, hard or soft sun shadows; no local lights, local
// lights, or local lights in a view with a spot shadow; textured or plain. Lit and textured are
// part of a batch's kind, so one program fits all its instances.
GLuint SceneRenderer::LitProgram(const Batch& batch) {
    int sun = sunShadows_ ? (quality_.softShadows ? 2 : 1) : 0;
    int lights = batch.lit ? (spotShadow_ >= 0 ? 2 : 1) : 0;
    int variant = Shaders::LitVariant(sun, lights, batch.textured);
    if (!litVariants_[size_t(variant)]) {
        std::string error;
        litVariants_[size_t(variant)] =
            BuildProgram(Shaders::kLit, kContextDialect, &error, Shaders::LitVariantDefines(variant));
        if (!litVariants_[size_t(variant)]) {
            // The plainest variant draws it instead (the shaders' test builds every variant).
            Log::Error(error);
            // Init builds variant 0 and fails without it, so this fallback exists.
            variant = 0;
        }
    }
    GLuint program = litVariants_[size_t(variant)];
    // A program keeps its uniforms until they are changed, so once per view is enough. view_ grows
    // with every DrawView, so a second camera in the same frame sets them again.
    if (litUniformsView_[size_t(variant)] != view_) {
        litUniformsView_[size_t(variant)] = view_;
        glUseProgram(program);
        SetFrameUniforms(program);
    }
    return program;
}

// Expects the program to be in use and DrawView to have set the camera, matrices, sun and lights
// of this view.
void SceneRenderer::SetFrameUniforms(GLuint program) {
    Atmosphere a = RenderSettings::Active();
    Vector3 eye = camera_->GetTransform()->Position();
    glUniformMatrix4fv(Loc(program, "uViewProj"), 1, GL_FALSE, viewProj_.Data());
    glUniformMatrix4fv(Loc(program, "uShadowViewProj"), 1, GL_FALSE, shadowViewProj_.Data());
    SetVec3(program, "uSunDir", frameSun_.direction);
    SetVec3(program, "uSunColor", frameSun_.color);
    SetVec3(program, "uSkyAmbient", SkyAmbient(a));
    SetVec3(program, "uGroundAmbient", GroundAmbient(a, frameSun_.color));
    SetVec3(program, "uSkyColor", Linear(a.skyColor));
    SetVec3(program, "uHorizonColor", Linear(a.horizonColor));
    // The texture units are fixed: 0 for the sun's map, 1 for the spot's, 2 for the surface
    // textures. DrawView must bind them to the same numbers.
    glUniform1i(Loc(program, "uShadowMap"), 0);
    // The width of one texel in texture coordinates, 1/2048 for a map of 2048. The floor of 1
    // avoids dividing by zero when there is no map.
    glUniform1f(Loc(program, "uShadowTexel"), 1.0f / float(std::max(sunMap_.size, 1)));
    glUniform1i(Loc(program, "uTextures"), 2);
    glUniform1f(Loc(program, "uMacroLayer"), float(int(SurfaceTexture::Macro)));
    SetFog(program, a, eye, Linear(a.fogColor));

    // Starts at zero because all kMaxLights slots are uploaded; a slot without a light is black
    // and has range 0.
    float pos[kMaxLights * 4] = {}, color[kMaxLights * 4] = {}, dir[kMaxLights * 4] = {};
    for (size_t i = 0; i < local_.size(); ++i) {
        const Light* l = local_[i];
        Vector3 p = l->GetTransform()->Position(), f = l->GetTransform()->Forward();
        // Cosines of the cone's outer and inner edge, measured from its axis. A spot angle of 60
        // gives 30 degrees (0.866) and 24 degrees (0.914).
        float outer = std::cos(l->spotAngle * 0.5f * Mathf::Deg2Rad);
        float inner = std::cos(l->spotAngle * 0.4f * Mathf::Deg2Rad);
        bool spot = l->type == LightType::Spot;
        Vector3 c = Linear(l->color, l->intensity);
        float* pi = pos + i * 4;
        float* ci = color + i * 4;
        float* di = dir + i * 4;
        pi[0] = p.x, pi[1] = p.y, pi[2] = p.z, pi[3] = std::max(l->range, 0.01f);
        ci[0] = c.x, ci[1] = c.y, ci[2] = c.z;
        // No cosine is below -1, so -2 as the outer limit admits every direction and a point light
        // shines all round.
        ci[3] = spot ? outer : -2.0f;
        di[0] = f.x, di[1] = f.y, di[2] = f.z, di[3] = inner;
    }
    glUniformMatrix4fv(Loc(program, "uSpotShadowViewProj"), 1, GL_FALSE, spotViewProj_.Data());
    glUniform1i(Loc(program, "uSpotShadowIndex"), spotShadow_);
    glUniform1i(Loc(program, "uSpotShadowMap"), 1);
    glUniform1f(Loc(program, "uSpotShadowTexel"), 1.0f / float(std::max(spotMap_.size, 1)));
    glUniform4fv(Loc(program, "uLightPos"), kMaxLights, pos);
    glUniform4fv(Loc(program, "uLightColor"), kMaxLights, color);
    glUniform4fv(Loc(program, "uLightDir"), kMaxLights, dir);
}

void SceneRenderer::DrawSky(const Camera& camera) {
    Atmosphere a = RenderSettings::Active();
    const Transform* t = camera.GetTransform();
    Vector3 axes[3] = {t->Right(), t->Up(), t->Forward()};
    float m[9];
    // Written column by column, as glUniformMatrix3fv reads it when not transposing: right, up,
    // forward.
    for (int c = 0; c < 3; ++c) {
        m[c * 3 + 0] = axes[c].x;
        m[c * 3 + 1] = axes[c].y;
        m[c * 3 + 2] = axes[c].z;
    }
    // Half the view's height at distance 1; the aspect ratio turns it into half the width. A field
    // of view of 60 at 16:9 gives 0.577 and 1.026.
    float tanHalf = std::tan(camera.fieldOfView * 0.5f * Mathf::Deg2Rad);
    // The depth buffer was cleared to 1, and a fragment at exactly that depth passes LEQUAL but
    // not LESS. The depth function, mask and culling are put back at the end for the passes that
    // follow.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glUseProgram(sky_);
    glUniformMatrix3fv(Loc(sky_, "uCameraAxes"), 1, GL_FALSE, m);
    glUniform2f(Loc(sky_, "uTanHalf"), tanHalf * camera.Aspect(), tanHalf);
    SetVec3(sky_, "uSkyColor", Rgb(a.skyColor));
    SetVec3(sky_, "uHorizonColor", Rgb(a.horizonColor));
    SetVec3(sky_, "uSunDir", frameSun_.direction);
    SetVec3(sky_, "uSunGlow", Vector3{1.0f, 0.93f, 0.78f});
    // The clouds drift slowly with real time.
    Engine* engine = Engine::CurrentOrNull();
    // The remainder is taken in double before narrowing to float, so the drift keeps its fine
    // steps however long the program runs. It stays below 5000 * 1.2e-3 = 6.
    float drift = engine ? float(std::fmod(engine->GetClock().realTime, 5000.0) * 1.2e-3) : 0.0f;
    glUniform2f(Loc(sky_, "uCloudDrift"), drift, drift * 0.4f);
    glUniform1i(Loc(sky_, "uTextures"), 2);
    glUniform1f(Loc(sky_, "uCloudLayer"), float(int(SurfaceTexture::Clouds)));
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
}

void SceneRenderer::DrawMeshes(const std::vector<Batch>& batches) {
    GLuint current = 0;
    for (const Batch& b : batches) {
        // LitProgram may bind a program itself, but only the one it returns and only on that
        // program's first use in the view, so current still tells what is bound.
        GLuint program = LitProgram(b);
        if (program != current) {
            glUseProgram(program);
            current = program;
        }
        // Clockwise triangles face front. A mirrored transform reverses them, and without the
        // switch culling would remove the near side of the object and leave its inside showing.
        glFrontFace(b.mirrored ? GL_CCW : GL_CW);
        DrawBatch(b);
    }
    glFrontFace(GL_CW);
}

void SceneRenderer::DrawLines(const Camera& camera, const Matrix4& viewProj) {
    Vector3 eye = camera.GetTransform()->Position();
    ribbons_.clear();
    lineRanges_.clear();
    for (const LineRenderer* l : RenderWorld::Get().lines) {
        float w = l->widthMultiplier;
        // The ribbon is built for this eye position, so every view builds its own.
        auto ribbon = BuildRibbon(l->WorldPositions(), l->startWidth * w, l->endWidth * w, l->startColor,
                                  l->endColor, eye);
        if (!ribbon.empty()) {
            // Noted before the vertices are appended, so the start is the ribbon's first vertex:
            // after one of 12 vertices, the next of 6 gets 12 and 6. Lines share one buffer but
            // are drawn one by one, because the material's colour is a uniform.
            lineRanges_.push_back({l, {ribbons_.size(), ribbon.size()}});
            ribbons_.insert(ribbons_.end(), ribbon.begin(), ribbon.end());
        }
    }
    if (lineRanges_.empty()) {
        return;
    }
    glUseProgram(line_);
    glUniformMatrix4fv(Loc(line_, "uViewProj"), 1, GL_FALSE, viewProj.Data());
    Atmosphere a = RenderSettings::Active();
    SetFog(line_, a, eye, Rgb(a.fogColor));
    GLint colorLoc = Loc(line_, "uColor");
    glBindVertexArray(lineVao_);
    glBindBuffer(GL_ARRAY_BUFFER, lineVbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(ribbons_.size() * sizeof(RibbonVertex)), ribbons_.data(),
                 GL_STREAM_DRAW);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (const auto& [line, range] : lineRanges_) {
        Color c = line->material ? line->material->color : Color::White();
        glUniform4f(colorLoc, c.r, c.g, c.b, c.a);
        glDrawArrays(GL_TRIANGLES, GLint(range.first), GLsizei(range.second));
    }
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
}

// Every live particle of every system in one instanced draw, far to near.
void SceneRenderer::DrawParticles(const Camera& camera, const Matrix4& viewProj) {
    const Transform* ct = camera.GetTransform();
    Vector3 eye = ct->Position(), forward = ct->Forward();
    sortedParticles_.clear();
    for (const ParticleSystem* system : RenderWorld::Get().particles) {
        for (const Particle& p : system->Pool()) {
            Vector3 c = Linear(system->ColorAt(p));
            ParticleInstance in{{p.position.x, p.position.y, p.position.z, system->SizeAt(p)},
                                {c.x, c.y, c.z, system->ColorAt(p).a}};
            // The depth is measured along the view direction, not as a distance from the eye.
            // Particles of all systems are sorted together, so smoke from two emitters that
            // overlap still blends far to near.
            sortedParticles_.push_back({Vector3::Dot(p.position - eye, forward), in});
        }
    }
    if (sortedParticles_.empty()) {
        return;
    }
    std::sort(sortedParticles_.begin(), sortedParticles_.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    particles_.clear();
    for (const auto& [depth, in] : sortedParticles_) {
        particles_.push_back(in);
    }
    Atmosphere a = RenderSettings::Active();
    glUseProgram(particle_);
    glUniformMatrix4fv(Loc(particle_, "uViewProj"), 1, GL_FALSE, viewProj.Data());
    SetVec3(particle_, "uCameraRight", ct->Right());
    SetVec3(particle_, "uCameraUp", ct->Up());
    SetVec3(particle_, "uSunColor", frameSun_.color);
    SetVec3(particle_, "uSkyAmbient", SkyAmbient(a));
    SetFog(particle_, a, eye, Linear(a.fogColor));
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(particles_.size() * sizeof(ParticleInstance)), particles_.data(),
                 GL_STREAM_DRAW);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Particles are hidden by what is in the depth buffer but do not write to it, so the soft edge
    // of one cannot cut a hole in another.
    glDepthMask(GL_FALSE);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, GLsizei(particles_.size()));
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    stats_.particleDraws = 1;
    stats_.particles = int(particles_.size());
}

void SceneRenderer::Render(int windowWidth, int windowHeight) {
    ++frame_;
    // A window of 1280x720 at scale 0.67 is drawn at 858x482. The floor of 1 keeps a window
    // without any area from asking for an empty target.
    int width = std::max(1, int(std::lround(float(windowWidth) * quality_.renderScale)));
    int height = std::max(1, int(std::lround(float(windowHeight) * quality_.renderScale)));
    EnsureTargets(width, height);
    Camera* camera = Camera::Main();
    GLuint target = quality_.msaaSamples > 0 ? msaa_.fbo : resolve_.fbo;
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
    if (!camera) {
        // Without a main camera the frame is black and the counters are zero, yet the screen areas
        // below are still drawn over it.
        stats_ = {};
        glClearColor(0, 0, 0, 1);
        glClear(kClearAll);
    } else {
        DrawView(*camera, target, {0, 0, width, height});
    }
    // Drawn after the main view, so that they cover it. The areas are worked out for the scaled
    // size, since they address pixels of the target and not of the window.
    for (const ScreenAreaView& area : ScreenAreaViews(width, height)) {
        DrawView(*area.camera, target, {area.x, area.y, area.width, area.height});
    }
    if (quality_.msaaSamples > 0) {
        // Blitting from a multisampled buffer averages its samples. GLES demands equal rectangles
        // for that, which holds because both targets share one size. A blit also obeys the scissor
        // test, which DrawView has switched off again by now.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msaa_.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolve_.fbo);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, resolve_.fbo);
    glBindVertexArray(0);
    if (frame_ % 300 == 0) {
        PurgeMeshes();
    }
}

void SceneRenderer::DrawView(Camera& camera, GLuint target, const Viewport& view) {
    ++view_;
    camera_ = &camera;
    // Set before anything else reads the camera: the shadow fit and the sky both take the aspect
    // from it.
    camera.SetAspect(float(view.width) / float(std::max(view.height, 1)));
    Vector3 eye = camera.GetTransform()->Position();
    viewProj_ = camera.ProjectionMatrix() * camera.ViewMatrix();
    SelectLights(eye);
    CollectDraws(eye, viewProj_);
    frameSun_ = FindSun();
    sunShadows_ = frameSun_.shadows && sunMap_.size > 0;
    // Without sun shadows the matrix keeps an old value. That does no harm, because BatchFrame,
    // the depth pass and the choice of program all look at sunShadows_ as well.
    if (sunShadows_) {
        shadowViewProj_ = ShadowMatrix(camera, frameSun_.direction);
    }
    if (spotShadow_ >= 0) {
        spotViewProj_ = SpotMatrix(*local_[size_t(spotShadow_)]);
    }
    BatchFrame(sunShadows_, shadowViewProj_, spotViewProj_);
    glEnable(GL_DEPTH_TEST);
    if (sunShadows_) {
        ShadowPass(sunMap_, shadowViewProj_, sunBatches_);
    }
    if (spotShadow_ >= 0) {
        ShadowPass(spotMap_, spotViewProj_, spotBatches_);
    }
    // The shadow passes have bound framebuffers and viewports of their own, so both are set again.
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(view.x, view.y, view.width, view.height);
    // A view in a screen area clears only its own pixels.
    glEnable(GL_SCISSOR_TEST);
    glScissor(view.x, view.y, view.width, view.height);
    const Color& bg = camera.backgroundColor;
    glClearColor(bg.r, bg.g, bg.b, 1);
    glClear(kClearAll);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D_ARRAY, textures_);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, spotShadow_ >= 0 ? spotMap_.map : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sunShadows_ ? sunMap_.map : 0);
    DrawMeshes(opaqueBatches_);
    if (camera.clearFlags == CameraClearFlags::Skybox) {
        // After the opaque meshes, so that only the pixels they leave open are shaded.
        DrawSky(camera);
    }
    DrawLines(camera, viewProj_);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces are hidden by opaque ones in front of them but write no depth, so they do
    // not hide one another.
    glDepthMask(GL_FALSE);
    DrawMeshes(transparentBatches_);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    DrawParticles(camera, viewProj_);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    // Leaves no shadow map bound for sampling when the next view renders into it. Unit 0 comes
    // last so that it stays the active one.
    for (GLenum unit : {GL_TEXTURE2, GL_TEXTURE1, GL_TEXTURE0}) {
        glActiveTexture(unit);
        glBindTexture(unit == GL_TEXTURE2 ? GL_TEXTURE_2D_ARRAY : GL_TEXTURE_2D, 0);
    }
}

// Copies the latest finished frame as four bytes a pixel, the bottom row first, as glReadPixels
// delivers it. The call waits until the GPU has finished drawing, so it is costly inside a running
// frame loop.
std::vector<uint8_t> SceneRenderer::ReadFrame() const {
    std::vector<uint8_t> pixels(size_t(width_) * size_t(height_) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolve_.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

} // namespace kivrana
