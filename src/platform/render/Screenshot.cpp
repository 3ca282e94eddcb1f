/*
 * Checks a frame read from GL, turns it upright and makes it opaque for the PNG writer.
 */
#include "platform/render/Screenshot.h"

#include <stb_image_write.h>

namespace kivrana {

bool WritePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height,
              std::string* error) {
    size_t row = size_t(width) * 4;
    // The sign tests come first: a negative width would make row a huge size_t, which is then
    // never used.
    if (width <= 0 || height <= 0 || rgba.size() < row * size_t(height)) {
        *error = "screenshot " + path + ": no picture";
        return false;
    }
    std::vector<uint8_t> flipped(row * size_t(height));
    for (int y = 0; y < height; ++y) {
        // PNG starts at the top: with height 3, output row 0 takes source row 2.
        const uint8_t* src = rgba.data() + size_t(height - 1 - y) * row;
        uint8_t* dst = flipped.data() + size_t(y) * row;
        for (size_t i = 0; i < row; i += 4) {
            dst[i] = src[i];
            dst[i + 1] = src[i + 1];
            dst[i + 2] = src[i + 2];
            dst[i + 3] = 255;
        }
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, flipped.data(), int(row))) {
        *error = "screenshot " + path + ": cannot write the file";
        return false;
    }
    return true;
}

} // namespace kivrana
