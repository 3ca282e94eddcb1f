#include "platform/render/SceneRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/ScreenArea.h"
#include "platform/render/Shaders.h"

#include <algorithm>
#include <cmath>

namespace kivrana {
namespace {

constexpr int kMaxLights = 8;
// Four columns of the model matrix, the colour and the emission.
constexpr GLuint kInstanceAttributes = 6;
// A light of intensity 1 lights a face square to it this much above the ambient light.
constexpr float kSunScale = 0.75f;
// Shapes whose meshes scale linearly are built once at unit size and scaled in the model matrix.
bool ScalesLinearly(MeshShape s) {
    return s == MeshShape::Box || s == MeshShape::Plane || s == MeshShape::Cylinder ||
           s == MeshShape::Sphere || s == MeshShape::Cone || s == MeshShape::Prism ||
           s == MeshShape::Conifer || s == MeshShape::Broadleaf;
}

Vector3 Rgb(const Color& c, float scale = 1.0f) {
    return {c.r * scale, c.g * scale, c.b * scale};
}

GLint Loc(GLuint program, const char* name) {
    return glGetUniformLocation(program, name);
}

void SetVec3(GLuint program, const char* name, const Vector3& v) {
    glUniform3f(Loc(program, name), v.x, v.y, v.z);
}

void SetFog(GLuint program, const Atmosphere& a, const Vector3& eye) {
    SetVec3(program, "uEye", eye);
    glUniform3f(Loc(program, "uFog"), a.fogStartDistance, a.fogEndDistance, a.fog ? 1.0f : 0.0f);
    SetVec3(program, "uFogColor", Rgb(a.fogColor));
}

// The six planes of a view-projection, for sphere tests.
class Frustum {
public:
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
    bool Sees(const Vector3& center, float radius) const {
        return std::all_of(planes_.begin(), planes_.end(), [&](const std::array<float, 4>& p) {
            return p[0] * center.x + p[1] * center.y + p[2] * center.z + p[3] >= -radius;
        });
    }

private:
    std::array<std::array<float, 4>, 6> planes_{};
};

} // namespace

std::unique_ptr<SceneRenderer> SceneRenderer::Create(std::string* error) {
    std::unique_ptr<SceneRenderer> r(new SceneRenderer());
    if (!r->Init(error)) {
        return nullptr;
    }
    return r;
}

bool SceneRenderer::Init(std::string* error) {
    for (auto [program, source] : {std::pair{&depth_, &Shaders::kDepth}, std::pair{&sky_, &Shaders::kSky},
                                   std::pair{&line_, &Shaders::kLine}}) {
        *program = BuildProgram(*source, kContextDialect, error);
        if (!*program) {
            return false;
        }
    }
    for (const std::string& defines : Shaders::LitVariantDefines()) {
        litVariants_.push_back(BuildProgram(Shaders::kLit, kContextDialect, error, defines));
        if (!litVariants_.back()) {
            return false;
        }
    }
    glGenBuffers(1, &instanceVbo_);
    glGenVertexArrays(1, &emptyVao_);
    glGenVertexArrays(1, &lineVao_);
    glGenBuffers(1, &lineVbo_);
    glBindVertexArray(lineVao_);
    glBindBuffer(GL_ARRAY_BUFFER, lineVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(RibbonVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(RibbonVertex),
                          reinterpret_cast<void*>(offsetof(RibbonVertex, color)));
    glBindVertexArray(0);
    return true;
}

SceneRenderer::~SceneRenderer() {
    FreeTargets();
    for (auto& [key, m] : meshes_) {
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
        glDeleteVertexArrays(1, &m.vao);
    }
    sun_.Resize(0);
    spot_.Resize(0);
    glDeleteBuffers(1, &lineVbo_);
    glDeleteBuffers(1, &instanceVbo_);
    glDeleteVertexArrays(1, &lineVao_);
    glDeleteVertexArrays(1, &emptyVao_);
    for (GLuint p : {depth_, sky_, line_}) {
        glDeleteProgram(p);
    }
    for (GLuint p : litVariants_) {
        glDeleteProgram(p);
    }
}

void SceneRenderer::FreeTargets() {
    for (Target* t : {&msaa_, &resolve_}) {
        glDeleteFramebuffers(1, &t->fbo);
        glDeleteRenderbuffers(1, &t->color);
        glDeleteRenderbuffers(1, &t->depth);
        *t = Target{};
    }
}

void SceneRenderer::EnsureTargets(int width, int height) {
    int samples = quality_.msaaSamples;
    if (width != width_ || height != height_ || samples != samples_) {
        FreeTargets();
        auto make = [&](Target& t, int n) {
            glGenFramebuffers(1, &t.fbo);
            glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
            glGenRenderbuffers(1, &t.color);
            glBindRenderbuffer(GL_RENDERBUFFER, t.color);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, n, GL_RGBA8, width, height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.color);
            glGenRenderbuffers(1, &t.depth);
            glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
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
    if (quality_.shadowMapSize != sun_.size) {
        sun_.Resize(quality_.shadowMapSize);
        spot_.Resize(std::min(quality_.shadowMapSize, 1024));
    }
}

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
    // Outside the light's view nothing is shadowed. GLES 3.0 has no border colour: there the
    // shaders' own test of the map's edges does it alone.
#ifdef __EMSCRIPTEN__
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
#else
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    const float border[4] = {1, 1, 1, 1};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
#endif
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, map, 0);
    const GLenum noColor = GL_NONE;
    glDrawBuffers(1, &noColor);
    glReadBuffer(GL_NONE);
}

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
        for (const Vector3& v : data.vertices) {
            auto [found, fresh] = seen.try_emplace({v.x, v.y, v.z}, uint32_t(points.size()));
            if (fresh) {
                points.push_back(v);
            }
            indices.push_back(found->second);
        }
        glGenVertexArrays(1, &m.vao);
        glGenBuffers(1, &m.vbo);
        glGenBuffers(1, &m.ebo);
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(points.size() * sizeof(Vector3)), points.data(),
                     GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(),
                     GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vector3), nullptr);
        // The instance attributes: DrawBatch points them at its batch's part of the instance buffer.
        for (GLuint a = 1; a <= kInstanceAttributes; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
        glBindVertexArray(0);
        m.submeshes = std::move(data.submeshes);
    }
    m.lastUsed = frame_;
    return m;
}

