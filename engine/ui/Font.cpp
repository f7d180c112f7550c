#include "engine/ui/Font.h"

#include "engine/core/Log.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <mutex>

namespace engine {
namespace {

FT_Library Library() {
    // One library for the process; FreeType frees nothing we need before exit.
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) {
            Log::Error("font: FreeType failed to start");
            return static_cast<FT_Library>(nullptr);
        }
        return lib;
    }();
    return library;
}

constexpr int PADDING = 1; // empty pixels around each glyph so neighbours never bleed in

std::shared_ptr<Font> LoadDefault(const char* file) {
    const std::string path = Font::FindSystemFont(file);
    if (path.empty()) {
        Log::Error("font: ", file, " not found; install Debian's fonts-dejavu-core (or set LINTAS_FONT_DIR)");
        return nullptr;
    }
    return Font::Load(path);
}

} // namespace

std::string Font::FindSystemFont(const std::string& fileName) {
    if (fileName.empty() || fileName.find('/') != std::string::npos ||
        fileName.find("..") != std::string::npos)
        return {};
    std::vector<std::filesystem::path> dirs;
    if (const char* env = std::getenv("LINTAS_FONT_DIR"); env && *env) dirs.emplace_back(env);
    dirs.emplace_back("/usr/share/fonts/truetype/dejavu");
    dirs.emplace_back("/usr/share/fonts/dejavu");
    dirs.emplace_back("/usr/share/fonts/TTF");
    dirs.emplace_back("/usr/local/share/fonts");
    dirs.emplace_back("/system/fonts"); // Android
    for (const auto& dir : dirs) {
        std::error_code ec;
        const auto candidate = dir / fileName;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate.string();
    }
    return {};
}

std::shared_ptr<Font> Font::Load(const std::string& path) {
    FT_Library lib = Library();
    if (!lib) return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(lib, path.c_str(), 0, &face) != 0 || !face) {
        Log::Error("font: cannot read \"", path, "\" as a font");
        return nullptr;
    }
    if (!FT_IS_SCALABLE(face)) {
        FT_Done_Face(face);
        Log::Error("font: \"", path, "\" is not a scalable font");
        return nullptr;
    }
    std::shared_ptr<Font> font(new Font());
    font->path_ = path;
    font->face_ = face;
    return font;
}

std::shared_ptr<Font> Font::Default() {
    static std::shared_ptr<Font> font = LoadDefault("DejaVuSans.ttf");
    return font;
}

std::shared_ptr<Font> Font::DefaultBold() {
    static std::shared_ptr<Font> font = [] {
        auto bold = LoadDefault("DejaVuSans-Bold.ttf");
        return bold ? bold : Font::Default();
    }();
    return font;
}

Font::~Font() {
    if (face_) FT_Done_Face(static_cast<FT_Face>(face_));
}

int Font::ClampSize(int pixelSize) {
    return std::clamp(pixelSize, MIN_PIXEL_SIZE, MAX_PIXEL_SIZE);
}

Font::Metrics Font::GetMetrics(int pixelSize) {
    pixelSize = ClampSize(pixelSize);
    if (auto it = metrics_.find(pixelSize); it != metrics_.end()) return it->second;
    FT_Face face = static_cast<FT_Face>(face_);
    Metrics m;
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) == 0) {
        currentSize_ = pixelSize;
        m.ascender = static_cast<float>(face->size->metrics.ascender) / 64.f;
        m.descender = -static_cast<float>(face->size->metrics.descender) / 64.f;
        m.lineHeight = static_cast<float>(face->size->metrics.height) / 64.f;
    }
    metrics_[pixelSize] = m;
    return m;
}

