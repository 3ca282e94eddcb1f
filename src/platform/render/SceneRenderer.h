#pragma once

#include "platform/render/LineRenderer.h"
#include "platform/render/Matrix.h"
#include "platform/render/Mesh.h"
#include "platform/render/Quality.h"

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

// Draws the shown cameras' scene (sky, meshes, lines, fog, the sun's shadow map) into an offscreen
// frame; the screen UI and the window's present read that frame afterwards. Renderers that share a
// mesh are drawn with one instanced call per pass, each with its own colours.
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

    // Draw calls of the last view's passes.
    struct Stats {
        int shadowDraws = 0, opaqueDraws = 0, transparentDraws = 0;
    };
    const Stats& LastStats() const { return stats_; }

    // Renders the scene into the frame (width x height pixels): the main camera's view over all of
    // it, then each screen area's camera in its area. Leaves the frame bound for drawing.
    void Render(int width, int height);
    // The resolved frame of the last Render.
    GLuint FrameBuffer() const { return resolve_.fbo; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // RGBA rows of the last frame, bottom row first.
    std::vector<uint8_t> ReadFrame() const;

private:
    struct Target {
        GLuint fbo = 0, color = 0, depth = 0;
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
    };
    // What the shaders read per instance, in the order of their attributes.
    struct Instance {
        std::array<float, 16> model;
        std::array<float, 4> color;
        std::array<float, 4> emission; // w: 1 when it receives shadows
    };
    // Instances [first, first + count) of the frame's instance buffer drawn with one call.
    struct Batch {
        const GpuMesh* mesh;
        int submesh;
        bool mirrored;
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
        Vector3 color;
        bool shadows = false;
    };

    struct Viewport {
        int x, y, width, height;
    };

    SceneRenderer() = default;
    bool Init(std::string* error);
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
    void SetFrameUniforms(const Camera& camera, const Matrix4& viewProj, const Matrix4& shadowViewProj,
                          const Matrix4& spotViewProj, const Sun& sun);
    void DrawSky(const Camera& camera);
    void DrawMeshes(const std::vector<Batch>& batches);
    void DrawLines(const Camera& camera, const Matrix4& viewProj);
    void DrawBatch(const Batch& batch) const;
    // One camera's view into the given pixels of the frame `target`, shadows first.
    void DrawView(Camera& camera, GLuint target, const Viewport& view);
    void PurgeMeshes();

    QualitySettings quality_ = QualityForLevel(3);
    int width_ = 0, height_ = 0, samples_ = -1;
    Target msaa_, resolve_;
    ShadowTarget sun_, spot_;
    std::vector<const Light*> local_; // the point and spot lights drawn this frame
    int spotShadow_ = -1;             // which of them has the spot shadow map
    std::vector<GLuint> litVariants_; // by Shaders::LitVariant
    GLuint lit_ = 0;                  // the variant for this frame's shadows and lights
    GLuint depth_ = 0, sky_ = 0, line_ = 0;
    GLuint emptyVao_ = 0, lineVao_ = 0, lineVbo_ = 0, instanceVbo_ = 0;
    std::map<MeshKey, GpuMesh> meshes_;
    // Reused from frame to frame so that a frame allocates nothing once the scene has settled.
    std::vector<Draw> opaque_, transparent_;
    std::vector<const Draw*> picked_, run_;
    std::vector<Instance> instances_;
    std::vector<Batch> sunBatches_, spotBatches_, opaqueBatches_, transparentBatches_;
    // A line and its first vertex and vertex count in ribbons_.
    using LineRange = std::pair<const LineRenderer*, std::pair<size_t, size_t>>;
    std::vector<RibbonVertex> ribbons_;
    std::vector<LineRange> lineRanges_;
    bool batching_ = true;
    Stats stats_;
    uint64_t frame_ = 0;
};

} // namespace kivrana
