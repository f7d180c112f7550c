/*
 * Takes a picture of the screen, saves it as a PNG and passes it to the platform's share call. The
 * press starts a routine that waits for the end of the frame, then captures, writes and shares in
 * that order. isProcessing spans the whole routine, and each way out after it is set must clear
 * it, or later presses would be ignored.
 */
#include "game/Essentials/ShareImage.h"

#include "engine/audio/SoundToolkit.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/render/ScreenCapture.h"
#include "engine/services/PlatformLinks.h"

#include <chrono>
#include <ctime>
#include <iomanip>
#include <sstream>

namespace {

std::string FileName() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    std::ostringstream out;
    out << std::put_time(&local, "%Y-%m-%d-%H%M%S") << ".png";
    return out.str();
}

} // namespace

void ShareImage::shareImage() {
    if (isProcessing) return;
    engine::SoundToolkit::Play("Camera_Click");
    StartRoutine(TakeScreenshotAndShare());
}

engine::Routine ShareImage::TakeScreenshotAndShare() {
    isProcessing = true;
    co_await engine::EndOfFrame();
    std::optional<engine::Image> picture = capture ? capture() : engine::ScreenCapture::CaptureImage();
    if (!picture) {
        engine::Log::Warning("share: no picture of the screen could be taken");
        isProcessing = false;
        co_return;
    }
    engine::Paths::EnsureDataDir();
    const std::filesystem::path file = engine::Paths::DataDir() / FileName();
    if (!picture->SavePngRgb(file.string())) {
        engine::Log::Warning("share: the picture could not be written to ", file.string());
        isProcessing = false;
        co_return;
    }
    // Set after a successful write, so a failed attempt leaves the previous picture's path in
    // place.
    lastFile = file;
    engine::PlatformLinks::Get().Share({file, "image/png", shareText + gameLink, subject});
    isProcessing = false;
}
