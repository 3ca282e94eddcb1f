/*
 * Runs the engine with a real window on a virtual X display and checks the result through
 * screenshots, SDL events and log lines. The fixture starts the display, hands a canvas module and
 * the window module to the engine and builds one small scene. A test changes something, runs
 * frames so that the change takes effect, and then reads pixels back through Shot and Picture or
 * looks at the component. The last test has no fixture and checks how creating a window fails.
 */
#include "platform/canvas/Button.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasModule.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/InputField.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shaders.h"
#include "platform/render/UiRenderer.h"
#include "platform/render/WindowModule.h"
#include "platform/render/XvfbDisplay.h"
#include "support/TestEngine.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace kivrana {
namespace {

// Lit surfaces only resemble these colours, while the UI shows them unchanged. That is why the
// tests compare the button's blue to within 2 levels but the rope's red to within 40.
constexpr Color kYellow = Color::FromBytes(245, 190, 30);
constexpr Color kBlue = Color::FromBytes(40, 90, 190);
constexpr Color kRed = Color::FromBytes(200, 40, 35);
constexpr Color kGround = Color::FromBytes(150, 135, 110);
// The window is 1280 by 720, the canvas's own size, so canvas units are also pixels in the
// pictures.
constexpr Vector2 kButtonCenter{1100, 100}; // canvas units

struct Rgb {
    int r, g, b;
};

// A PNG read back: pixels addressed like the canvas, x right and y up from the bottom left.
struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> data;
    Rgb At(int x, int y) const {
        // The file's rows start at the top, so y is turned round: in a picture 720 high, y 0 is
        // row 719. The caller must stay within the picture, as the index is not checked.
        const unsigned char* p = data.data() + (size_t(height - 1 - y) * size_t(width) + size_t(x)) * 3;
        return {p[0], p[1], p[2]};
    }
};

Picture ReadPng(const std::string& path) {
    Picture pic;
    int n = 0;
    // The last argument asks for three channels whatever the file holds, matching the three bytes
    // per pixel that At steps by. The count found in the file goes to n and is not used.
    unsigned char* pixels = stbi_load(path.c_str(), &pic.width, &pic.height, &n, 3);
    if (pixels) {
        // The pixels are copied so that stb's buffer can be freed here. If loading fails, data
        // stays empty.
        pic.data.assign(pixels, pixels + size_t(pic.width) * size_t(pic.height) * 3);
        stbi_image_free(pixels);
    }
    return pic;
}

bool Near(Rgb c, const Color& want, int tolerance) {
    // Adding 0.5 rounds to the nearest level. With a tolerance of 2, a wanted blue of 190 accepts
    // 188 to 192, and all three channels must pass.
    return std::abs(c.r - int(want.r * 255 + 0.5f)) <= tolerance &&
           std::abs(c.g - int(want.g * 255 + 0.5f)) <= tolerance &&
           std::abs(c.b - int(want.b * 255 + 0.5f)) <= tolerance;
}

// A lit yellow box on the ground under the sun, a red line above it and a blue UI button.
class WindowTest : public ::testing::Test {
protected:
    // The display was already started as a member, before this runs, so only its success is
    // checked here. Without it the window could not be created.
    void SetUp() override {
        if (!test::XvfbDisplay::Available()) {
            GTEST_SKIP() << "Xvfb is not installed";
        }
        ASSERT_TRUE(display_.Ok()) << "Xvfb did not start";
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        shotDir_ = std::filesystem::temp_directory_path() / ("kivrana-shots-" + std::to_string(getpid()));
        std::filesystem::create_directories(shotDir_);
        WindowOptions options;
        options.screenshotDir = shotDir_.string();
        std::string error;
        auto window = WindowModule::Create(options, &error);
        ASSERT_TRUE(window) << error;
        // The plain pointer is taken before ownership moves to the engine below, and is valid as
        // long as the engine keeps the module.
        window_ = window.get();
        engine_.engine().AddModule(std::make_unique<CanvasModule>());
        engine_.engine().AddModule(std::move(window));
        BuildScene();
    }

