#pragma once

#include "platform/core/Engine.h"

#include <memory>
#include <string>

namespace kivrana {

struct WindowOptions {
    int width = 1280;
    int height = 720;
    std::string title = "Kivrana";
    // Where F12 writes screenshots; empty: the current folder.
    std::string screenshotDir;
};

// The game's window: GL renderer, device input (keyboard, mouse, touch, game pad) and screenshots.
class WindowModule : public EngineModule {
public:
    // Null with *error (one line) when there is no display or no OpenGL 3.3.
    static std::unique_ptr<WindowModule> Create(const WindowOptions& options, std::string* error);

    virtual bool CloseRequested() const = 0;
    // The window's size in window coordinates (those of mouse and touch events).
    virtual Vector2 Size() const = 0;
    // Writes the last rendered frame as PNG.
    virtual bool SaveScreenshot(const std::string& path, std::string* error) = 0;
    // The quality level to start at when the player has chosen none, for the window's renderer.
    virtual int DefaultQuality() const = 0;
};

} // namespace kivrana
