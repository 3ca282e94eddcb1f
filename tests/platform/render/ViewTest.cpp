/*
 * Checks the arithmetic behind what is seen: projection and view matrices, the choice of the main
 * camera, line ribbons, quality levels, the fit of the canvas into a window, UTF-8 decoding and
 * the font atlas. None of it opens a window or a GL context, so the expected numbers are worked
 * out directly. The camera and line tests run on a small test engine, since these components take
 * their place from a game object's transform.
 */
#include "platform/render/Camera.h"
#include "platform/render/CanvasView.h"
#include "platform/render/Font.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Matrix.h"
#include "platform/render/Quality.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <vector>

namespace kivrana {
namespace {

TEST(Projection, NearAndFarMapToTheDepthRangeAndXRightYUpStay) {
    Matrix4 p = Matrix4::Perspective(60, 16.0f / 9.0f, 0.5f, 100);
    // Project gives homogeneous coordinates, and dividing by the fourth brings the visible volume
    // to -1 to 1 on each axis. The near plane at 0.5 goes to -1 and the far plane at 100 to 1.
    auto ndc = [&](Vector3 v) {
        auto c = p.Project(v);
        return Vector3{c[0] / c[3], c[1] / c[3], c[2] / c[3]};
    };
    EXPECT_NEAR(ndc({0, 0, 0.5f}).z, -1, 1e-5f);
    EXPECT_NEAR(ndc({0, 0, 100}).z, 1, 1e-4f);
    EXPECT_GT(ndc({1, 0, 10}).x, 0);
    EXPECT_GT(ndc({0, 1, 10}).y, 0);
    // The top of the view at 60 degrees: tan(30) * z.
    EXPECT_NEAR(ndc({0, std::tan(30 * Mathf::Deg2Rad) * 10, 10}).y, 1, 1e-5f);
}

TEST(Matrix, AViewUndoesThePoseItIsMadeFrom) {
    Vector3 eye{3, -2, 7};
    Quaternion rotation = Quaternion::Euler(30, 120, -15);
    Matrix4 pose = Matrix4::TRS(eye, rotation, Vector3::One());
    // With a scale of one the pose is only a turn and a move, so the view times the pose must be
    // the identity, up to float rounding.
    Matrix4 round = Matrix4::View(eye, rotation) * pose;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_NEAR(round.At(r, c), r == c ? 1.0f : 0.0f, 1e-5f) << r << "," << c;
        }
    }
    // Scale stretches the local axes; a mirror turns the determinant negative.
    Vector3 p = Matrix4::TRS(eye, rotation, {2, 3, 4}).MultiplyPoint({1, 1, 1});
    // The scale is applied first, making (2, 3, 4) of (1, 1, 1), then the rotation, then the move
    // to the eye. Another order would land elsewhere.
    Vector3 want = eye + rotation * Vector3{2, 3, 4};
    EXPECT_NEAR(Vector3::Distance(p, want), 0, 1e-4f);
    // A negative determinant marks a mirrored object, whose triangles wind the other way round.
    EXPECT_LT(Matrix4::TRS(eye, rotation, {-1, 1, 1}).Determinant3(), 0);
}

TEST(Camera, SeesAlongItsForwardWithRightAndUpOnScreen) {
    test::TestEngine t;
    GameObject* o = t.Create("Camera");
    o->GetTransform()->SetPosition({5, 1, 5});
    o->GetTransform()->SetEulerAngles({0, 90, 0}); // looking along +X, so +Z is to the left
    Camera* cam = o->AddComponent<Camera>();
    Vector3 centre = cam->WorldToScreenPoint({15, 1, 5});
    // Screen points are in a space of 1280 by 720 whatever the window's size, so a point straight
    // ahead is at (640, 360). The third value is the depth along the view, here 15 - 5 = 10.
    EXPECT_NEAR(centre.x, 640, 1e-3f);
    EXPECT_NEAR(centre.y, 360, 1e-3f);
    EXPECT_NEAR(centre.z, 10, 1e-4f);
    EXPECT_LT(cam->WorldToScreenPoint({15, 1, 7}).x, 640);
    EXPECT_GT(cam->WorldToScreenPoint({15, 3, 5}).y, 360);
    // Callers can tell by a negative depth that x and y are of no use for this point.
    EXPECT_LT(cam->WorldToScreenPoint({-5, 1, 5}).z, 0) << "behind";
}