    void BuildScene() {
        GameObject* cam = engine_.Create("Camera");
        // The camera looks along +Z, so world +X is to the right in the pictures.
        cam->GetTransform()->SetPosition({0, 2, -7});
        cam->GetTransform()->LookAt({0, 1, 0});
        camera_ = cam->AddComponent<Camera>();

        GameObject* sun = engine_.Create("Sun");
        sun->GetTransform()->SetEulerAngles({35, 65, 0});
        auto* light = sun->AddComponent<Light>();
        light->type = LightType::Directional;
        light->shadows = LightShadows::Soft;

        auto* ground = engine_.Create("Ground")->AddComponent<MeshRenderer>();
        ground->mesh = MeshShape::Plane;
        ground->size = {40, 1, 40};
        ground->SetSharedMaterial(0, std::make_shared<Material>(kGround));

        GameObject* box = engine_.Create("Box");
        box->GetTransform()->SetPosition({0, 1, 0});
        box->GetTransform()->SetEulerAngles({0, 20, 0});
        auto* boxRenderer = box->AddComponent<MeshRenderer>();
        // Two units high and centred at height 1, the box stands exactly on the ground, where its
        // shadow falls.
        boxRenderer->size = {2, 2, 2};
        boxRenderer->SetSharedMaterial(0, std::make_shared<Material>(kYellow));

        line_ = engine_.Create("Rope")->AddComponent<LineRenderer>();
        line_->SetPositions({{-3, 3.2f, 0}, {3, 3.2f, 0}});
        line_->startWidth = line_->endWidth = 0.25f;
        line_->material = std::make_shared<Material>(kRed);

        GameObject* canvas = engine_.Create("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* button = engine_.Create("PlayButton", canvas->GetTransform());
        // The button covers x 1000 to 1200 and y 60 to 140. The tests read its plain colour at x
        // 1015, clear of the label in the middle.
        button->GetTransform()->SetPosition({kButtonCenter.x, kButtonCenter.y, 0});
        auto* rect = button->AddComponent<RectTransform>();
        rect->width = 200;
        rect->height = 80;
        button->AddComponent<Image>()->color = kBlue;
        button_ = button->AddComponent<Button>();
        auto* label = engine_.Create("Label", button->GetTransform())->AddComponent<Text>();
        label->GetTransform()->SetLocalPosition({0, 0, 0});
        label->text = "Play ▶";
        label->fontSize = 28;
    }

    // Saves the current picture as a PNG, reads it back and deletes the file. It runs no frame
    // itself, so a change to the scene shows only if the test has called Frames first.
    Picture Shot(const std::string& name) {
        std::string path = (std::filesystem::temp_directory_path() /
                            ("kivrana-window-" + std::to_string(getpid()) + "-" + name + ".png"))
                               .string();
        std::string error;
        EXPECT_TRUE(window_->SaveScreenshot(path, &error)) << error;
        Picture pic = ReadPng(path);
        std::filesystem::remove(path);
        return pic;
    }

    void TearDown() override {
        // The path is still empty when SetUp stopped early, and then there is no folder to remove.
        if (!shotDir_.empty()) {
            std::filesystem::remove_all(shotDir_);
        }
    }

    // Declared first and so destroyed last: the X server must outlive the engine, whose window
    // module is connected to it.
    test::XvfbDisplay display_;
    std::filesystem::path shotDir_;
    test::TestEngine engine_;
    // These point into objects held by the engine and are null until SetUp has built the scene.
    WindowModule* window_ = nullptr;
    Camera* camera_ = nullptr;
    LineRenderer* line_ = nullptr;
    Button* button_ = nullptr;
};

TEST_F(WindowTest, ScreenshotShowsTheBoxTheLineAndTheButton) {
    engine_.Frames(3);
    Picture pic = Shot("scene");
    ASSERT_EQ(pic.width, 1280);
    ASSERT_EQ(pic.height, 720);

    // The box fills the middle: its lit yellow, darker than the material but of the same hue.
    Rgb middle = pic.At(640, 330);
    // Bounds on the order of the channels rather than exact values, since light and shading decide
    // how bright the yellow becomes.
    EXPECT_GT(middle.r, 150);
    EXPECT_GT(middle.r, middle.g);
    EXPECT_GT(middle.g, middle.b + 60);

    // The button's colour is drawn unlit, exactly, left of its label.
    EXPECT_TRUE(Near(pic.At(int(kButtonCenter.x) - 85, int(kButtonCenter.y)), kBlue, 2));
    // The label is drawn over the button in white.
    int white = 0;
    // Glyph strokes are thin and their places depend on the font, so 120 pixels of one row are
    // searched and only a few need to be white.
    for (int x = int(kButtonCenter.x) - 60; x < int(kButtonCenter.x) + 60; ++x) {
        Rgb c = pic.At(x, int(kButtonCenter.y));
        white += c.r > 200 && c.g > 200 && c.b > 200;
    }
    EXPECT_GT(white, 3);

    // The line where the camera sees its middle.
    Vector3 p = camera_->WorldToScreenPoint({0, 3.2f, 0});
    // Screen points are in 1280 by 720 with y up, the same as the picture, so they index it
    // without scaling.
    Rgb rope = pic.At(int(p.x), int(p.y));
    EXPECT_TRUE(Near(rope, kRed, 40)) << rope.r << "," << rope.g << "," << rope.b;

    // The sky above: light blue, brighter at the top than at the horizon is not asserted; its hue is.
    Rgb sky = pic.At(640, 710);
    EXPECT_GT(sky.b, sky.r);
    EXPECT_GT(sky.b, 200);
}

// A second camera that draws into a card of the UI: the box it looks at fills the card's pixels,
// under the card's own label, and the main camera's picture stays as it was everywhere else.
TEST_F(WindowTest, ACameraWithAScreenAreaDrawsIntoThatElementUnderTheCanvas) {
    engine_.Frames(2);
    // Taken before the card and its camera exist, for comparison with the main view later.
    Picture before = Shot("before-area");
    GameObject* card = engine_.Create("Card", GameObject::Find("Canvas")->GetTransform());
    card->GetTransform()->SetPosition({300, 500, 0});
    auto* rect = card->AddComponent<RectTransform>();
    rect->width = 240;
    rect->height = 160;
    GameObject* red = engine_.Create("RedBox");
    // A hundred units to the side, far past the ground's edge at 20, the red box stays clear of
    // the main scene.
    red->GetTransform()->SetPosition({100, 1, 0});
    auto* redRenderer = red->AddComponent<MeshRenderer>();
    redRenderer->size = {1, 1, 1};
    redRenderer->SetSharedMaterial(0, std::make_shared<Material>(kRed));
    GameObject* eye = engine_.Create("CardCamera");
    eye->GetTransform()->SetPosition({100, 1, -2.5f});
    eye->GetTransform()->LookAt({100, 1, 0});
    auto* cardCamera = eye->AddComponent<Camera>();
    cardCamera->depth = 5; // above the main camera's, yet it does not take the frame
    cardCamera->clearFlags = CameraClearFlags::SolidColor;
    cardCamera->backgroundColor = kBlue;
    cardCamera->screenArea = card;
    EXPECT_EQ(Camera::Main(), camera_);
    engine_.Frames(2);
    Picture pic = Shot("area");
    Rgb middle = pic.At(300, 500);
    EXPECT_GT(middle.r, middle.g + 60) << "the red box in the middle of the card";
    // The card covers x 180 to 420 and y 420 to 580. This pixel, (185, 575), is five inside its
    // upper left corner, where only the clear colour shows.
    EXPECT_TRUE(Near(pic.At(300 - 115, 500 + 75), kBlue, 2))
        << "the card camera's clear colour at its corner";
    // Pixel x 175 is five to the left of the card's edge at 180.
    EXPECT_FALSE(Near(pic.At(300 - 125, 500), kBlue, 30)) << "not a pixel beyond the card";
    Rgb boxBefore = before.At(640, 330), boxNow = pic.At(640, 330);
    EXPECT_NEAR(boxNow.r, boxBefore.r, 3) << "the main view is left as it was";
    EXPECT_TRUE(Near(pic.At(int(kButtonCenter.x) - 85, int(kButtonCenter.y)), kBlue, 2))
        << "the canvas over both";
    // Hiding the card is enough to stop the view; its camera stays enabled.
    card->SetActive(false);
    engine_.Frames(2);
    Picture hidden = Shot("area-hidden");
    EXPECT_FALSE(Near(hidden.At(300 - 115, 500 + 75), kBlue, 30)) << "no view while the card is hidden";
}

TEST_F(WindowTest, QualityLevelsLookDifferent) {
    engine_.engine().SetQualityLevel(0);
    // Frames must pass after a change of level before the picture is taken, or it would still show
    // the old one.
    engine_.Frames(2);
    Picture low = Shot("low");
    engine_.engine().SetQualityLevel(3);
    engine_.Frames(2);
    Picture high = Shot("high");
    ASSERT_EQ(low.data.size(), high.data.size());
    size_t differing = 0;
    for (size_t i = 0; i + 2 < low.data.size(); i += 3) {
        int d = std::abs(int(low.data[i]) - int(high.data[i])) +
                std::abs(int(low.data[i + 1]) - int(high.data[i + 1])) +
                std::abs(int(low.data[i + 2]) - int(high.data[i + 2]));
        // Counts a pixel once when its three channel differences add up to more than 30, so slight
        // shading changes do not count.
        differing += d > 30;
    }
    // The box's shadow on the ground is there only at level 3.
    EXPECT_GT(differing, low.data.size() / 3 / 100);
}

TEST_F(WindowTest, ASpotLightThrowsTheBoxsShadowOnlyWhileItsShadowsAreOn) {
    GameObject* lamp = engine_.Create("Lamp");
    // The lamp shines down from the left at about 45 degrees, so the box's shadow from it falls to
    // the right.
    lamp->GetTransform()->SetPosition({-4, 6, 0});
    lamp->GetTransform()->LookAt({1, 1, 0});
    auto* spot = lamp->AddComponent<Light>();
    spot->type = LightType::Spot;
    spot->spotAngle = 70;
    spot->range = 20;
    spot->intensity = 3;
    // Sums the three channels at a world point. The point must not be hidden from the camera, or
    // the pixel belongs to whatever stands in front.
    auto brightness = [&](const Picture& pic, Vector3 world) {
        Vector3 p = camera_->WorldToScreenPoint(world);
        Rgb c = pic.At(int(p.x), int(p.y));
        return c.r + c.g + c.b;
    };
    // The ray from the lamp to the first point is at x 0.27 when it comes down to the box's top at
    // height 2, so the box blocks it. The ray to the second passes the box on its left and reaches
    // the ground freely.
    const Vector3 behindBox{2.4f, 0, -0.3f}, beforeBox{-1.5f, 0, -2};
    engine_.Frames(2);
    // Taken while the lamp lights through the box, because its shadows have not been turned on
    // yet.
    Picture open = Shot("spot-open");
    spot->shadows = LightShadows::Hard;
    engine_.Frames(2);
    Picture shadowed = Shot("spot-shadowed");
    EXPECT_LT(brightness(shadowed, behindBox), brightness(open, behindBox) - 60);
    // A point the lamp reaches freely must keep its brightness, so turning shadows on does not
    // simply dim the light.
    EXPECT_NEAR(brightness(shadowed, beforeBox), brightness(open, beforeBox), 6);
    spot->SetEnabled(false);
    engine_.Frames(2);
    // Proves that the lamp did light this point, without which the comparison above would say
    // nothing.
    EXPECT_LT(brightness(Shot("spot-off"), beforeBox), brightness(open, beforeBox) - 60) << "switched off";
}

TEST_F(WindowTest, AClickOnTheButtonReachesItThroughTheWindow) {
    int clicks = 0;
    button_->AddListener([&] { ++clicks; });
    // One frame first, so that the button is in place before the click arrives.
    engine_.Frames(1);
    // Press and release come in separate frames, and together they must make a single click.
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        // Window coordinates count from the top.
        e.button.x = int(kButtonCenter.x);
        // The button's centre is 100 above the bottom, which is 720 - 100 = 620 from the top.
        e.button.y = 720 - int(kButtonCenter.y);
        SDL_PushEvent(&e);
        engine_.Frames(1);
    }
    EXPECT_EQ(clicks, 1);
}

