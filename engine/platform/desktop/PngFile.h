// PngFile: writes read-back pixels as a PNG (screenshots).
#pragma once

#include <string>

#include "engine/render/Renderer.h"

namespace engine::platform {

// Writes `image` (its colour; alpha is dropped) to `path`; false with a one-line reason in
// `error` when the image is empty or the file cannot be written.
bool WritePng(const std::string& path, const PixelImage& image, std::string& error);

}  // namespace engine::platform