TEST(Camera, TheEnabledCameraWithTheHighestDepthDraws) {
    test::TestEngine t;
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* low = t.Create("Low")->AddComponent<Camera>();
    Camera* high = t.Create("High")->AddComponent<Camera>();
    low->depth = -1;
    high->depth = 2;
    EXPECT_EQ(Camera::Main(), high);
    high->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), low);
    high->SetEnabled(true);
    // The component itself is enabled here; its inactive object alone is enough to leave it out.
    high->GetGameObject()->SetActive(false);
    EXPECT_EQ(Camera::Main(), low);
    // The other camera's object is still inactive, so once this one is gone none remains. The
    // frame lets the engine carry out the destruction.
    t.engine().Destroy(low->GetGameObject());
    t.Frames(1);
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST(Ribbon, FacesTheEyeAndTapersFromStartToEnd) {
    // The middle point is halfway along, so its width is the mean of 0.4 and 0.2 and its colour an
    // equal mix of the two ends.
    std::vector<Vector3> points = {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}};
    Vector3 eye{5, 0, -10};
    auto v = BuildRibbon(points, 0.4f, 0.2f, Color(1, 0, 0), Color(0, 0, 1), eye);
    ASSERT_EQ(v.size(), 12u); // two segments of two triangles
    // Each segment is left[i], right[i], right[i+1], left[i], right[i+1], left[i+1].
    EXPECT_NEAR(Vector3::Distance(v[0].position, v[1].position), 0.4f, 1e-5f);
    // Vertices 2 and 5 are the right and left of the middle point, and 8 and 11 those of the last
    // one.
    EXPECT_NEAR(Vector3::Distance(v[2].position, v[5].position), 0.3f, 1e-5f);
    EXPECT_NEAR(Vector3::Distance(v[8].position, v[11].position), 0.2f, 1e-5f);
    // Seen from the eye in front, the ribbon spreads across Y, flat to the view.
    Vector3 side = v[1].position - v[0].position;
    // The side must be at right angles to the direction to the eye, otherwise the ribbon would
    // look narrower than its width. Line and eye both lie in the plane y = 0, which leaves only Y
    // for it.
    EXPECT_NEAR(Vector3::Dot(side.Normalized(), (eye - points[0]).Normalized()), 0, 1e-5f);
    EXPECT_NEAR(std::fabs(side.Normalized().y), 1, 1e-5f);
    EXPECT_EQ(v[0].color, Color(1, 0, 0));
    EXPECT_EQ(v[8].color, Color(0, 0, 1));
    EXPECT_NEAR(v[2].color.r, 0.5f, 1e-5f);

    // One point makes no segment, so there is nothing to draw.
    EXPECT_TRUE(BuildRibbon({{1, 1, 1}}, 1, 1, Color(), Color(), eye).empty());
    // Looking straight down the line: still a finite ribbon.
    for (const RibbonVertex& r : BuildRibbon({{0, 0, 0}, {0, 0, 5}}, 1, 1, Color(), Color(), {0, 0, -3})) {
        // Here the line and the direction to the eye are parallel and their cross product is zero.
        // Normalising it without a fallback would give positions that are not numbers.
        EXPECT_TRUE(r.position.IsFinite());
    }
}

TEST(LineRenderer, PositionsInLocalSpaceFollowTheObject) {
    test::TestEngine t;
    GameObject* o = t.Create("Hook");
    o->GetTransform()->SetPosition({0, 10, 0});
    LineRenderer* line = o->AddComponent<LineRenderer>();
    line->SetPositionCount(2);
    line->SetPosition(1, {0, -4, 0});
    // The index is beyond the count of two: the call changes nothing and does not lengthen the
    // line.
    line->SetPosition(5, {9, 9, 9});
    EXPECT_EQ(line->PositionCount(), 2);
    EXPECT_EQ(line->GetPosition(1), Vector3(0, -4, 0));
    // Positions are taken as world space until useWorldSpace is cleared, so the object's height of
    // 10 does not count yet. Afterwards the same point is at 10 - 4 = 6.
    EXPECT_EQ(line->WorldPositions()[1], Vector3(0, -4, 0));
    line->useWorldSpace = false;
    EXPECT_EQ(line->WorldPositions()[1], Vector3(0, 6, 0));
}