TEST_F(WindowTest, TypingGoesIntoTheFocusedFieldWithItsEditingKeys) {
    GameObject* o = engine_.Create("Email", GameObject::Find("Canvas")->GetTransform());
    o->GetTransform()->SetPosition({640, 600, 0});
    o->AddComponent<RectTransform>()->width = 400;
    o->AddComponent<Image>()->color = Color(0.1f, 0.1f, 0.1f);
    auto* field = o->AddComponent<InputField>();
    engine_.Frames(1);
    // Takes the event by value, and SDL copies it into its queue, so the same variable can be
    // changed and pushed again.
    auto push = [](SDL_Event e) { SDL_PushEvent(&e); };
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = 640;
        e.button.y = 720 - 600;
        push(e);
        engine_.Frames(1);
    }
    // Fatal, because typed text would go nowhere without focus and the checks below would only
    // repeat that failure.
    ASSERT_TRUE(field->IsFocused());
    EXPECT_TRUE(SDL_IsTextInputActive());
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The event holds a fixed array, and snprintf keeps the text within it and terminated.
    std::snprintf(text.text.text, sizeof(text.text.text), "%s", "me@ğx");
    push(text);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_BACKSPACE;
    push(key);
    key.key.repeat = 1; // held down: the repeat erases too
    // The first backspace removes "x" and the second "ğ", both of its bytes together, which leaves
    // "me@".
    push(key);
    engine_.Frames(2);
    EXPECT_EQ(field->text, "me@");
    // The event is reused for Return, which must count as a fresh press and not as a repeat.
    key.key.repeat = 0;
    key.key.keysym.sym = SDLK_RETURN;
    push(key);
    engine_.Frames(2);
    EXPECT_FALSE(field->IsFocused());
    // SDL's text input follows the focus: on while the field has it, off once Return has ended the
    // editing.
    EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST_F(WindowTest, F12WritesTheFrameIntoTheScreenshotFolderAndLogsWhere) {
    std::vector<std::string> lines;
    // The sink keeps a reference to the local list, so it must be removed before the test ends.
    // Removing it right after the frame also limits the list to what that frame logged.
    int sink = Log::AddSink([&](std::string_view line) { lines.emplace_back(line); });
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_F12;
    SDL_PushEvent(&e);
    engine_.Frames(1);
    Log::RemoveSink(sink);
    ASSERT_EQ(lines.size(), 1u);
    const std::string prefix = "screenshot written to ";
    // Fatal, since the path below is cut from the line by the length of this prefix.
    ASSERT_TRUE(lines[0].starts_with(prefix)) << lines[0];
    std::filesystem::path written = lines[0].substr(prefix.size());
    // The folder is the one given as screenshotDir when the window was created.
    EXPECT_EQ(written.parent_path(), shotDir_);
    Picture pic = ReadPng(written.string());
    EXPECT_EQ(pic.width, 1280);
    EXPECT_TRUE(Near(pic.At(int(kButtonCenter.x) - 85, int(kButtonCenter.y)), kBlue, 2));
}

