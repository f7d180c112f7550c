#pragma once
// Pictures of what the player sees: the current device's frame as drawn so
// far (after the renderer's pass, the whole frame with its HUD).

#include "engine/render/Image.h"

#include <optional>
#include <string>

namespace engine {

class ScreenCapture {
public:
    // Empty, with a logged error, when nothing is being rendered (headless).
    static std::optional<Image> CaptureImage();
    // Writes an opaque RGB PNG; false (logged) when there is no frame or the
    // file cannot be written.
    static bool CaptureToPng(const std::string& path);
};

} // namespace engine
