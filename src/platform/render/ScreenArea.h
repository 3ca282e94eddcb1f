#pragma once

#include <vector>

namespace kivrana {

class Camera;

// Where a camera with a screen area draws: window pixels from the bottom left.
struct ScreenAreaView {
    Camera* camera = nullptr;
    int x = 0, y = 0, width = 0, height = 0;
};

// The enabled cameras whose screen area is shown, by ascending depth, each with the pixels its
// area covers in a window of the given size (the canvas fitted to it), cut to the window.
std::vector<ScreenAreaView> ScreenAreaViews(int windowWidth, int windowHeight);

} // namespace kivrana
