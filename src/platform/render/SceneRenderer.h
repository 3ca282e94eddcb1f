#pragma once

#include "platform/render/LightCulling.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Matrix.h"
#include "platform/render/Mesh.h"
#include "platform/render/Quality.h"
#include "platform/render/TextureGenerator.h"

#include "platform/render/Gl.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace kivrana {

class Camera;
class Light;
class Material;
class MeshRenderer;

// Draws the shown cameras' scene (sky, meshes, lines, particles, fog, the sun's shadow map) into
// an offscreen frame at the quality's share of the window's pixels; the window stretches it over
// itself and lays the screen UI on top at its own sharpness (CanvasLayer). Renderers that share a
// mesh are drawn with one instanced call per pass, each with its own colours, surface and lights.
class SceneRenderer {
public:
    // Null with *error when a shader fails to build.
    static std::unique_ptr<SceneRenderer> Create(std::string* error);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    void SetQuality(int level) { quality_ = QualityForLevel(level); }
    const QualitySettings& Quality() const { return quality_; }
    // Off: every renderer's submesh is a draw call of its own, as a reference for the batched frame.
    void SetBatching(bool on) { batching_ = on; }

    // Draw calls of the last view's passes, and the particles drawn.
    struct Stats {
        int shadowDraws = 0, opaqueDraws = 0, transparentDraws = 0, particleDraws = 0, particles = 0;
    };
    const Stats& LastStats() const { return stats_; }

    // Renders the scene for a window of width x height pixels into the frame: the main camera's
    // view over all of it, then each screen area's camera in its area.
    void Render(int width, int height);
    // The frame of the last Render, as a framebuffer and as a texture, and its size in pixels.
    GLuint FrameBuffer() const { return resolve_.fbo; }
    GLuint FrameTexture() const { return resolve_.texture; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // RGBA rows of the last frame, bottom row first.
    std::vector<uint8_t> ReadFrame() const;

private:
    struct Target {
        GLuint fbo = 0, color = 0, depth = 0, texture = 0;
    };
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ebo = 0;
        std::vector<MeshData::Submesh> submeshes; // ranges of the index buffer
        uint64_t lastUsed = 0;
    };
    using MeshKey = std::tuple<int, int, float, float, float>;
    // One submesh of one renderer this frame.
    struct Draw {
        const GpuMesh* mesh;
        int submesh;
        const Material* material;
        Matrix4 model;
        Vector3 center;
        float radius;
        bool receiveShadows;
        bool castShadows;
        bool visible; // in the camera's view; hidden casters still throw shadows
        bool mirrored;
        float distance;
        std::array<int, kLightsPerObject> lights; // of local_, -1 none
        bool lit;                                 // some local light reaches it
    };
    // What the shaders read per instance, in the order of their attributes.
    struct Instance {
        std::array<float, 16> model;
        std::array<float, 4> color;    // linear, over its texture's mean; alpha
        std::array<float, 4> emission; // linear; w: metallic
        std::array<float, 4> surface;  // texture layer (-1 none), tiles per metre, specular, glossiness
        std::array<float, 4> lights;   // indices into the frame's lights, -1 none
        float shadowed;                // 1: receives shadows
    };
    // Instances [first, first + count) of the frame's instance buffer drawn with one call.
    struct Batch {
        const GpuMesh* mesh;
        int submesh;
        bool mirrored;
        bool textured;
        bool lit;
        size_t first;
        int count;
        float distance; // of its nearest instance
    };
    struct ShadowTarget {
        GLuint fbo = 0, map = 0;
        int size = 0;
        void Resize(int newSize);
    };
    struct Sun {
        Vector3 direction;
        Vector3 color; // linear
        bool shadows = false;
    };
    // Per instance of a particle: centre and size, colour.
    struct ParticleInstance {
        std::array<float, 4> centre;
        std::array<float, 4> color;
    };

    struct Viewport {
        int x, y, width, height;
    };

