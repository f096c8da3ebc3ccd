/*
 * Turns a read-back RGBA image into a PNG without alpha: the size is checked against the buffer,
 * then the colour is packed into three bytes per pixel and handed to stb_image_write.
 */
#include "engine/platform/desktop/PngFile.h"

#include <vector>

#include <stb_image_write.h>

namespace engine::platform {

bool WritePng(const std::string& path, const PixelImage& image, std::string& error) {
    const size_t pixels =
        static_cast<size_t>(std::max(image.width, 0)) * static_cast<size_t>(std::max(image.height, 0));
    // Negative sides were taken as 0, so they end here too. A 2 by 3 image must hold exactly 24
    // bytes, which keeps the copy below within `rgba`.
    if (pixels == 0 || image.rgba.size() != pixels * 4) {
        error = "there is no picture to write to " + path;
        return false;
    }
    std::vector<uint8_t> rgb(pixels * 3);
    for (size_t i = 0; i < pixels; ++i) {
        rgb[i * 3 + 0] = image.rgba[i * 4 + 0];
        rgb[i * 3 + 1] = image.rgba[i * 4 + 1];
        rgb[i * 3 + 2] = image.rgba[i * 4 + 2];
    }
    if (!stbi_write_png(path.c_str(), image.width, image.height, 3, rgb.data(), image.width * 3)) {
        error = "cannot write the screenshot " + path;
        return false;
    }
    return true;
}

}  // namespace engine::platform
