/*
 * Collects one frame's UI as a list of triangles in window pixels and draws them all at once, in
 * the order they were added. Begin empties the batch, the Add calls append to it and End uploads
 * and draws it. Before its vertices go in, each quad needs Use, which opens a new run whenever the
 * program, texture or clip differs from the last run's; a run stores just its first vertex, so the
 * order of Use before Quad matters. Textures are made in Create and on a picture's first use, so
 * the GL context must be current there too, not just in End.
 */
#include "platform/render/UiRenderer.h"

#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/RegularFile.h"
#include "platform/render/Shaders.h"
#include "platform/render/TextLayout.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>

namespace kivrana {

std::unique_ptr<UiRenderer> UiRenderer::Create(const std::string& fontPath, std::string* error) {
    std::unique_ptr<UiRenderer> ui(new UiRenderer());
    // The order must match the Kind enum, because End picks a program by
    // programs_[size_t(run.kind)].
    const ShaderSource* sources[] = {&Shaders::kUiSolid, &Shaders::kUiShape, &Shaders::kUiGlyph,
                                     &Shaders::kUiPicture};
    for (size_t k = 0; k < ui->programs_.size(); ++k) {
        ui->programs_[k] = BuildProgram(*sources[k], kContextDialect, error);
        if (!ui->programs_[k]) {
            // Returning here destroys the half-built object; its handles start at 0, and GL's
            // delete calls ignore 0.
            return nullptr;
        }
    }
    std::string fontError;
    ui->font_ = Font::Load(fontPath, &fontError);
    if (!ui->font_) {
        Log::Warning(fontError + "; the UI draws no text");
    }
    glGenTextures(1, &ui->atlas_);
    glBindTexture(GL_TEXTURE_2D, ui->atlas_);
    // The atlas has one byte per texel, so its rows need not start on the four-byte boundaries GL
    // expects by default.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (ui->font_) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, Font::kAtlasSize, Font::kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                     ui->font_->Atlas().data());
        glGenerateMipmap(GL_TEXTURE_2D);
    } else {
        // Without a font the atlas is still a real one-texel texture, since End binds it for runs
        // that have no texture of their own.
        const uint8_t blank = 0;
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &blank);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, ui->font_ ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);

    glGenVertexArrays(1, &ui->vao_);
    glGenBuffers(1, &ui->vbo_);
    glBindVertexArray(ui->vao_);
    glBindBuffer(GL_ARRAY_BUFFER, ui->vbo_);
    // The float counts follow Vertex field by field: position, texture coordinates, colour, local
    // position with half size, then radius with ellipse. They give byte offsets 0, 8, 16, 32 and
    // 48 and add up to the 56 bytes of a Vertex, so a field added there needs a change here and in
    // the shaders.
    const int sizes[5] = {2, 2, 4, 4, 2};
    size_t offset = 0;
    for (GLuint i = 0; i < 5; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offset));
        offset += size_t(sizes[i]) * sizeof(float);
    }
    glBindVertexArray(0);
    return ui;
}

UiRenderer::~UiRenderer() {
    for (auto& [path, texture] : pictures_) {
        // Files that failed to load are stored as 0, which glDeleteTextures skips.
        glDeleteTextures(1, &texture);
    }
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteTextures(1, &atlas_);
    for (GLuint p : programs_) {
        glDeleteProgram(p);
    }
}

void UiRenderer::Begin(int width, int height) {
    // A size of zero or less becomes 1, so uViewport never holds a zero. Clearing the vectors
    // keeps their memory for the next frame, and a clip left on by the last frame is dropped.
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    vertices_.clear();
    runs_.clear();
    clipped_ = false;
}

void UiRenderer::Clip(float x0, float y0, float x1, float y1) {
    clipped_ = true;
    // The scissor holds a corner and a size, not two corners. A rectangle whose x1 lies left of x0
    // gets width 0 and so hides everything, where a negative width would make glScissor fail.
    scissor_ = {int(std::floor(x0)), int(std::floor(y0)), std::max(0, int(std::ceil(x1 - x0))),
                std::max(0, int(std::ceil(y1 - y0)))};
}

void UiRenderer::Unclip() {
    clipped_ = false;
}

// Makes sure the last run suits the quads about to be added. Runs merge only with their direct
// neighbour, because joining across others would change what is drawn on top. A stale scissor_ is
// ignored while nothing is clipped, so two unclipped shapes share a run even with a Clip and
// Unclip between them.
void UiRenderer::Use(Kind kind, GLuint texture) {
    if (!runs_.empty()) {
        const Run& last = runs_.back();
        bool sameClip = last.clipped == clipped_ && (!clipped_ || last.scissor == scissor_);
        if (sameClip && last.kind == kind && last.texture == texture) {
            return;
        }
    }
    runs_.push_back({kind, texture, clipped_, scissor_, vertices_.size()});
}