    SceneRenderer() = default;
    bool Init(std::string* error);
    void MakeTextures();
    void EnsureTargets(int width, int height);
    void FreeTargets();
    const GpuMesh& MeshFor(const MeshRenderer& r, Matrix4* unitScale);
    void CollectDraws(const Vector3& eye, const Matrix4& viewProj);
    Sun FindSun() const;
    Matrix4 ShadowMatrix(const Camera& camera, const Vector3& sunDirection) const;
    void SelectLights(const Vector3& eye);
    static Matrix4 SpotMatrix(const Light& light);
    // Sorts and batches the frame's draws for every pass and uploads their instances.
    void BatchFrame(bool sunShadows, const Matrix4& shadowViewProj, const Matrix4& spotViewProj);
    void MakeBatches(bool regroup, std::vector<Batch>* out);
    void AddBatch(const std::vector<const Draw*>& run, std::vector<Batch>* out);
    void ShadowPass(const ShadowTarget& target, const Matrix4& shadowViewProj,
                    const std::vector<Batch>& batches);
    // The lit program for a batch in this frame, built the first time it is asked for.
    GLuint LitProgram(const Batch& batch);
    void SetFrameUniforms(GLuint program);
    void DrawSky(const Camera& camera);
    void DrawMeshes(const std::vector<Batch>& batches);
    void DrawLines(const Camera& camera, const Matrix4& viewProj);
    void DrawParticles(const Camera& camera, const Matrix4& viewProj);
    void DrawBatch(const Batch& batch) const;
    // One camera's view into the given pixels of the frame `target`, shadows first.
    void DrawView(Camera& camera, GLuint target, const Viewport& view);
    void PurgeMeshes();

    QualitySettings quality_ = QualityForLevel(3);
    int width_ = 0, height_ = 0, samples_ = -1;
    Target msaa_, resolve_;
    ShadowTarget sunMap_, spotMap_;
    std::vector<const Light*> local_; // the point and spot lights drawn this frame
    std::vector<LightReach> reach_;   // where each of them reaches
    int spotShadow_ = -1;             // which of them has the spot shadow map
    std::array<GLuint, 18> litVariants_{};
    std::array<uint64_t, 18> litUniformsView_{}; // the view each variant's uniforms were set for
    GLuint depth_ = 0, sky_ = 0, line_ = 0, particle_ = 0;
    GLuint textures_ = 0; // every SurfaceTexture, one layer each
    std::array<Vector3, kSurfaceTextureCount> textureMeans_{};
    GLuint emptyVao_ = 0, lineVao_ = 0, lineVbo_ = 0, instanceVbo_ = 0, particleVao_ = 0, particleVbo_ = 0;
    std::map<MeshKey, GpuMesh> meshes_;
    // This frame's camera, sun and shadow matrices, for the programs' uniforms.
    const Camera* camera_ = nullptr;
    Sun frameSun_;
    Matrix4 viewProj_, shadowViewProj_, spotViewProj_;
    bool sunShadows_ = false;
    // Reused from frame to frame so that a frame allocates nothing once the scene has settled.
    std::vector<Draw> opaque_, transparent_;
    std::vector<const Draw*> picked_, run_;
    std::vector<Instance> instances_;
    std::vector<Batch> sunBatches_, spotBatches_, opaqueBatches_, transparentBatches_;
    std::vector<ParticleInstance> particles_;
    std::vector<std::pair<float, ParticleInstance>> sortedParticles_;
    // A line and its first vertex and vertex count in ribbons_.
    using LineRange = std::pair<const LineRenderer*, std::pair<size_t, size_t>>;
    std::vector<RibbonVertex> ribbons_;
    std::vector<LineRange> lineRanges_;
    bool batching_ = true;
    Stats stats_;
    uint64_t frame_ = 0;
    uint64_t view_ = 0; // views drawn, the main camera's and each screen area's
};

} // namespace kivrana