TEST_F(WindowTest, TheCursorLockFollowsTheInput) {
    engine_.engine().GetInput().cursorLocked = true;
    // The flag in the input is only a wish; SDL's relative mouse mode changes when the window
    // module handles the next frame.
    engine_.Frames(1);
    EXPECT_TRUE(SDL_GetRelativeMouseMode());
    engine_.engine().GetInput().cursorLocked = false;
    engine_.Frames(1);
    EXPECT_FALSE(SDL_GetRelativeMouseMode());
}

TEST_F(WindowTest, AMissingPictureLogsOnceAndDrawsThePlainShape) {
    GameObject* badge = GameObject::Find("PlayButton");
    ASSERT_NE(badge, nullptr);
    badge->GetComponent<Image>()->sprite = "ui/no-such-picture.png";
    std::vector<std::string> lines;
    int sink = Log::AddSink([&](std::string_view line) { lines.emplace_back(line); });
    // Quiet mode does not keep lines from the sinks: the one expected below still arrives.
    Log::SetQuiet(true);
    // Three frames ask for the same picture, yet one line may be logged, so a failed load has to
    // be remembered.
    engine_.Frames(3);
    Log::SetQuiet(false);
    Log::RemoveSink(sink);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("no-such-picture.png"), std::string::npos) << lines[0];
    // Without its picture, the image is filled with its plain colour as before.
    EXPECT_TRUE(Near(Shot("nopicture").At(int(kButtonCenter.x) - 85, int(kButtonCenter.y)), kBlue, 2));
}