TEST(Quality, LowMediumAndHighDiffer) {
    QualitySettings low = QualityForLevel(0), medium = QualityForLevel(2), high = QualityForLevel(3);
    EXPECT_EQ(low.shadowMapSize, 0);
    EXPECT_EQ(low.msaaSamples, 0);
    EXPECT_EQ(medium.shadowMapSize, 1024);
    EXPECT_EQ(medium.msaaSamples, 0);
    EXPECT_EQ(high.shadowMapSize, 2048);
    EXPECT_GT(high.msaaSamples, 0);
    EXPECT_TRUE(high.softShadows);
    // The browser's canvas: Low draws one pixel per CSS pixel, each level up at least as sharp.
    EXPECT_EQ(low.maxPixelRatio, 1.0f);
    EXPECT_LT(low.maxPixelRatio, medium.maxPixelRatio);
    EXPECT_LT(medium.maxPixelRatio, high.maxPixelRatio);
    // Levels out of range are clamped: -3 behaves like 0, and 99 like 5.
    EXPECT_EQ(QualityForLevel(-3).shadowMapSize, 0);
    EXPECT_EQ(QualityForLevel(99).shadowMapSize, QualityForLevel(5).shadowMapSize);
}

TEST(CanvasView, FitsTheReferenceUniformlyAndCentresIt) {
    struct Case {
        float w, h, scale, offsetX, offsetY;
    };
    // The scale is the smaller of w / 1280 and h / 720, and the rest is split evenly. For 1920 by
    // 720 that is 1, with (1920 - 1280) / 2 = 320 at each side; for 1280 by 1024 it leaves 152
    // below and above.
    for (const Case& c : {Case{1280, 720, 1, 0, 0}, Case{2560, 1440, 2, 0, 0}, Case{1920, 720, 1, 320, 0},
                          Case{1280, 1024, 1, 0, 152}}) {
        CanvasView v = CanvasView::Fit(c.w, c.h);
        EXPECT_FLOAT_EQ(v.scale, c.scale);
        EXPECT_FLOAT_EQ(v.offsetX, c.offsetX);
        EXPECT_FLOAT_EQ(v.offsetY, c.offsetY);
        // A window point (y down) and back through the canvas.
        Vector2 canvas = v.FromWindow(700, 100, c.h);
        // ToPixels keeps y up, so the way back ends at the height minus 100 and not at 100. In the
        // 1920 by 720 window the point (700, 100) is (380, 620) on the canvas and (700, 620) in
        // pixels.
        Vector2 pixels = v.ToPixels(canvas);
        EXPECT_NEAR(pixels.x, 700, 1e-3f);
        EXPECT_NEAR(pixels.y, c.h - 100, 1e-3f);
    }
    EXPECT_EQ(CanvasView::Fit(1280, 720).FromWindow(0, 720, 720), Vector2(0, 0)) << "bottom left";
}

TEST(Utf8, DecodesAndReplacesBrokenBytes) {
    struct Case {
        std::string text;
        std::u32string want;
    };
    // Each byte that cannot be decoded becomes one U+FFFD, and decoding resumes at the next byte:
    // the "(" after a broken lead byte is kept. The literals with FF and FFFD are split before
    // "b", because b is a hex digit and would be read as part of the escape.
    const Case cases[] = {
        {"Boom", U"Boom"},
        {"ğüşİ", U"ğüşİ"},
        {"Hook ▼", U"Hook ▼"},
        {"\xF0\x9F\x94\x92", U"\U0001F512"},
        {"a\xFF"
         "b",
         U"a\uFFFD"
         "b"},
        {"\xE2\x96", U"\uFFFD\uFFFD"}, // cut short
        {"\xC3(", U"\uFFFD("},         // bad continuation
        {"", U""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecodeUtf8(c.text), c.want) << c.text;
    }
}