// Returns the texture for a path, loading it on first use and 0 if that fails. The result is
// cached either way, so a broken file is read and logged once rather than on every frame.
GLuint UiRenderer::Picture(const std::string& path) {
    if (auto it = pictures_.find(path); it != pictures_.end()) {
        return it->second;
    }
    GLuint texture = 0;
    std::string bytes, error;
    int w = 0, h = 0, n = 0;
    stbi_uc* pixels = nullptr;
    if (Assets::ReadResource(path, kMaxAssetFileBytes, &bytes, &error)) {
        // The last argument asks for four channels whatever the file holds, to match the GL_RGBA
        // upload below.
        pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), int(bytes.size()), &w,
                                       &h, &n, 4);
        error = pixels ? "" : stbi_failure_reason() ? stbi_failure_reason() : "cannot load";
    }
    if (pixels) {
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, 0);
        stbi_image_free(pixels);
    } else {
        Log::Warning("picture " + path + ": " + error + "; drawn as a plain shape");
    }
    pictures_[path] = texture;
    return texture;
}

bool UiRenderer::AddPicture(const Box& box, const std::string& path, const Color& color) {
    GLuint texture = Picture(path);
    if (!texture) {
        return false;
    }
    // A fully transparent tint adds no quad but still counts as success, so false means only that
    // the file could not be loaded.
    if (color.a > 0) {
        Use(Kind::Picture, texture);
        Quad(box, {-box.halfSize.x, -box.halfSize.y}, {box.halfSize.x, box.halfSize.y}, {0, 0}, {1, 1}, color,
             box.halfSize, 0.0f, 0.0f);
    }
    return true;
}

// Appends one rectangle as two triangles. Its corners are given relative to the box centre, turned
// by the box's rotation and then moved to the centre. The unturned corner travels along as lx, ly,
// so a program can work in the box's own axes.
void UiRenderer::Quad(const Box& box, Vector2 localMin, Vector2 localMax, Vector2 uvMin, Vector2 uvMax,
                      const Color& c, Vector2 half, float radius, float ellipse) {
    float cs = std::cos(box.rotation), sn = std::sin(box.rotation);
    auto vertex = [&](float lx, float ly, float u, float v) {
        return Vertex{box.center.x + lx * cs - ly * sn,
                      box.center.y + lx * sn + ly * cs,
                      u,
                      v,
                      c.r,
                      c.g,
                      c.b,
                      c.a,
                      lx,
                      ly,
                      half.x,
                      half.y,
                      radius,
                      ellipse};
    };
    // Positions grow upwards while texture rows start at the top of the image, so the lower
    // corners take uvMax.y and the upper ones uvMin.y.
    Vertex a = vertex(localMin.x, localMin.y, uvMin.x, uvMax.y);
    Vertex b = vertex(localMax.x, localMin.y, uvMax.x, uvMax.y);
    Vertex d = vertex(localMax.x, localMax.y, uvMax.x, uvMin.y);
    Vertex e = vertex(localMin.x, localMax.y, uvMin.x, uvMin.y);
    vertices_.insert(vertices_.end(), {a, b, d, a, d, e});
}

void UiRenderer::AddShape(const Box& box, Shape shape, const Color& color, float cornerRadius) {
    if (color.a <= 0.0f || box.halfSize.x <= 0 || box.halfSize.y <= 0) {
        return;
    }
    // An upright rectangle needs no edge smoothing and takes the plain program. A turned one has
    // slanted edges and goes through the shape program below.
    if (shape == Shape::Rect && box.rotation == 0.0f) {
        Use(Kind::Solid, 0);
        Quad(box, {-box.halfSize.x, -box.halfSize.y}, {box.halfSize.x, box.halfSize.y}, {0, 0}, {0, 0}, color,
             box.halfSize, 0.0f, 0.0f);
        return;
    }
    Use(Kind::Shape, 0);
    // One pixel of margin for the edge's anti-aliasing.
    Vector2 h{box.halfSize.x + 1, box.halfSize.y + 1};
    // The quad grows but the half size passed on does not: with a half width of 10 the corners lie
    // at -11 and 11 while hx stays 10, which is how the program can tell the margin from the
    // shape.
    Quad(box, {-h.x, -h.y}, {h.x, h.y}, {0, 0}, {0, 0}, color, box.halfSize,
         shape == Shape::Rounded ? cornerRadius : 0, shape == Shape::Ellipse ? 1.0f : 0.0f);
}

