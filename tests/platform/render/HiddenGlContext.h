#pragma once

// An OpenGL 3.3 core context on a hidden window of a private X server, for tests that drive the
// renderer's parts directly.

#include "platform/render/XvfbDisplay.h"

#include <SDL.h>

#include <string>

namespace kivrana::test {

class HiddenGlContext {
public:
    // False with *error when there is no X server or no context.
    bool Open(int width, int height, std::string* error) {
        if (!display_.Ok()) {
            *error = "Xvfb did not start";
            return false;
        }
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            *error = SDL_GetError();
            return false;
        }
        video_ = true;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        window_ = SDL_CreateWindow("test", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        context_ = window_ ? SDL_GL_CreateContext(window_) : nullptr;
        if (!context_) {
            *error = SDL_GetError();
            return false;
        }
        return true;
    }
    // Call before the objects made on the context go, then the context goes with this object.
    ~HiddenGlContext() {
        if (context_) {
            SDL_GL_DeleteContext(context_);
        }
        if (window_) {
            SDL_DestroyWindow(window_);
        }
        if (video_) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    }

private:
    XvfbDisplay display_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool video_ = false;
};

} // namespace kivrana::test
