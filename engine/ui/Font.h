#pragma once
// A TrueType font. Glyphs are rasterised on demand at the pixel size they
// are drawn at (so text stays sharp at every screen size) and packed into
// sprite sheets that the UI renderer uploads.

#include "engine/core/Math.h"
#include "engine/ui/SpriteSheet.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Font {
public:
    static constexpr int MIN_PIXEL_SIZE = 4;
    static constexpr int MAX_PIXEL_SIZE = 256;
    static constexpr int PAGE_SIZE = 1024;

    struct Glyph {
        std::shared_ptr<SpriteSheet> sheet;      // null for glyphs without pixels (space)
        int x = 0, y = 0, width = 0, height = 0; // in the sheet, y from the top
        float bearingX = 0;                      // pen to the bitmap's left edge, pixels
        float bearingY = 0;                      // baseline to the bitmap's top edge, pixels, up
        float advance = 0;                       // pen movement, pixels
    };
    struct Metrics {
        float ascender = 0;   // above the baseline, pixels
        float descender = 0;  // below the baseline, pixels (positive)
        float lineHeight = 0; // baseline to baseline
    };

    // The game's fonts, under the asset root (engine/platform/Assets).
    static constexpr const char* REGULAR_FILE = "fonts/DejaVuSans.ttf";
    static constexpr const char* BOLD_FILE = "fonts/DejaVuSans-Bold.ttf";

    // Read through the file layer. Null, with a logged error, when the file
    // cannot be read as a font.
    static std::shared_ptr<Font> Load(const std::filesystem::path& path);
    // A font from the bytes of its file; `label` names it in the log.
    static std::shared_ptr<Font> FromBytes(std::string bytes, const std::string& label);
    // DejaVu Sans, shipped with the game, loaded once. Null, with one
    // logged error, when the game's data is missing.
    static std::shared_ptr<Font> Default();
    static std::shared_ptr<Font> DefaultBold();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Path() const { return path_; }
    // Null only for a code point the font lacks and no replacement either.
    const Glyph* GetGlyph(char32_t code, int pixelSize);
    Metrics GetMetrics(int pixelSize);
    // How far the pen moves, without rasterising the glyph (measuring text
    // at sizes that may never be drawn).
    float Advance(char32_t code, int pixelSize);
    // Pages made so far (tests and the renderer's statistics).
    const std::vector<std::shared_ptr<SpriteSheet>>& Pages() const { return pages_; }

private:
    Font() = default;
    bool Pack(int width, int height, int& x, int& y, std::shared_ptr<SpriteSheet>& page);
    static int ClampSize(int pixelSize);

    std::string bytes_; // the file, which the face reads from
    std::string path_;
    void* face_ = nullptr; // FT_Face
    int currentSize_ = 0;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    std::unordered_map<int, Metrics> metrics_;
    std::unordered_map<std::uint64_t, float> advances_;
    std::vector<std::shared_ptr<SpriteSheet>> pages_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};

} // namespace engine