float Font::Advance(char32_t code, int pixelSize) {
    pixelSize = ClampSize(pixelSize);
    const std::uint64_t key =
        (static_cast<std::uint64_t>(code) << 10) | static_cast<std::uint64_t>(pixelSize);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second.advance;
    if (auto it = advances_.find(key); it != advances_.end()) return it->second;
    FT_Face face = static_cast<FT_Face>(face_);
    FT_UInt index = FT_Get_Char_Index(face, code);
    if (index == 0)
        index =
            FT_Get_Char_Index(face, 0xFFFD) ? FT_Get_Char_Index(face, 0xFFFD) : FT_Get_Char_Index(face, '?');
    float advance = 0.f;
    if (currentSize_ == pixelSize || FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) == 0) {
        currentSize_ = pixelSize;
        if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_LIGHT) == 0)
            advance = static_cast<float>(face->glyph->advance.x) / 64.f;
    }
    return advances_[key] = advance;
}

bool Font::Pack(int w, int h, int& x, int& y, std::shared_ptr<SpriteSheet>& page) {
    if (w + 2 * PADDING > PAGE_SIZE || h + 2 * PADDING > PAGE_SIZE) return false;
    if (pages_.empty()) {
        pages_.push_back(std::make_shared<SpriteSheet>(PAGE_SIZE, PAGE_SIZE));
        pages_.back()->mipmaps = false;
        shelfX_ = shelfY_ = shelfHeight_ = 0;
    }
    if (shelfX_ + w + 2 * PADDING > PAGE_SIZE) { // next shelf
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h + 2 * PADDING > PAGE_SIZE) { // next page
        pages_.push_back(std::make_shared<SpriteSheet>(PAGE_SIZE, PAGE_SIZE));
        pages_.back()->mipmaps = false;
        shelfX_ = shelfY_ = shelfHeight_ = 0;
    }
    x = shelfX_ + PADDING;
    y = shelfY_ + PADDING;
    shelfX_ += w + 2 * PADDING;
    shelfHeight_ = std::max(shelfHeight_, h + 2 * PADDING);
    page = pages_.back();
    return true;
}

const Font::Glyph* Font::GetGlyph(char32_t code, int pixelSize) {
    pixelSize = ClampSize(pixelSize);
    const std::uint64_t key =
        (static_cast<std::uint64_t>(code) << 10) | static_cast<std::uint64_t>(pixelSize);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;

    FT_Face face = static_cast<FT_Face>(face_);
    FT_UInt index = FT_Get_Char_Index(face, code);
    if (index == 0 && code != U'\uFFFD' && code != U'?') {
        // Shown as the replacement character, so a missing glyph is visible but harmless.
        const Glyph* replacement = GetGlyph(FT_Get_Char_Index(face, 0xFFFD) ? U'\uFFFD' : U'?', pixelSize);
        if (!replacement) return nullptr;
        return &(glyphs_[key] = *replacement);
    }
    if (currentSize_ != pixelSize) {
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return nullptr;
        currentSize_ = pixelSize;
    }
    if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_LIGHT) != 0 ||
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) {
        Log::Warning("font: cannot render U+", static_cast<unsigned>(code), " of ", path_);
        return nullptr;
    }
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    Glyph glyph;
    glyph.advance = static_cast<float>(slot->advance.x) / 64.f;
    glyph.bearingX = static_cast<float>(slot->bitmap_left);
    glyph.bearingY = static_cast<float>(slot->bitmap_top);
    glyph.width = static_cast<int>(bitmap.width);
    glyph.height = static_cast<int>(bitmap.rows);
    if (glyph.width > 0 && glyph.height > 0 && bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
        std::shared_ptr<SpriteSheet> page;
        if (Pack(glyph.width, glyph.height, glyph.x, glyph.y, page)) {
            glyph.sheet = page;
            std::uint8_t* px = page->Pixels();
            for (int row = 0; row < glyph.height; ++row) {
                const unsigned char* src = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
                for (int col = 0; col < glyph.width; ++col) {
                    const std::uint8_t a = src[col];
                    std::uint8_t* dst = px + (static_cast<std::size_t>(glyph.y + row) * PAGE_SIZE +
                                              static_cast<std::size_t>(glyph.x + col)) *
                                                 4u;
                    dst[0] = dst[1] = dst[2] = dst[3] = a; // white, premultiplied
                }
            }
            page->MarkChanged();
        } else {
            glyph.width = glyph.height = 0;
        }
    }
    return &(glyphs_[key] = glyph);
}

} // namespace engine
