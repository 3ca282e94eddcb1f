#include "platform/web/WebCanvas.h"

#include "platform/render/WindowBoxes.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <string>

// In page/library.js.
extern "C" void kivrana_frame_drawn();

namespace kivrana::WebCanvas {

void Fit(float maxPixelRatio, int* width, int* height) {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    double ratio = std::min(emscripten_get_device_pixel_ratio(), double(maxPixelRatio));
    int wantedWidth = std::max(1, int(std::lround(cssWidth * ratio)));
    int wantedHeight = std::max(1, int(std::lround(cssHeight * ratio)));
    emscripten_get_canvas_element_size("#canvas", width, height);
    if (*width != wantedWidth || *height != wantedHeight) {
        emscripten_set_canvas_element_size("#canvas", wantedWidth, wantedHeight);
        *width = wantedWidth;
        *height = wantedHeight;
    }
}

void FrameDrawn() {
    kivrana_frame_drawn();
}

} // namespace kivrana::WebCanvas

// For outside drivers (the browser tests), as --dump-ui prints it: every shown element that takes
// taps, in CSS pixels from the canvas's top left. Valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* kivrana_ui_boxes() {
    static std::string lines;
    double width = 0, height = 0;
    emscripten_get_element_css_size("#canvas", &width, &height);
    lines = kivrana::WindowBoxLines({float(width), float(height)});
    return lines.c_str();
}
