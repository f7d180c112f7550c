#pragma once
// The share button: a picture of the screen as the player sees it, written
// to the data folder as "yyyy-MM-dd-HHmmss.png" and handed with a short
// text to the platform's share sheet (on a desktop, its folder opens in the
// file manager). A second press while one is being taken does nothing.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/render/Image.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

class ShareImage : public engine::Component {
public:
    bool isProcessing = false;
    std::string shareText = "Realistic bus driving with simple control, so much FUN!!\n";
    std::string gameLink; // "Download now " + the store page (configuration)
    std::string subject = "Play Now!";
    // Takes the picture at the end of the frame; the screen when left empty.
    std::function<std::optional<engine::Image>()> capture;
    // The last picture written.
    std::filesystem::path lastFile;

    void shareImage();

private:
    engine::Routine TakeScreenshotAndShare();
};
