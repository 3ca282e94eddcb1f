/*
 * Opens the SDL window with its GL context and joins input, scene and UI into frames. PollInput
 * drains the event queue into the input state and the running canvas. Render then draws the scene,
 * updates the UI layer from a canvas draw list and has Present lay both over the window. A
 * screenshot key press is only noted during polling and served in Render, once the scene and layer
 * of that frame are ready. Everything that owns GL objects depends on the context, which decides
 * the order of setup in Open and of release in the destructor.
 */
#include "platform/render/WindowModule.h"

#include "platform/canvas/CanvasModule.h"
#include "platform/core/Log.h"
#include "platform/input/InputDevices.h"
#include "platform/render/CanvasLayer.h"
#include "platform/render/CanvasView.h"
#include "platform/render/Gl.h"
#include "platform/render/Quality.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/UiRenderer.h"

#ifdef __EMSCRIPTEN__
#include "platform/web/WebCanvas.h"
#include "platform/web/WebTextBox.h"
#endif

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>

namespace kivrana {
namespace {

constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Looked up afresh on each call, and null when no engine is current or it has no canvas module, so
// callers must check it.
CanvasModule* Canvas() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->FindModule<CanvasModule>() : nullptr;
}

// Editing keys for a focused input field (key repeat included).
std::optional<EditKey> EditKeyOf(SDL_Keycode key) {
    switch (key) {
    case SDLK_BACKSPACE:
        return EditKey::Backspace;
    case SDLK_DELETE:
        return EditKey::Delete;
    case SDLK_LEFT:
        return EditKey::Left;
    case SDLK_RIGHT:
        return EditKey::Right;
    case SDLK_HOME:
        return EditKey::Home;
    case SDLK_END:
        return EditKey::End;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return EditKey::Enter;
    case SDLK_ESCAPE:
        return EditKey::Escape;
    default:
        return std::nullopt;
    }
}

class SdlWindow final : public WindowModule {
public:
    ~SdlWindow() override {
        if (context_) {
            // The renderers delete GL objects as they go, so they must be released while the
            // context still exists and is current. A context that was never made means there are
            // no renderers either.
            SDL_GL_MakeCurrent(window_, context_);
            layer_.reset();
            ui_.reset();
            scene_.reset();
            SDL_GL_DeleteContext(context_);
        }
        if (window_) {
            SDL_DestroyWindow(window_);
        }
        // Pads have to be closed before the game controller subsystem that owns them shuts down.
        devices_.ClosePads();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
    }

    bool Open(const WindowOptions& options, std::string* error);