void SceneRenderer::DrawBatch(const Batch& batch) const {
    glBindVertexArray(batch.mesh->vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    for (GLuint a = 0; a < kInstanceAttributes; ++a) {
        size_t offset = batch.first * sizeof(Instance) + a * 4 * sizeof(float);
        glVertexAttribPointer(1 + a, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<const void*>(offset));
    }
    const auto& sub = batch.mesh->submeshes[size_t(batch.submesh)];
    glDrawElementsInstanced(GL_TRIANGLES, GLsizei(sub.count), GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(size_t(sub.first) * sizeof(uint32_t)), batch.count);
}

void SceneRenderer::PurgeMeshes() {
    // Sizes that change every frame (an animated part) must not pile up meshes.
    std::erase_if(meshes_, [&](auto& entry) {
        const GpuMesh& m = entry.second;
        if (frame_ - m.lastUsed < 300) {
            return false;
        }
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
        glDeleteVertexArrays(1, &m.vao);
        return true;
    });
}

void SceneRenderer::CollectDraws(const Vector3& eye, const Matrix4& viewProj) {
    opaque_.clear();
    transparent_.clear();
    Frustum frustum(viewProj);
    for (MeshRenderer* r : RenderWorld::Get().meshes) {
        const Transform* t = r->GetTransform();
        Matrix4 local;
        const GpuMesh& mesh = MeshFor(*r, &local);
        Vector3 scale = t->LossyScale();
        Matrix4 model = Matrix4::TRS(t->Position(), t->Rotation(), scale) * local;
        Vector3 center = model.MultiplyPoint(Vector3::Zero());
        float radius = Vector3::Scale(r->size, scale).Magnitude() * 0.5f;
        bool visible = frustum.Sees(center, radius);
        if (!visible && !r->castShadows) {
            continue;
        }
        float distance = Vector3::Distance(eye, center);
        // A mirrored transform turns the winding around.
        bool mirrored = model.Determinant3() < 0;
        for (size_t s = 0; s < mesh.submeshes.size(); ++s) {
            const Material& material = r->DrawMaterial(int(s));
            Draw d{&mesh,          int(s),  &material, model,   center, radius, r->receiveShadows,
                   r->castShadows, visible, mirrored,  distance};
            (material.Transparent() ? transparent_ : opaque_).push_back(d);
        }
    }
}

void SceneRenderer::AddBatch(const std::vector<const Draw*>& run, std::vector<Batch>* out) {
    const Draw& head = *run.front();
    out->push_back(
        {head.mesh, head.submesh, head.mirrored, instances_.size(), int(run.size()), head.distance});
    for (const Draw* d : run) {
        const Material& m = *d->material;
        Vector3 e = m.EmissionEnabled() ? Rgb(m.emissionColor) : Vector3::Zero();
        instances_.push_back({d->model.m,
                              {m.color.r, m.color.g, m.color.b, m.color.a},
                              {e.x, e.y, e.z, d->receiveShadows ? 1.0f : 0.0f}});
    }
}

// Turns picked_ (in drawing order) into batches of one mesh, submesh and winding. Regrouping
// gathers each kind's draws into one batch, keeping their order inside it, and orders the batches
// by their nearest draw; otherwise only neighbours in the order are joined.
void SceneRenderer::MakeBatches(bool regroup, std::vector<Batch>* out) {
    auto kind = [](const Draw* d) { return std::tuple(d->mesh, d->submesh, d->mirrored); };
    if (regroup && batching_) {
        std::stable_sort(picked_.begin(), picked_.end(),
                         [&](const Draw* a, const Draw* b) { return kind(a) < kind(b); });
    }
    size_t firstBatch = out->size();
    for (size_t i = 0; i < picked_.size();) {
        run_.clear();
        do {
            run_.push_back(picked_[i++]);
        } while (batching_ && i < picked_.size() && kind(picked_[i]) == kind(run_.front()));
        AddBatch(run_, out);
    }
    if (regroup) {
        std::stable_sort(out->begin() + std::ptrdiff_t(firstBatch), out->end(),
                         [](const Batch& a, const Batch& b) { return a.distance < b.distance; });
    }
}

void SceneRenderer::BatchFrame(bool sunShadows, const Matrix4& shadowViewProj, const Matrix4& spotViewProj) {
    instances_.clear();
    for (auto* batches : {&sunBatches_, &spotBatches_, &opaqueBatches_, &transparentBatches_}) {
        batches->clear();
    }
    // Casters outside a light's view cannot throw a shadow into its map.
    auto casters = [&](const Matrix4& lightViewProj, std::vector<Batch>* out) {
        Frustum light(lightViewProj);
        picked_.clear();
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
    std::sort(picked_.rbegin(), picked_.rend(), byDistance);
    MakeBatches(false, &transparentBatches_);

    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances_.size() * sizeof(Instance)), instances_.data(),
                 GL_STREAM_DRAW);
    stats_ = {int(sunBatches_.size() + spotBatches_.size()), int(opaqueBatches_.size()),
              int(transparentBatches_.size())};
}

