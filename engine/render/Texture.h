#pragma once
// A picture on the GPU, made from an Image (generated or read from a PNG).
//
// The pixels stay in memory and are uploaded when the texture is first
// bound with a context current, so textures can be made before any device
// exists (or with none, headless), and come back by themselves when a new
// context is made. Texture coordinates: u to the right, v up; (0, 0) is the
// bottom-left corner of the picture.

#include "engine/render/Image.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

enum class eFilterMode { Point, Bilinear, Trilinear };
enum class eWrapMode { Repeat, Clamp, Mirror };

class Texture {
public:
    // Prefer the factories; the constructor is public for make_shared.
    Texture(Image image, bool mipmaps);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    static std::shared_ptr<Texture> FromImage(Image image, bool mipmaps = true);
    // Null, with a logged error, when the file cannot be read.
    static std::shared_ptr<Texture> FromPngFile(const std::string& path, bool mipmaps = true);
    // Colour storage of this size with no pixels in memory: a render target.
    static std::shared_ptr<Texture> CreateTarget(int width, int height);
    // One shared white pixel: what a material samples when it has no texture.
    static const std::shared_ptr<Texture>& White();

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool IsTarget() const { return target_; }
    bool HasMipmaps() const { return mipmaps_; }
    std::string name;

    eFilterMode FilterMode() const { return filter_; }
    void SetFilterMode(eFilterMode mode);
    eWrapMode WrapMode() const { return wrap_; }
    void SetWrapMode(eWrapMode mode);

    const Image& GetImage() const { return image_; }
    // New pixels (and size); uploaded again on the next bind.
    void SetImage(Image image);

    // GL name of the texture, uploading first when needed; 0 with no context.
    unsigned GlId();
    // Binds to a texture unit; false with no context.
    bool Bind(int unit);

    // Uploads textures made since that nobody has bound yet, until about
    // `budgetMs` is spent (one at least, when any waits). The renderer calls
    // it every frame, so that what a scene built over several frames paints
    // reaches the GPU under its loading screen, not all in the first frame
    // that shows it. Returns how many it uploaded.
    static int UploadPending(double budgetMs);

private:
    void Upload();
    void ApplyParameters();

    Image image_;
    int width_ = 0;
    int height_ = 0;
    bool mipmaps_ = true;
    bool target_ = false;
    eFilterMode filter_ = eFilterMode::Trilinear;
    eWrapMode wrap_ = eWrapMode::Repeat;
    unsigned id_ = 0;
    std::uint64_t generation_ = 0;
    bool pixelsDirty_ = true;
    bool parametersDirty_ = true;
    // The quality's trilinear switch as the filter was last applied.
    bool appliedTrilinear_ = true;
};

} // namespace engine
