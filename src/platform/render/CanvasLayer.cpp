#include "platform/render/CanvasLayer.h"

#include "platform/render/CanvasView.h"
#include "platform/render/Shaders.h"
#include "platform/render/UiRenderer.h"

#include <algorithm>
#include <cmath>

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
    glDeleteFramebuffers(1, &fbo_);
    glDeleteTextures(1, &texture_);
    width_ = width;
    height_ = height;
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
}

namespace {

// Each item's pixels (x0, y0, x1, y1) from its quads; empty (x0 > x1) when it has none.
std::vector<std::array<float, 4>> ItemBounds(const std::vector<std::array<float, 4>>& quads,
                                             const std::vector<size_t>& firstQuads) {
    std::vector<std::array<float, 4>> items;
    for (size_t i = 0; i + 1 < firstQuads.size(); ++i) {
        std::array<float, 4> b{1, 1, 0, 0};
        for (size_t q = firstQuads[i]; q < firstQuads[i + 1]; ++q) {
            const std::array<float, 4>& r = quads[q];
            b = b[0] > b[2] ? r
                            : std::array<float, 4>{std::min(b[0], r[0]), std::min(b[1], r[1]),
                                                   std::max(b[2], r[2]), std::max(b[3], r[3])};
        }
        items.push_back(b);
    }
    return items;
}

} // namespace

std::optional<std::array<int, 4>>
CanvasLayer::Changed(const CanvasDrawList& list, const std::vector<std::array<float, 4>>& bounds) const {
    if (list.items.size() != drawn_.items.size() || bounds.size() != drawnBounds_.size()) {
        return std::nullopt;
    }
    std::array<float, 4> dirty{1, 1, 0, 0};
    for (size_t i = 0; i < list.items.size(); ++i) {
        if (DrawsAlike(list.items[i], drawn_.items[i])) {
            continue;
        }
        for (const std::array<float, 4>& b : {drawnBounds_[i], bounds[i]}) {
            if (b[0] > b[2]) {
                continue;
            }
            dirty = dirty[0] > dirty[2]
                        ? b
                        : std::array<float, 4>{std::min(dirty[0], b[0]), std::min(dirty[1], b[1]),
                                               std::max(dirty[2], b[2]), std::max(dirty[3], b[3])};
        }
    }
    if (dirty[0] > dirty[2]) {
        return std::array<int, 4>{0, 0, 0, 0};
    }
    // A pixel's margin for the edges' smoothing.
    int x0 = std::clamp(int(std::floor(dirty[0])) - 1, 0, width_);
    int y0 = std::clamp(int(std::floor(dirty[1])) - 1, 0, height_);
    int x1 = std::clamp(int(std::ceil(dirty[2])) + 1, 0, width_);
    int y1 = std::clamp(int(std::ceil(dirty[3])) + 1, 0, height_);
    return std::array<int, 4>{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool CanvasLayer::Update(const CanvasDrawList& list, int width, int height, UiRenderer& ui) {
    bool resized = width != width_ || height != height_ || !fbo_;
    if (valid_ && !resized && DrawsAlike(list, drawn_)) {
        return false;
    }
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    if (resized) {
        Resize(width, height);
    }
    ui.Begin(width, height);
    std::vector<size_t> firstQuads;
    PaintCanvas(list, CanvasView::Fit(float(width), float(height)), ui, &firstQuads);
    std::vector<std::array<float, 4>> bounds = ItemBounds(ui.QuadBounds(), firstQuads);
    std::optional<std::array<int, 4>> area = valid_ && !resized ? Changed(list, bounds) : std::nullopt;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 0);
    if (area) {
        glEnable(GL_SCISSOR_TEST);
        glScissor((*area)[0], (*area)[1], (*area)[2], (*area)[3]);
    }
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    ui.End(area);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(bound));
    drawn_ = list;
    drawnBounds_ = std::move(bounds);
    valid_ = true;
    ++redraws_;
    redrawnPixels_ = area ? (*area)[2] * (*area)[3] : width * height;
    return true;
}

void CanvasLayer::Compose(GLuint scene) const {
    glViewport(0, 0, width_, height_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glUseProgram(program_);
    glUniform1i(glGetUniformLocation(program_, "uScene"), 0);
    glUniform1i(glGetUniformLocation(program_, "uInterface"), 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, scene);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

} // namespace kivrana
