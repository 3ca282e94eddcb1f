/*
 * Caches the drawn UI in a texture and combines it with the scene's frame in one pass. Update
 * compares the new draw list and size with what the texture holds and repaints on a difference;
 * Compose then samples that texture, so Update comes first in a frame. The layer owns its GL
 * objects, so it must be created, used and destroyed with their context current.
 */
#include "platform/render/CanvasLayer.h"

#include "platform/render/CanvasView.h"
#include "platform/render/Shaders.h"
#include "platform/render/UiRenderer.h"

namespace kivrana {

std::unique_ptr<CanvasLayer> CanvasLayer::Create(std::string* error) {
    std::unique_ptr<CanvasLayer> layer(new CanvasLayer());
    layer->program_ = BuildProgram(Shaders::kCompose, kContextDialect, error);
    if (!layer->program_) {
        return nullptr;
    }
    glGenVertexArrays(1, &layer->vao_);
    return layer;
}

CanvasLayer::~CanvasLayer() {
    glDeleteFramebuffers(1, &fbo_);
    glDeleteTextures(1, &texture_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteProgram(program_);
}

void CanvasLayer::Resize(int width, int height) {
    // GL ignores the name 0 in deletes, so the first call needs no special case.
    glDeleteFramebuffers(1, &fbo_);
    glDeleteTextures(1, &texture_);
    width_ = width;
    height_ = height;
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The texture matches the window pixel for pixel, so no smoothing is wanted. The default
    // minifying filter would need mipmaps, which this texture lacks.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
}

bool CanvasLayer::Update(const CanvasDrawList& list, int width, int height, UiRenderer& ui) {
    if (valid_ && width == width_ && height == height_ && DrawsAlike(list, drawn_)) {
        return false;
    }
    GLint bound = 0;
    // Read before Resize, which leaves its own framebuffer bound; the caller's is put back after
    // painting.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    if (width != width_ || height != height_ || !fbo_) {
        Resize(width, height);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, width, height);
    // Transparent where no element paints, so the scene can show through.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    ui.Begin(width, height);
    PaintCanvas(list, CanvasView::Fit(float(width), float(height)), ui);
    ui.End();
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(bound));
    drawn_ = list;
    valid_ = true;
    ++redraws_;
    return true;
}

void CanvasLayer::Compose(GLuint scene) const {
    glViewport(0, 0, width_, height_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // The program reads both pictures and writes the finished pixel, so blending stays off.
    glDisable(GL_BLEND);
    glUseProgram(program_);
    glUniform1i(glGetUniformLocation(program_, "uScene"), 0);
    glUniform1i(glGetUniformLocation(program_, "uInterface"), 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, scene);
    glBindVertexArray(vao_);
    // The vertex array has no attributes; the program has to place the three corners itself.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

} // namespace kivrana