    bool CloseRequested() const override { return closeRequested_; }
    Vector2 Size() const override {
        int w = 0, h = 0;
        // These are window units, the ones SDL's mouse events use. On a high-density display they
        // can be fewer than the pixels Render draws.
        SDL_GetWindowSize(window_, &w, &h);
        return {float(w), float(h)};
    }
    bool SaveScreenshot(const std::string& path, std::string* error) override;
    int DefaultQuality() const override { return defaultQuality_; }
    void PollInput(Input& input) override;
    void Render() override;

private:
    void Present();
    void ScreenshotKey();
    void FollowTextInput();

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<UiRenderer> ui_;
    std::unique_ptr<CanvasLayer> layer_;
    InputDevices devices_;
    CanvasDrawList ownDrawList_;
#ifdef __EMSCRIPTEN__
    WebTextBox textBox_;
#endif
    std::string screenshotDir_;
    bool closeRequested_ = false;
    bool screenshotPending_ = false;
    int defaultQuality_ = 3;
    int width_ = 0, height_ = 0; // of the last frame drawn
};

// Runs the setup steps in order and stops at the first that fails, with the reason in *error. What
// was opened by then stays in the members and is released by the destructor.
bool SdlWindow::Open(const WindowOptions& options, std::string* error) {
    // A desktop build gives up early with a clear message when no display is named. Setting
    // SDL_VIDEODRIVER passes this check, so a driver that needs no display can be chosen.
    if (!kGlEs && !std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") &&
        !std::getenv("WAYLAND_DISPLAY")) {
        *error = "no display: DISPLAY is not set";
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        *error = std::string("no display: ") + SDL_GetError();
        return false;
    }
    // Game pads are optional: a failure here costs a warning, not the window.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning(std::string("no game pad support: ") + SDL_GetError());
    }
    // The browser's WebGL2 is OpenGL ES 3.0; it sizes the canvas itself (WebCanvas::Fit), so SDL
    // must not scale it by the device's full pixel ratio.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kGlEs ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        kGlEs ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The window's own framebuffer receives just the finished frame and the UI layer in Present,
    // so it asks for no depth buffer.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | (kGlEs ? 0 : SDL_WINDOW_ALLOW_HIGHDPI);
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options.width, options.height, flags);
    if (!window_) {
        *error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
#ifdef __EMSCRIPTEN__
    if (!context_) {
        *error = std::string("WebGL2 is not available: ") + SDL_GetError();
        return false;
    }
#else
    // epoxy_gl_version gives ten times the major version plus the minor, so 33 means 3.3. It needs
    // a current context, which is why the null check comes first.
    if (!context_ || epoxy_gl_version() < 33) {
        *error = std::string("OpenGL 3.3 is not available: ") +
                 (context_ ? "the driver offers less" : SDL_GetError());
        return false;
    }
    // With an interval of 0, swapping does not wait for the display's refresh, so Present does not
    // pace the frames.
    SDL_GL_SetSwapInterval(0);
#endif
    std::string problem;
    // Each step runs only if the one before succeeded, so problem keeps the message of the step
    // that failed and checking layer_ alone covers all three.
    scene_ = SceneRenderer::Create(&problem);
    ui_ = scene_ ? UiRenderer::Create(kFontPath, &problem) : nullptr;
    layer_ = ui_ ? CanvasLayer::Create(&problem) : nullptr;
    if (!layer_) {
        *error = "renderer: " + problem;
        return false;
    }
    screenshotDir_ = options.screenshotDir;
    std::string renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    defaultQuality_ = DefaultQualityFor(renderer);
    Log::Info(std::string("window ") + std::to_string(options.width) + "x" + std::to_string(options.height) +
              ", OpenGL " + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + ", " + renderer);
    return true;
}

void SdlWindow::PollInput(Input& input) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    devices_.SetWindowSize(w, h);
    CanvasView view = CanvasView::Fit(float(w), float(h));
    // The view and height are captured by value and hold for this window size only, so the
    // function is replaced on every poll to follow a resize.
    devices_.toCanvas = [view, h](float x, float y) { return view.FromWindow(x, y, float(h)); };
    // Done before the events are read, so that typing is switched on or off according to the
    // current focus first.
    FollowTextInput();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT ||
            (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
            closeRequested_ = true;
            // A request to close is only recorded for CloseRequested; the event goes no further
            // and the rest of the queue is still handled.
            continue;
        }
        // Key repeats are left out, so holding the key down takes one picture.
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F12 && !event.key.repeat) {
            screenshotPending_ = true;
        }
        // An editing key goes to the focused field and then on to the devices below as well, like
        // any other key.
        if (event.type == SDL_KEYDOWN && CanvasModule::WantsTextInput()) {
            if (auto key = EditKeyOf(event.key.keysym.sym); key && Canvas()) {
                Canvas()->Key(*key);
            }
        }
        devices_.Handle(event, input, Canvas()); // pointer events go to the running canvas, if any
    }
    devices_.EndEvents(input);
    devices_.ApplyCursorLock(input);
}