TEST_F(WindowTest, AMissingFontLogsOnceAndTheUiDrawsNoText) {
    std::vector<std::string> lines;
    int sink = Log::AddSink([&](std::string_view line) { lines.emplace_back(line); });
    Log::SetQuiet(true);
    std::string error;
    // Uses the GL context of the fixture's window. A missing font does not make Create fail; it
    // returns a renderer that reports having none.
    auto ui = UiRenderer::Create("/nonexistent/NoSuchFont.ttf", &error);
    Log::SetQuiet(false);
    Log::RemoveSink(sink);
    ASSERT_TRUE(ui) << error;
    EXPECT_FALSE(ui->HasFont());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("NoSuchFont.ttf"), std::string::npos);
    ui->Begin(1280, 720);
    ui->AddText({{640, 360}, {100, 20}, 0}, "Play", 20, Color::White(), {});
    // Text adds no quads without a font, while the shape after it still adds its one, so the rest
    // of the UI goes on being drawn.
    EXPECT_EQ(ui->QuadCount(), 0u);
    ui->AddShape({{640, 360}, {100, 20}, 0}, UiRenderer::Shape::Rounded, Color::White(), 8);
    EXPECT_EQ(ui->QuadCount(), 1u);
    ui->End();
}

TEST_F(WindowTest, EveryShaderAlsoCompilesAsGlslEs300) {
    auto build = [](const ShaderSource& source, const std::string& defines) {
        std::string error;
        // The program is only built, not drawn with. Zero means failure, and glDeleteProgram
        // ignores zero, so the cleanup needs no test of its own.
        GLuint program = BuildProgram(source, ShaderDialect::Es300, &error, defines);
        EXPECT_NE(program, 0u) << source.name << " " << defines << error;
        glDeleteProgram(program);
    };
    for (const ShaderSource* source : Shaders::All()) {
        build(*source, "");
    }
    // The lit shader is one source whose variants differ by their defines, and a mistake under one
    // define shows only when that variant is built.
    for (int variant = 0; variant < Shaders::kLitVariantCount; ++variant) {
        build(Shaders::kLit, Shaders::LitVariantDefines(variant));
    }
}

// Without a display, or with one that has no OpenGL, Create fails with one line.
TEST(WindowCreate, FailsWithOneLineWithoutADisplayOrWithoutOpenGl) {
    struct Case {
        const char* videoDriver; // null: unset
        const char* mention;
    };
    // With no driver named and both display variables gone, SDL finds no display. The dummy driver
    // starts without one but offers no OpenGL, so the failure comes later, at the window.
    for (const Case& c : {Case{nullptr, "display"}, Case{"dummy", "window"}}) {
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        c.videoDriver ? setenv("SDL_VIDEODRIVER", c.videoDriver, 1) : unsetenv("SDL_VIDEODRIVER");
        std::string error;
        auto window = WindowModule::Create(WindowOptions{}, &error);
        EXPECT_EQ(window, nullptr);
        EXPECT_NE(error.find(c.mention), std::string::npos) << error;
        // A caller can print the message as a single line, so it must not contain a line break.
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        EXPECT_FALSE(error.empty());
    }
    // The environment belongs to the whole process, and a driver left set here would reach the
    // tests that run afterwards.
    unsetenv("SDL_VIDEODRIVER");
}

} // namespace
} // namespace kivrana
