/*
 * Lists the livery folder, sorts what it finds and loads the pictures one by one, keeping those
 * that pass the checks on type, readability and size. A file that fails one is logged and skipped,
 * so it does not keep the others out.
 */
#include "content/bus/PlayerLiveries.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"

#include <algorithm>
#include <system_error>

namespace content {

std::filesystem::path PlayerLiveries::Directory() {
    return engine::Paths::DataDir() / FOLDER;
}

std::vector<PlayerLivery> PlayerLiveries::Read(const std::filesystem::path& folder) {
    std::vector<PlayerLivery> liveries;
    std::error_code error;
    // A missing folder is an ordinary case and gives an empty list; the error_code overload keeps
    // it from throwing.
    if (!std::filesystem::is_directory(folder, error)) return liveries;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        // Plain files directly in the folder: no links out of it, no subfolders.
        if (!entry.is_regular_file(error) || entry.is_symlink(error)) continue;
        files.push_back(entry.path());
    }
    // Directory iteration has no fixed order, so without the sort the livery numbers could change
    // from run to run. Paths compare by character code, so "Zebra.png" comes before "apple.png".
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        // The extension is lowered so that "Blue.PNG" passes as well; its livery is then named
        // "Blue".
        std::string extension = file.extension().string();
        std::transform(extension.begin(), extension.end(), extension.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        const std::string shown = file.filename().string();
        if (extension != ".png") {
            engine::Log::Warning("livery \"", shown, "\" is left out: only PNG pictures can be liveries");
            continue;
        }
        std::optional<engine::Image> image = engine::Image::LoadPng(file.string());
        if (!image) {
            engine::Log::Warning("livery \"", shown, "\" is left out: it is not a readable PNG picture");
            continue;
        }
        if (image->Width() != WIDTH || image->Height() != HEIGHT) {
            engine::Log::Warning("livery \"", shown, "\" is left out: it is ", image->Width(), " x ",
                                 image->Height(), " pixels, and a livery is ", WIDTH, " x ", HEIGHT);
            continue;
        }
        liveries.push_back({file.stem().string(), std::move(*image)});
    }
    return liveries;
}

} // namespace content