void SdlWindow::Render() {
    SDL_GL_MakeCurrent(window_, context_);
    if (Engine* engine = Engine::CurrentOrNull()) {
        scene_->SetQuality(engine->QualityLevel());
    }
    int w = 0, h = 0;
#ifdef __EMSCRIPTEN__
    WebCanvas::Fit(scene_->Quality().maxPixelRatio, &w, &h);
#else
    SDL_GL_GetDrawableSize(window_, &w, &h);
#endif
    // With no area to draw, as a minimised window may report, the frame is skipped. A pending
    // screenshot stays pending until a frame is drawn.
    if (w <= 0 || h <= 0) {
        return;
    }
    scene_->Render(w, h);
    const CanvasDrawList* list = &ownDrawList_;
    if (CanvasModule* canvas = Canvas()) {
        // A running canvas supplies its own list; without one, the list is built here into
        // ownDrawList_.
        list = &canvas->DrawList();
    } else {
        BuildCanvasDrawList(ownDrawList_);
    }
    layer_->Update(*list, w, h, *ui_);
    // Stored before the screenshot below, because SaveScreenshot sizes its picture by them.
    width_ = w;
    height_ = h;
    if (screenshotPending_) {
        // Cleared first, so a screenshot that fails is not tried again on every frame.
        screenshotPending_ = false;
        ScreenshotKey();
    }
    Present();
}

void SdlWindow::FollowTextInput() {
#ifdef __EMSCRIPTEN__
    if (CanvasModule* canvas = Canvas()) {
        textBox_.Follow(*canvas);
    }
#else
    bool wanted = CanvasModule::WantsTextInput();
    // SDL is called only when the wanted state differs from the present one, not on every poll.
    if (wanted != bool(SDL_IsTextInputActive())) {
        wanted ? SDL_StartTextInput() : SDL_StopTextInput();
    }
#endif
}

void SdlWindow::Present() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    layer_->Compose(scene_->FrameTexture());
    SDL_GL_SwapWindow(window_);
#ifdef __EMSCRIPTEN__
    WebCanvas::FrameDrawn();
#endif
}

void SdlWindow::ScreenshotKey() {
    std::time_t now = std::time(nullptr);
    char stamp[32];
    // The stamp goes down to seconds, so two screenshots within the same second get the same file
    // name.
    std::strftime(stamp, sizeof(stamp), "%Y%m%d-%H%M%S", std::localtime(&now));
    std::filesystem::path dir =
        screenshotDir_.empty() ? std::filesystem::current_path() : std::filesystem::path(screenshotDir_);
    std::string path = (dir / (std::string("kivrana-") + stamp + ".png")).string();
    std::string error;
    if (SaveScreenshot(path, &error)) {
        Log::Info("screenshot written to " + path);
    } else {
        Log::Warning(error);
    }
}

bool SdlWindow::SaveScreenshot(const std::string& path, std::string* error) {
    // Until Render has drawn once there is no size and no finished frame to copy.
    if (width_ == 0) {
        *error = "screenshot " + path + ": no frame has been drawn yet";
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    // The window's picture made again offscreen: the frame stretched to the window, the UI over it.
    GLuint fbo = 0, color = 0;
    glGenFramebuffers(1, &fbo);
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    layer_->Compose(scene_->FrameTexture());
    std::vector<uint8_t> pixels(size_t(width_) * size_t(height_) * 4);
    // glReadPixels takes its pixels from the read framebuffer, so that is bound again after
    // Compose. Rows arrive from the bottom up.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteRenderbuffers(1, &color);
    glDeleteFramebuffers(1, &fbo);
    return WritePng(path, pixels, width_, height_, error);
}

} // namespace

std::unique_ptr<WindowModule> WindowModule::Create(const WindowOptions& options, std::string* error) {
    auto window = std::make_unique<SdlWindow>();
    if (!window->Open(options, error)) {
        // Leaving here destroys the window object, which releases whatever Open had set up before
        // it failed.
        return nullptr;
    }
    return window;
}

} // namespace kivrana
