/*
 * Opens a font face with FreeType and turns characters into cached glyphs on sprite sheets. Load
 * reads the file and FromBytes opens a face on its bytes; after that GetGlyph, Advance and
 * GetMetrics answer from maps and use the face only on a miss. They share that one face and its
 * current pixel size, noted in currentSize_, so the size must be right before a glyph is loaded.
 * GetGlyph also asks Pack for room on the newest page.
 */
#include "engine/ui/Font.h"

#include "engine/core/Log.h"
#include "engine/platform/Assets.h"
#include "engine/platform/Files.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

namespace engine {
namespace {

// A failed start is kept as null in the static, so it is logged once and not tried again.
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
// Far above any font the game ships (DejaVu Sans is 0.7 MB), far below trouble.
constexpr std::size_t MAX_FONT_BYTES = std::size_t{64} << 20;

std::shared_ptr<Font> LoadShipped(const char* relative) {
    // Fonts travel with the game, beside its maps; a system folder is never searched.
    if (!Assets::Found()) {
        Log::Error("font: no ", relative, ": the game's data folder was not found");
        return nullptr;
    }
    return Font::Load(Assets::Path(relative));
}

} // namespace

std::shared_ptr<Font> Font::Load(const std::filesystem::path& path) {
    FileContents file = Files::Read(path, MAX_FONT_BYTES);
    if (!file.ok) {
        Log::Error("font: cannot read \"", path.string(), "\": ", file.error);
        return nullptr;
    }
    return FromBytes(std::move(file.bytes), path.string());
}

std::shared_ptr<Font> Font::FromBytes(std::string bytes, const std::string& label) {
    FT_Library lib = Library();
    if (!lib) return nullptr;
    std::shared_ptr<Font> font(new Font());
    font->bytes_ = std::move(bytes);
    font->path_ = label;
    // FreeType reads the face from the buffer for as long as it lives, so
    // the font keeps the bytes.
    FT_Face face = nullptr;
    // The pointer must come from bytes_ after the move, since moving a short string can change its
    // address.
    if (FT_New_Memory_Face(lib, reinterpret_cast<const FT_Byte*>(font->bytes_.data()),
                           static_cast<FT_Long>(font->bytes_.size()), 0, &face) != 0 ||
        !face) {
        Log::Error("font: cannot read \"", label, "\" as a font");
        return nullptr;
    }
    if (!FT_IS_SCALABLE(face)) {
        // The font does not own the face yet, so its destructor would not release it here.
        FT_Done_Face(face);
        Log::Error("font: \"", label, "\" is not a scalable font");
        return nullptr;
    }
    font->face_ = face;
    Log::Info("font: ", label);
    return font;
}

std::shared_ptr<Font> Font::Default() {
    static std::shared_ptr<Font> font = LoadShipped(REGULAR_FILE);
    return font;
}

std::shared_ptr<Font> Font::DefaultBold() {
    static std::shared_ptr<Font> font = [] {
        auto bold = LoadShipped(BOLD_FILE);
        return bold ? bold : Font::Default();
    }();
    return font;
}

// The body runs before bytes_ is destroyed, so the face is closed while its buffer still exists.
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
        // FreeType gives these in 1/64 pixel: an ascender of 1216 is 19 pixels. Its descender is
        // negative below the baseline, so -448 becomes 7.
        m.ascender = static_cast<float>(face->size->metrics.ascender) / 64.f;
        m.descender = -static_cast<float>(face->size->metrics.descender) / 64.f;
        m.lineHeight = static_cast<float>(face->size->metrics.height) / 64.f;
    }
    // Zeros are cached too when the size could not be set.
    metrics_[pixelSize] = m;
    return m;
}

float Font::Advance(char32_t code, int pixelSize) {
    pixelSize = ClampSize(pixelSize);
    // A clamped size is at most 256 and fits in the low 10 bits, so no two pairs share a key: 'A'
    // (65) at 32 pixels gives 65 * 1024 + 32 = 66592. GetGlyph builds the same key.
    const std::uint64_t key =
        (static_cast<std::uint64_t>(code) << 10) | static_cast<std::uint64_t>(pixelSize);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second.advance;
    if (auto it = advances_.find(key); it != advances_.end()) return it->second;
    FT_Face face = static_cast<FT_Face>(face_);
    FT_UInt index = FT_Get_Char_Index(face, code);
    // The same substitutes in the same order as in GetGlyph, so that measured text matches drawn
    // text.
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

// Fills the last page in shelves, left to right and then downwards; room left on earlier shelves
// is not used again. A 20 x 30 glyph takes a 22 x 32 cell, and x, y point one pixel inside it. A
// shelf is as high as its tallest cell.
bool Font::Pack(int w, int h, int& x, int& y, std::shared_ptr<SpriteSheet>& page) {
    // A side over 1022 pixels would not fit even on an empty page, so nothing is changed.
    if (w + 2 * PADDING > PAGE_SIZE || h + 2 * PADDING > PAGE_SIZE) return false;
    if (pages_.empty()) {
        pages_.push_back(std::make_shared<SpriteSheet>(PAGE_SIZE, PAGE_SIZE));
        pages_.back()->mipmaps = false;
        shelfX_ = shelfY_ = shelfHeight_ = 0;
    }
    // Comes before the page check, because moving down a shelf may run past the bottom of the
    // page.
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
    // The two substitutes are excluded, so the recursion goes one level deep; a font without '?'
    // as well renders its glyph 0.
    if (index == 0 && code != U'\uFFFD' && code != U'?') {
        // Shown as the replacement character, so a missing glyph is visible but harmless.
        const Glyph* replacement = GetGlyph(FT_Get_Char_Index(face, 0xFFFD) ? U'\uFFFD' : U'?', pixelSize);
        if (!replacement) return nullptr;
        // Stored under the missing code's own key, so the next lookup is direct; the copy shares
        // the same sheet pixels.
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
    // A space has no bitmap: it skips packing and is cached with its advance and a null sheet.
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
            // Too big for a page: nothing is drawn, but the advance is kept so the text after it
            // stays in place.
            glyph.width = glyph.height = 0;
        }
    }
    // unordered_map does not move its elements when it grows, so pointers handed out earlier stay
    // valid.
    return &(glyphs_[key] = glyph);
}

} // namespace engine
