#pragma once

#include "platform/render/Matrix.h"
#include "platform/render/Mesh.h"
#include "platform/render/Quality.h"

#include <epoxy/gl.h>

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
// frame; the screen UI and the window's present read that frame afterwards.
class SceneRenderer {
public:
    // Null with *error when a shader fails to build.
    static std::unique_ptr<SceneRenderer> Create(std::string* error);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    void SetQuality(int level) { quality_ = QualityForLevel(level); }
    const QualitySettings& Quality() const { return quality_; }

    // Renders the scene into the frame (width x height pixels) and leaves the frame bound for drawing.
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
    struct Draw {
        const GpuMesh* mesh;
        int submesh;
        const Material* material;
        Matrix4 model;
        bool receiveShadows;
        bool castShadows;
        bool visible; // in the camera's view; hidden casters still throw shadows
        float distance;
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
    void ShadowPass(const ShadowTarget& target, const Matrix4& shadowViewProj);
    void SetFrameUniforms(const Camera& camera, const Matrix4& viewProj, const Matrix4& shadowViewProj,
                          const Matrix4& spotViewProj, const Sun& sun);
    void DrawSky(const Camera& camera);
    void DrawMeshes(const std::vector<Draw>& draws, bool shadowsOn);
    void DrawLines(const Camera& camera, const Matrix4& viewProj);
    static void DrawSubmesh(const MeshData::Submesh& sub);
    void PurgeMeshes();

    QualitySettings quality_ = QualityForLevel(3);
    int width_ = 0, height_ = 0, samples_ = -1;
    Target msaa_, resolve_;
    ShadowTarget sun_, spot_;
    std::vector<const Light*> local_; // the point and spot lights drawn this frame
    int spotShadow_ = -1;             // which of them has the spot shadow map
    GLuint lit_ = 0, depth_ = 0, sky_ = 0, line_ = 0;
    GLint litModel_ = -1, litColor_ = -1, litEmission_ = -1, litShadowMode_ = -1, depthModel_ = -1;
    GLuint emptyVao_ = 0, lineVao_ = 0, lineVbo_ = 0;
    std::map<MeshKey, GpuMesh> meshes_;
    std::vector<Draw> opaque_, transparent_;
    uint64_t frame_ = 0;
};

} // namespace kivrana
