#pragma once

#include "platform/core/Math.h"
#include "platform/render/Font.h"
#include "platform/render/Gl.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kivrana {

// Batches the screen UI of one frame (shapes, then text, in the order given) and draws it over
// the bound framebuffer, each run of one kind of element through that kind's own small program,
// in premultiplied colour (so that drawing it into a transparent layer and laying that over a
// frame gives the same pixels as drawing it onto the frame). Positions are window pixels, y up from
// the bottom left.
class UiRenderer {
public:
    struct Box {
        Vector2 center;     // pixels
        Vector2 halfSize;   // pixels
        float rotation = 0; // radians, counter-clockwise
    };
    enum class Shape { Rect, Rounded, Ellipse };
    enum class Align { Start, Center, End }; // left / bottom, middle, right / top
    // How a text sits in its box. Lines break at '\n' and, with wrap, where they would leave the box.
    // A text kept inside draws only the whole lines that fit: the first ones, or those up to the
    // caret's line. The caret is a byte offset into the text; showCaret draws a thin bar there.
    struct TextPlacement {
        Align horizontal = Align::Center;
        Align vertical = Align::Center;
        bool wrap = true;
        bool inside = false;
        std::optional<size_t> caret;
        bool showCaret = false;
    };

    // Null with *error when the UI shader cannot be built. A missing font logs one line and the UI
    // draws without text.
    static std::unique_ptr<UiRenderer> Create(const std::string& fontPath, std::string* error);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    bool HasFont() const { return font_ != nullptr; }

    void Begin(int width, int height);
    // Later items draw only inside this window-pixel rectangle (x0, y0, x1, y1); Unclip ends it.
    void Clip(float x0, float y0, float x1, float y1);
    void Unclip();
    void AddShape(const Box& box, Shape shape, const Color& color, float cornerRadius);
    // A picture file (PNG, JPEG...) over the box, tinted by color. False (and one log line per file)
    // when the file cannot be loaded.
    bool AddPicture(const Box& box, const std::string& path, const Color& color);
    void AddText(const Box& box, std::string_view utf8, float pixelSize, const Color& color,
                 const TextPlacement& place);
    // Draws the batch into the bound framebuffer.
    void End();
    size_t QuadCount() const { return vertices_.size() / 6; }
    // The window-pixel bounds (x0, y0, x1, y1) of every quad of the batch.
    std::vector<std::array<float, 4>> QuadBounds() const;

private:
    struct Vertex {
        float x, y, u, v;
        float r, g, b, a;
        float lx, ly, hx, hy;
        float radius, ellipse; // shapes: corner radius in pixels, 1 for an ellipse
    };

    // Which program draws a quad.
    enum class Kind { Solid, Shape, Glyph, Picture };
    struct Run {
        Kind kind;
        GLuint texture;
        bool clipped;
        std::array<int, 4> scissor;
        size_t first;
    };

    UiRenderer() = default;
    void Use(Kind kind, GLuint texture);
    GLuint Picture(const std::string& path);
    void Quad(const Box& box, Vector2 localMin, Vector2 localMax, Vector2 uvMin, Vector2 uvMax,
              const Color& c, Vector2 half, float radius, float ellipse);

    std::unique_ptr<Font> font_;
    std::array<GLuint, 4> programs_{}; // by Kind
    GLuint vao_ = 0, vbo_ = 0, atlas_ = 0;
    int width_ = 1, height_ = 1;
    std::vector<Vertex> vertices_;
    std::vector<Run> runs_;
    bool clipped_ = false;
    std::array<int, 4> scissor_{};
    std::map<std::string, GLuint> pictures_; // 0: the file failed
};

} // namespace kivrana
