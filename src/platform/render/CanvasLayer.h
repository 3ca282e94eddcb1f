#pragma once

#include "platform/canvas/CanvasDrawList.h"

#include "platform/render/Gl.h"

#include <memory>
#include <string>

namespace kivrana {

class UiRenderer;

// The screen UI drawn once into a texture of the window's size and laid over every frame after it,
// until what the UI shows changes: a still screen costs no drawing of its elements, only their
// share of the one pass that puts the scene's frame and the UI into the window.
class CanvasLayer {
public:
    // Null with *error when its program cannot be built.
    static std::unique_ptr<CanvasLayer> Create(std::string* error);
    ~CanvasLayer();
    CanvasLayer(const CanvasLayer&) = delete;
    CanvasLayer& operator=(const CanvasLayer&) = delete;

    // Draws `list` into the layer with `ui` unless the layer already holds it at this size; true
    // when it drew.
    bool Update(const CanvasDrawList& list, int width, int height, UiRenderer& ui);
    // Into the bound framebuffer of the layer's size: `scene` (a texture of any size) stretched
    // over it, the layer on top.
    void Compose(GLuint scene) const;

    int Redraws() const { return redraws_; }

private:
    CanvasLayer() = default;
    void Resize(int width, int height);

    GLuint fbo_ = 0, texture_ = 0, program_ = 0, vao_ = 0;
    int width_ = 0, height_ = 0;
    CanvasDrawList drawn_;
    bool valid_ = false;
    int redraws_ = 0;
};

} // namespace kivrana
