/*
 * Checks the cached UI layer: that Update redraws it only when the item list or the window size
 * changes, and that Compose over a scene texture gives the same picture as painting the UI
 * straight onto it. Both tests use the same Panel list on a hidden window's GL context, and the
 * pixel test reads its results back from a framebuffer texture. The context has to be opened
 * before the renderers are created, and the tests are skipped where Xvfb is missing.
 */
#include "platform/render/CanvasLayer.h"
#include "platform/render/CanvasView.h"
#include "platform/render/HiddenGlContext.h"
#include "platform/render/UiRenderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace kivrana {
namespace {

constexpr int kWidth = 640, kHeight = 360;
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Corners run around the centre from the smallest x and y: {500, 400} with 120 by 120 gives (440,
// 340), (560, 340), (560, 460), (440, 460). Shape, rotation and text are left to the caller.
CanvasDrawItem Item(CanvasDrawItem::Kind kind, Vector2 centre, float w, float h, Color color) {
    CanvasDrawItem item;
    item.kind = kind;
    item.center = centre;
    item.width = w;
    item.height = h;
    item.color = color;
    item.corners = {Vector2{centre.x - w / 2, centre.y - h / 2}, Vector2{centre.x + w / 2, centre.y - h / 2},
                    Vector2{centre.x + w / 2, centre.y + h / 2}, Vector2{centre.x - w / 2, centre.y + h / 2}};
    return item;
}

// A translucent rounded panel, a circle and a turned square on it, and a label over them.
CanvasDrawList Panel() {
    // The order matters, since the redraw test changes items by index: 1 is the circle, 2 the
    // turned square and 3 the label. Positions reach past the 640 by 360 window because they are
    // canvas units, which CanvasView::Fit maps to it.
    CanvasDrawList list;
    CanvasDrawItem panel =
        Item(CanvasDrawItem::Kind::Image, {640, 360}, 700, 400, Color(0.08f, 0.10f, 0.12f, 0.75f));
    panel.shape = ImageShape::Rounded;
    panel.cornerRadius = 24;
    list.items.push_back(panel);
    CanvasDrawItem dot =
        Item(CanvasDrawItem::Kind::Image, {500, 400}, 120, 120, Color(0.96f, 0.75f, 0.12f, 0.9f));
    dot.shape = ImageShape::Circle;
    list.items.push_back(dot);
    CanvasDrawItem turned =
        Item(CanvasDrawItem::Kind::Image, {780, 330}, 100, 100, Color(0.2f, 0.6f, 0.3f, 0.6f));
    turned.rotation = 30;
    list.items.push_back(turned);
    CanvasDrawItem label = Item(CanvasDrawItem::Kind::Text, {640, 300}, 600, 60, Color::White());
    label.text = "Boom ▲ 123";
    label.fontSize = 36;
    list.items.push_back(label);
    return list;
}

// A texture of the test's size with a colour ramp in it, standing for the scene's frame.
GLuint Ramp() {
    std::vector<uint8_t> texels(size_t(kWidth) * kHeight * 4);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            uint8_t* t = &texels[(size_t(y) * kWidth + size_t(x)) * 4];
            t[0] = uint8_t(x * 255 / kWidth), t[1] = uint8_t(y * 255 / kHeight), t[2] = 90, t[3] = 255;
        }
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kWidth, kHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    // The default minifying filter expects mipmaps, and with just one level uploaded the texture
    // would be incomplete. Nearest also hands over texels unmixed when they are drawn at their own
    // size.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    // The caller owns the texture and has to delete it.
    return texture;
}

class CanvasLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!test::XvfbDisplay::Available()) {
            GTEST_SKIP() << "Xvfb is not installed";
        }
        std::string error;
        ASSERT_TRUE(gl_.Open(kWidth, kHeight, &error)) << error;
        ui_ = UiRenderer::Create(kFont, &error);
        ASSERT_TRUE(ui_) << error;
        layer_ = CanvasLayer::Create(&error);
        ASSERT_TRUE(layer_) << error;
        glGenFramebuffers(1, &fbo_);
        glGenTextures(1, &target_);
        glBindTexture(GL_TEXTURE_2D, target_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kWidth, kHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target_, 0);
    }
    void TearDown() override {
        glDeleteFramebuffers(1, &fbo_);
        glDeleteTextures(1, &target_);
        layer_.reset();
        ui_.reset();
    }

    std::vector<uint8_t> Read() {
        std::vector<uint8_t> pixels(size_t(kWidth) * kHeight * 4);
        // Only the read binding changes, so a draw target bound earlier stays in place and the
        // test can go on painting after a read.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    // Declared first, so it is destroyed last and the context outlives the renderers below.
    test::HiddenGlContext gl_;
    std::unique_ptr<UiRenderer> ui_;
    std::unique_ptr<CanvasLayer> layer_;
    GLuint fbo_ = 0, target_ = 0;
};

