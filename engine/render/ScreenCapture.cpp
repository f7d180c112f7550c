/*
 * Reads back the current device's pixels and can save them as PNG; without a device the image is
 * empty, so the && skips the save and yields false.
 */
#include "engine/render/ScreenCapture.h"

#include "engine/core/Log.h"
#include "engine/render/GraphicsDevice.h"

namespace engine {

std::optional<Image> ScreenCapture::CaptureImage() {
    GraphicsDevice* device = GraphicsDevice::Current();
    if (!device) {
        Log::Error("screen capture: nothing is being rendered");
        return std::nullopt;
    }
    return device->ReadPixels();
}

bool ScreenCapture::CaptureToPng(const std::string& path) {
    auto image = CaptureImage();
    return image && image->SavePngRgb(path);
}

} // namespace engine