SceneRenderer::Sun SceneRenderer::FindSun() const {
    const Light* best = nullptr;
    for (const Light* l : RenderWorld::Get().lights) {
        if (l->type == LightType::Directional && (!best || l->intensity > best->intensity)) {
            best = l;
        }
    }
    if (!best) {
        // No sun in the scene: one from the upper left, as every outdoor scene has.
        return {Vector3{0.5f, -0.75f, 0.45f}.Normalized(), Vector3{0.72f, 0.7f, 0.66f}, true};
    }
    return {best->GetTransform()->Forward(), Rgb(best->color, best->intensity * kSunScale),
            best->shadows != LightShadows::None};
}

Matrix4 SceneRenderer::ShadowMatrix(const Camera& camera, const Vector3& sunDirection) const {
    const Transform* ct = camera.GetTransform();
    float distance = std::min(quality_.shadowDistance, camera.farClipPlane);
    float radius = distance * 0.6f;
    Vector3 focus = ct->Position() + ct->Forward() * (distance * 0.5f);
    constexpr float kBehind = 150.0f; // casters up to this far towards the sun still throw shadows
    Vector3 up = std::fabs(sunDirection.y) > 0.99f ? Vector3::Forward() : Vector3::Up();
    Matrix4 view =
        Matrix4::View(focus - sunDirection * (radius + kBehind), Quaternion::LookRotation(sunDirection, up));
    Matrix4 proj = Matrix4::Orthographic(radius, radius, 0.1f, radius * 2.0f + kBehind);
    // Snap to whole texels so that shadow edges do not crawl while the camera moves.
    Matrix4 vp = proj * view;
    auto origin = vp.Project(Vector3::Zero());
    float half = float(std::max(sun_.size, 1)) * 0.5f;
    proj.At(0, 3) += (std::round(origin[0] * half) - origin[0] * half) / half;
    proj.At(1, 3) += (std::round(origin[1] * half) - origin[1] * half) / half;
    return proj * view;
}

