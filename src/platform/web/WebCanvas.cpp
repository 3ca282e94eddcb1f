#include "platform/web/WebCanvas.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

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
    EM_ASM({
        if (Module['kivranaFrameDrawn']) {
            Module['kivranaFrameDrawn']();
        }
    });
}

} // namespace kivrana::WebCanvas