void UiRenderer::AddText(const Box& box, std::string_view utf8, float pixelSize, const Color& color,
                         const TextPlacement& place) {
    // Empty text goes on only when a caret has to be drawn.
    if (!font_ || pixelSize <= 0 || color.a <= 0 || (utf8.empty() && !place.showCaret)) {
        return;
    }
    float scale = pixelSize / Font::kBakedPixels;
    float lineHeight = font_->LineHeight() * scale;
    auto advance = [&](char32_t c) { return font_->Advance(c) * scale; };
    // Zero is passed as the width or height when the text is not to be wrapped or kept inside.
    TextLayout layout = LayOutText(utf8, advance, lineHeight, place.wrap ? box.halfSize.x * 2.0f : 0.0f,
                                   place.inside ? box.halfSize.y * 2.0f : 0.0f, place.caret);
    float blockHeight = lineHeight * float(layout.shown);
    // The top edge of the first shown line, measured up from the box centre. With a half height of
    // 50 and two lines of 20, End gives 50, Start gives -50 + 40 = -10 and Center gives 20.
    float top = place.vertical == Align::End     ? box.halfSize.y
                : place.vertical == Align::Start ? -box.halfSize.y + blockHeight
                                                 : blockHeight * 0.5f;
    Use(Kind::Glyph, atlas_);
    for (size_t k = 0; k < layout.shown; ++k) {
        const TextLine& line = layout.lines[layout.first + k];
        float x = place.horizontal == Align::Start ? -box.halfSize.x
                  : place.horizontal == Align::End ? box.halfSize.x - line.width
                                                   : -line.width * 0.5f;
        float lineTop = top - float(k) * lineHeight;
        if (place.showCaret && layout.first + k == layout.caretLine) {
            float cx = x + layout.caretX;
            // The bar is 6% of the text size but at least one pixel: 1.92 at size 32, and 1
            // instead of 0.96 at size 16.
            float w = std::max(1.0f, pixelSize * 0.06f);
            Use(Kind::Solid, 0);
            Quad(box, {cx, lineTop - lineHeight}, {cx + w, lineTop}, {0, 0}, {0, 0}, color, {0, 0}, 0.0f,
                 0.0f);
            // The caret's run has ended the glyph run, so a new one must be opened before this
            // line's letters.
            Use(Kind::Glyph, atlas_);
        }
        float baseline = lineTop - font_->Ascent() * scale;
        for (char32_t c : DecodeUtf8(utf8.substr(line.begin, line.end - line.begin))) {
            const Font::Glyph* g = font_->Find(uint32_t(c));
            if (!g) {
                continue;
            }
            // A glyph without width, such as a space, adds no quad but still moves x on.
            if (g->x1 > g->x0) {
                // Glyph boxes measure y downwards from the baseline, so y1 gives the lower edge.
                // At scale 0.5, y0 = -20 and y1 = 4 put the quad from 2 below the baseline to 10
                // above it.
                Quad(box, {x + g->x0 * scale, baseline - g->y1 * scale},
                     {x + g->x1 * scale, baseline - g->y0 * scale}, {g->u0, g->v0}, {g->u1, g->v1}, color,
                     {0, 0}, 0.0f, 0.0f);
            }
            x += g->advance * scale;
        }
    }
}

void UiRenderer::End() {
    if (vertices_.empty()) {
        return;
    }
    glViewport(0, 0, width_, height_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The source colour is added unscaled, so the programs must output colour already multiplied
    // by alpha.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (GLuint p : programs_) {
        glUseProgram(p);
        glUniform2f(glGetUniformLocation(p, "uViewport"), float(width_), float(height_));
        glUniform1i(glGetUniformLocation(p, "uAtlas"), 0);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    for (size_t i = 0; i < runs_.size(); ++i) {
        const Run& run = runs_[i];
        // A run ends where the next begins, and the last one at the end of the batch. An empty
        // run, as when a caret comes before any letter, draws zero vertices.
        size_t end = i + 1 < runs_.size() ? runs_[i + 1].first : vertices_.size();
        if (run.clipped) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(run.scissor[0], run.scissor[1], run.scissor[2], run.scissor[3]);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glUseProgram(programs_[size_t(run.kind)]);
        glBindTexture(GL_TEXTURE_2D, run.texture ? run.texture : atlas_);
        glDrawArrays(GL_TRIANGLES, GLint(run.first), GLsizei(end - run.first));
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

std::vector<std::array<float, 4>> UiRenderer::QuadBounds() const {
    std::vector<std::array<float, 4>> bounds;
    // Quad adds six vertices at a time, so each step covers one quad. A turned quad gives the
    // upright rectangle around it, and smoothed shapes include their one-pixel margin.
    for (size_t i = 0; i + 5 < vertices_.size(); i += 6) {
        std::array<float, 4> b{vertices_[i].x, vertices_[i].y, vertices_[i].x, vertices_[i].y};
        for (size_t k = i + 1; k < i + 6; ++k) {
            b[0] = std::min(b[0], vertices_[k].x), b[1] = std::min(b[1], vertices_[k].y);
            b[2] = std::max(b[2], vertices_[k].x), b[3] = std::max(b[3], vertices_[k].y);
        }
        bounds.push_back(b);
    }
    return bounds;
}

} // namespace kivrana