void SceneRenderer::ShadowPass(const ShadowTarget& target, const Matrix4& shadowViewProj,
                               const std::vector<Batch>& batches) {
    glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
    glViewport(0, 0, target.size, target.size);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    glUseProgram(depth_);
    glUniformMatrix4fv(Loc(depth_, "uViewProj"), 1, GL_FALSE, shadowViewProj.Data());
    for (const Batch& b : batches) {
        DrawBatch(b);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void SceneRenderer::SelectLights(const Vector3& eye) {
    local_.clear();
    for (const Light* l : RenderWorld::Get().lights) {
        if (l->type != LightType::Directional && l->intensity > 0) {
            local_.push_back(l);
        }
    }
    auto reach = [&](const Light* l) {
        return Vector3::Distance(eye, l->GetTransform()->Position()) - l->range;
    };
    std::sort(local_.begin(), local_.end(),
              [&](const Light* x, const Light* y) { return reach(x) < reach(y); });
    local_.resize(std::min(local_.size(), size_t(kMaxLights)));
    // The nearest spot light that casts shadows gets the spot shadow map.
    spotShadow_ = -1;
    for (size_t i = 0; i < local_.size() && spot_.size > 0; ++i) {
        if (local_[i]->type == LightType::Spot && local_[i]->shadows != LightShadows::None) {
            spotShadow_ = int(i);
            break;
        }
    }
}

Matrix4 SceneRenderer::SpotMatrix(const Light& light) {
    const Transform* t = light.GetTransform();
    float range = std::max(light.range, 0.2f);
    return Matrix4::Perspective(std::min(light.spotAngle + 4.0f, 170.0f), 1.0f, 0.1f, range) *
           Matrix4::View(t->Position(), t->Rotation());
}

void SceneRenderer::SetFrameUniforms(const Camera& camera, const Matrix4& viewProj,
                                     const Matrix4& shadowViewProj, const Matrix4& spotViewProj,
                                     const Sun& sun) {
    Atmosphere a = RenderSettings::Active();
    Vector3 eye = camera.GetTransform()->Position();
    glUseProgram(lit_);
    glUniformMatrix4fv(Loc(lit_, "uViewProj"), 1, GL_FALSE, viewProj.Data());
    glUniformMatrix4fv(Loc(lit_, "uShadowViewProj"), 1, GL_FALSE, shadowViewProj.Data());
    SetVec3(lit_, "uSunDir", sun.direction);
    SetVec3(lit_, "uSunColor", sun.color);
    SetVec3(lit_, "uSkyAmbient", Rgb(a.ambientLight));
    SetVec3(lit_, "uGroundAmbient", Rgb(a.ambientLight, 0.6f));
    glUniform1i(Loc(lit_, "uShadowMap"), 0);
    glUniform1f(Loc(lit_, "uShadowTexel"), 1.0f / float(std::max(sun_.size, 1)));
    SetFog(lit_, a, eye);

    int count = int(local_.size());
    float pos[kMaxLights * 4] = {}, color[kMaxLights * 4] = {}, dir[kMaxLights * 4] = {};
    for (int i = 0; i < count; ++i) {
        const Light* l = local_[size_t(i)];
        Vector3 p = l->GetTransform()->Position(), f = l->GetTransform()->Forward();
        float outer = std::cos(l->spotAngle * 0.5f * Mathf::Deg2Rad);
        float inner = std::cos(l->spotAngle * 0.4f * Mathf::Deg2Rad);
        bool spot = l->type == LightType::Spot;
        float* pi = pos + i * 4;
        float* ci = color + i * 4;
        float* di = dir + i * 4;
        pi[0] = p.x, pi[1] = p.y, pi[2] = p.z, pi[3] = std::max(l->range, 0.01f);
        ci[0] = l->color.r * l->intensity, ci[1] = l->color.g * l->intensity,
        ci[2] = l->color.b * l->intensity;
        ci[3] = spot ? outer : -2.0f;
        di[0] = f.x, di[1] = f.y, di[2] = f.z, di[3] = inner;
    }
    glUniformMatrix4fv(Loc(lit_, "uSpotShadowViewProj"), 1, GL_FALSE, spotViewProj.Data());
    glUniform1i(Loc(lit_, "uSpotShadowIndex"), spotShadow_);
    glUniform1i(Loc(lit_, "uSpotShadowMap"), 1);
    glUniform1f(Loc(lit_, "uSpotShadowTexel"), 1.0f / float(std::max(spot_.size, 1)));
    glUniform1i(Loc(lit_, "uLightCount"), count);
    glUniform4fv(Loc(lit_, "uLightPos"), kMaxLights, pos);
    glUniform4fv(Loc(lit_, "uLightColor"), kMaxLights, color);
    glUniform4fv(Loc(lit_, "uLightDir"), kMaxLights, dir);
}

void SceneRenderer::DrawSky(const Camera& camera) {
    Atmosphere a = RenderSettings::Active();
    const Transform* t = camera.GetTransform();
    Vector3 axes[3] = {t->Right(), t->Up(), t->Forward()};
    float m[9];
    for (int c = 0; c < 3; ++c) {
        m[c * 3 + 0] = axes[c].x;
        m[c * 3 + 1] = axes[c].y;
        m[c * 3 + 2] = axes[c].z;
    }
    float tanHalf = std::tan(camera.fieldOfView * 0.5f * Mathf::Deg2Rad);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glUseProgram(sky_);
    glUniformMatrix3fv(Loc(sky_, "uCameraAxes"), 1, GL_FALSE, m);
    glUniform2f(Loc(sky_, "uTanHalf"), tanHalf * camera.Aspect(), tanHalf);
    SetVec3(sky_, "uSkyColor", Rgb(a.skyColor));
    SetVec3(sky_, "uHorizonColor", Rgb(a.horizonColor));
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
}

void SceneRenderer::DrawMeshes(const std::vector<Batch>& batches) {
    glUseProgram(lit_);
    for (const Batch& b : batches) {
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
        auto ribbon = BuildRibbon(l->WorldPositions(), l->startWidth * w, l->endWidth * w, l->startColor,
                                  l->endColor, eye);
        if (!ribbon.empty()) {
            lineRanges_.push_back({l, {ribbons_.size(), ribbon.size()}});
            ribbons_.insert(ribbons_.end(), ribbon.begin(), ribbon.end());
        }
    }
    if (lineRanges_.empty()) {
        return;
    }
    glUseProgram(line_);
    glUniformMatrix4fv(Loc(line_, "uViewProj"), 1, GL_FALSE, viewProj.Data());
    SetFog(line_, RenderSettings::Active(), eye);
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

void SceneRenderer::Render(int width, int height) {
    ++frame_;
    EnsureTargets(width, height);
    Camera* camera = Camera::Main();
    GLuint target = quality_.msaaSamples > 0 ? msaa_.fbo : resolve_.fbo;
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
    if (!camera) {
        stats_ = {};
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        DrawView(*camera, target, {0, 0, width, height});
    }
    for (const ScreenAreaView& area : ScreenAreaViews(width, height)) {
        DrawView(*area.camera, target, {area.x, area.y, area.width, area.height});
    }
    if (quality_.msaaSamples > 0) {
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
    camera.SetAspect(float(view.width) / float(std::max(view.height, 1)));
    Vector3 eye = camera.GetTransform()->Position();
    Matrix4 viewProj = camera.ProjectionMatrix() * camera.ViewMatrix();
    CollectDraws(eye, viewProj);
    Sun sun = FindSun();
    bool shadows = sun.shadows && sun_.size > 0;
    Matrix4 shadowViewProj, spotViewProj;
    SelectLights(eye);
    if (shadows) {
        shadowViewProj = ShadowMatrix(camera, sun.direction);
    }
    if (spotShadow_ >= 0) {
        spotViewProj = SpotMatrix(*local_[size_t(spotShadow_)]);
    }
    BatchFrame(shadows, shadowViewProj, spotViewProj);
    int sunShadows = shadows ? (quality_.softShadows ? 2 : 1) : 0;
    lit_ = litVariants_[size_t(
        Shaders::LitVariant(sunShadows, local_.empty() ? 0 : (spotShadow_ >= 0 ? 2 : 1)))];
    glEnable(GL_DEPTH_TEST);
    if (shadows) {
        ShadowPass(sun_, shadowViewProj, sunBatches_);
    }
    if (spotShadow_ >= 0) {
        ShadowPass(spot_, spotViewProj, spotBatches_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(view.x, view.y, view.width, view.height);
    // A view in a screen area clears only its own pixels.
    glEnable(GL_SCISSOR_TEST);
    glScissor(view.x, view.y, view.width, view.height);
    const Color& bg = camera.backgroundColor;
    glClearColor(bg.r, bg.g, bg.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, spotShadow_ >= 0 ? spot_.map : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadows ? sun_.map : 0);
    SetFrameUniforms(camera, viewProj, shadowViewProj, spotViewProj, sun);
    DrawMeshes(opaqueBatches_);
    if (camera.clearFlags == CameraClearFlags::Skybox) {
        // After the opaque meshes, so that only the pixels they leave open are shaded.
        DrawSky(camera);
    }
    DrawLines(camera, viewProj);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glUseProgram(lit_);
    DrawMeshes(transparentBatches_);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

std::vector<uint8_t> SceneRenderer::ReadFrame() const {
    std::vector<uint8_t> pixels(size_t(width_) * size_t(height_) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolve_.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

} // namespace kivrana