TEST(Font, BakesTheGlyphsTheGameWritesAndNamesABadFile) {
    std::string error;
    // The font has to be installed at this path, or the test fails at the assertion below.
    auto font = Font::Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", &error);
    ASSERT_TRUE(font) << error;
    for (char32_t c : std::u32string(U"A0ğİş▲▼→€")) {
        EXPECT_NE(font->Find(uint32_t(c)), nullptr) << uint32_t(c);
    }
    EXPECT_EQ(font->Find(0x4E00), nullptr) << "no CJK in the atlas";
    EXPECT_FLOAT_EQ(font->Advance(U'A'), font->Find('A')->advance);
    // A character without a glyph takes no width, and asking for it is no error.
    EXPECT_EQ(font->Advance(0x4E00), 0.0f);
    EXPECT_GT(font->LineHeight(), Font::kBakedPixels * 0.9f);

    EXPECT_EQ(Font::Load("/no/such/font.ttf", &error), nullptr);
    EXPECT_NE(error.find("/no/such/font.ttf"), std::string::npos);
    // This file exists but is no font, so the failure comes from parsing rather than opening, and
    // the message still names the file.
    EXPECT_EQ(Font::Load(KIVRANA_TESTS_DIR "/platform/render/ViewTest.cpp", &error), nullptr);
    EXPECT_NE(error.find("ViewTest.cpp"), std::string::npos);
}

// Glyphs packed edge to edge bleed into each other when a small label samples a coarse mip level (a
// bar beside the "1" of "Deliver 1 crate"): every baked glyph keeps a clear margin, and the glyphs
// the game writes, the last ranges packed included, are all in the atlas.
TEST(Font, GlyphsKeepAMarginForTheMipLevelsOfSmallLabels) {
    std::string error;
    auto font = Font::Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", &error);
    ASSERT_TRUE(font) << error;
    for (char32_t c : std::u32string(U"·↺↻⇄−⊘▲▶▼◀★♪♫⚙✕✓")) {
        EXPECT_NE(font->Find(uint32_t(c)), nullptr) << uint32_t(c);
    }
    struct Box {
        uint32_t codepoint;
        float x0, y0, x1, y1;
    };
    std::vector<Box> boxes;
    for (uint32_t cp = 0x20; cp < 0x2800; ++cp) {
        // Glyphs with no width in the atlas, such as a blank, cover no texels and cannot bleed, so
        // they are passed over.
        if (const Font::Glyph* g = font->Find(cp); g && g->u1 > g->u0) {
            const float n = Font::kAtlasSize;
            // Texture coordinates run from 0 to 1; times the atlas size they are texels, the unit
            // of the margin.
            boxes.push_back({cp, g->u0 * n, g->v0 * n, g->u1 * n, g->v1 * n});
        }
    }
    ASSERT_GT(boxes.size(), 500u);
    const float margin = 4; // half the gap on each side: a second-level texel between neighbours
    for (size_t i = 0; i < boxes.size(); ++i) {
        for (size_t k = i + 1; k < boxes.size(); ++k) {
            const Box& a = boxes[i];
            const Box& b = boxes[k];
            // Being clear along one axis is enough. With a right edge at 100, a neighbour to the
            // right must start at 108 or later.
            const bool apart = a.x1 + 2 * margin <= b.x0 || b.x1 + 2 * margin <= a.x0 ||
                               a.y1 + 2 * margin <= b.y0 || b.y1 + 2 * margin <= a.y0;
            if (!apart) {
                ADD_FAILURE() << "glyphs " << a.codepoint << " and " << b.codepoint << " lie closer than "
                              << 2 * margin << " texels";
                // Stops at the first pair: more than 500 boxes make over 125,000 pairs, and a
                // badly packed atlas would flood the output.
                return;
            }
        }
    }
}

} // namespace
} // namespace kivrana