// A still screen is drawn once; a change of what it shows, or of the window, draws it again.
TEST_F(CanvasLayerTest, TheLayerIsRedrawnOnlyWhenWhatItShowsChanges) {
    CanvasDrawList list = Panel();
    EXPECT_TRUE(layer_->Update(list, kWidth, kHeight, *ui_));
    for (int frame = 0; frame < 5; ++frame) {
        // Panel() builds a new list each time, so the layer has to compare contents; going by the
        // list's address would redraw here.
        EXPECT_FALSE(layer_->Update(Panel(), kWidth, kHeight, *ui_)) << frame;
    }
    EXPECT_EQ(layer_->Redraws(), 1);

    struct Change {
        const char* what;
        void (*apply)(CanvasDrawList&);
    } changes[] = {
        {"a colour", [](CanvasDrawList& l) { l.items[1].color.a = 0.5f; }},
        {"a text", [](CanvasDrawList& l) { l.items[3].text = "Boom ▲ 124"; }},
        {"a place", [](CanvasDrawList& l) { l.items[2].corners[0].x += 1; }},
        {"a caret", [](CanvasDrawList& l) { l.items[3].showCaret = true; }},
        {"one item more", [](CanvasDrawList& l) { l.items.push_back(l.items[1]); }},
    };
    int redraws = 1;
    for (const Change& c : changes) {
        // Each change starts from a fresh panel, so they do not add up. The count goes from 1 to 6
        // over the five entries: one redraw for the change, none for the repeat.
        CanvasDrawList changed = Panel();
        c.apply(changed);
        EXPECT_TRUE(layer_->Update(changed, kWidth, kHeight, *ui_)) << c.what;
        EXPECT_FALSE(layer_->Update(changed, kWidth, kHeight, *ui_)) << c.what;
        EXPECT_EQ(layer_->Redraws(), ++redraws) << c.what;
    }
    EXPECT_TRUE(layer_->Update(list, kWidth / 2, kHeight, *ui_)) << "a new window size";
}

// Laid over the frame from the layer, the UI is the UI drawn onto the frame itself.
TEST_F(CanvasLayerTest, TheLayerOverAFrameGivesTheSamePixelsAsDrawingOntoIt) {
    GLuint ramp = Ramp();
    CanvasDrawList list = Panel();
    // Drawn directly: the frame copied into the target, the UI drawn over it.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    // An empty list leaves just the scene texture, the baseline for telling later which pixels the
    // UI touched.
    layer_->Update(CanvasDrawList{}, kWidth, kHeight, *ui_);
    layer_->Compose(ramp);
    std::vector<uint8_t> frameOnly = Read();
    ui_->Begin(kWidth, kHeight);
    PaintCanvas(list, CanvasView::Fit(kWidth, kHeight), *ui_);
    ui_->End();
    std::vector<uint8_t> direct = Read();
    // Through the layer.
    layer_->Update(list, kWidth, kHeight, *ui_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    layer_->Compose(ramp);
    std::vector<uint8_t> layered = Read();
    glDeleteTextures(1, &ramp);

    ASSERT_EQ(direct.size(), layered.size());
    size_t covered = 0, off = 0;
    for (size_t i = 0; i < direct.size(); i += 4) {
        bool drawn = false;
        for (size_t c = 0; c < 3; ++c) {
            // A difference of up to 2 steps of 255 per colour channel is let through, as blending
            // by two routes may round differently; 3 or more counts. Alpha is left out.
            off += std::abs(int(direct[i + c]) - int(layered[i + c])) > 2;
            drawn = drawn || direct[i + c] != frameOnly[i + c];
        }
        covered += drawn;
    }
    // Guards against an empty comparison: with nothing painted, both images would match anyway.
    // The bound is a tenth of the 230400 pixels, 23040.
    EXPECT_GT(covered, direct.size() / 4 / 10) << "the UI covers a good part of the frame";
    EXPECT_EQ(off, 0u);
}

} // namespace
} // namespace kivrana
