/*
 * Keeps a picture in memory and mirrors it into a GL texture on demand. The setters change fields
 * and raise dirty flags without calling GL; GlId, reached through Bind or UploadPending, creates
 * the GL object when the current context has none, then uploads pixels and applies parameters as
 * the flags ask. Textures made by FromImage also join a shared list, guarded by a mutex, that
 * UploadPending drains within a time budget.
 */
#include "engine/render/Texture.h"

#include "engine/core/Log.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/MipLevels.h"
#include "engine/render/QualitySettings.h"

#include <GLES3/gl3.h>

#include <chrono>
#include <deque>
#include <mutex>

namespace engine {

namespace {

// Made and not yet bound, oldest first. Pictures may be painted off the
// main thread; the list is short and touched rarely.
std::mutex pendingMutex;
// Weak references, so that waiting here does not keep a dropped texture alive.
std::deque<std::weak_ptr<Texture>> pending;

} // namespace

Texture::Texture(Image image, bool mipmaps)
    : image_(std::move(image)), width_(image_.Width()), height_(image_.Height()), mipmaps_(mipmaps) {
    // Without mip levels there is nothing for trilinear to blend between.
    if (!mipmaps_) filter_ = eFilterMode::Bilinear;
}

Texture::~Texture() {
    // A GL name belongs to the context that made it; in a newer context the same number may name
    // another texture, so it is not deleted there.
    if (id_ && generation_ == GraphicsDevice::ContextGeneration()) glDeleteTextures(1, &id_);
}

std::shared_ptr<Texture> Texture::FromImage(Image image, bool mipmaps) {
    if (image.Empty()) {
        Log::Error("a texture needs pixels; using a 1x1 white picture instead");
        image = Image(1, 1, {255, 255, 255, 255});
    }
    auto texture = std::make_shared<Texture>(std::move(image), mipmaps);
    const std::lock_guard lock(pendingMutex);
    // Without a device (headless) nothing drains the list: keep it short.
    if (pending.size() >= 256)
        std::erase_if(pending, [](const std::weak_ptr<Texture>& t) { return t.expired(); });
    pending.push_back(texture);
    return texture;
}

int Texture::UploadPending(double budgetMs) {
    if (!GraphicsDevice::Current()) return 0;
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    int uploaded = 0;
    for (;;) {
        // The strong reference keeps the texture alive through its upload. The lock covers only
        // the search for it, so other threads can add textures while GL works.
        std::shared_ptr<Texture> next;
        {
            const std::lock_guard lock(pendingMutex);
            while (!next && !pending.empty()) {
                next = pending.front().lock();
                pending.pop_front();
            }
        }
        if (!next) return uploaded;
        // A texture bound since it was queued is up to date already; it leaves the list and is not
        // counted.
        const bool waiting =
            next->id_ == 0 || next->pixelsDirty_ || next->generation_ != GraphicsDevice::ContextGeneration();
        if (!waiting) continue;
        next->GlId();
        ++uploaded;
        // Checked after an upload, so even a budget of 0 gets one texture through per call.
        if (std::chrono::duration<double, std::milli>(Clock::now() - start).count() >= budgetMs)
            return uploaded;
    }
}

std::shared_ptr<Texture> Texture::FromPngFile(const std::string& path, bool mipmaps) {
    auto image = Image::LoadPng(path);
    if (!image) return nullptr;
    auto texture = FromImage(std::move(*image), mipmaps);
    texture->name = path;
    return texture;
}

std::shared_ptr<Texture> Texture::CreateTarget(int width, int height) {
    // Made without FromImage, which would swap the empty image for a white pixel and queue it. The
    // GL storage comes with the first GlId.
    auto texture = std::make_shared<Texture>(Image(), false);
    texture->width_ = width > 0 ? width : 1;
    texture->height_ = height > 0 ? height : 1;
    texture->target_ = true;
    texture->wrap_ = eWrapMode::Clamp;
    return texture;
}

const std::shared_ptr<Texture>& Texture::White() {
    static const std::shared_ptr<Texture> white = [] {
        auto t = FromImage(Image(1, 1, {255, 255, 255, 255}), false);
        t->name = "white";
        return t;
    }();
    return white;
}

void Texture::SetFilterMode(eFilterMode mode) {
    filter_ = mode;
    parametersDirty_ = true;
}

void Texture::SetWrapMode(eWrapMode mode) {
    wrap_ = mode;
    parametersDirty_ = true;
}

void Texture::SetImage(Image image) {
    if (target_) {
        Log::Error("texture ", name, " is a render target; its pixels come from a camera");
        return;
    }
    if (image.Empty()) {
        Log::Error("texture ", name, " was given an empty picture; kept the old one");
        return;
    }
    image_ = std::move(image);
    width_ = image_.Width();
    height_ = image_.Height();
    pixelsDirty_ = true;
}

unsigned Texture::GlId() {
    if (!GraphicsDevice::Current()) return 0;
    // A name from an older context is forgotten, not deleted. The new object has neither pixels
    // nor parameters, so both flags go up.
    if (id_ == 0 || generation_ != GraphicsDevice::ContextGeneration()) {
        id_ = 0;
        glGenTextures(1, &id_);
        generation_ = GraphicsDevice::ContextGeneration();
        pixelsDirty_ = true;
        parametersDirty_ = true;
    }
    if (pixelsDirty_) Upload();
    // The quality switch can change without any setter being called, so a trilinear texture
    // compares it with the value it last applied.
    if (parametersDirty_ ||
        (filter_ == eFilterMode::Trilinear && appliedTrilinear_ != QualitySettings::trilinear))
        ApplyParameters();
    return id_;
}

bool Texture::Bind(int unit) {
    const unsigned id = GlId();
    if (!id) return false;
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, id);
    return true;
}

void Texture::Upload() {
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (target_) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    } else {
        // GL's first row is v = 0, the bottom of the picture.
        Image flipped = image_;
        // Flips a copy: image_ keeps its row order, and a later upload starts from the same
        // pixels.
        flipped.FlipVertically();
        MipLevels::Upload(flipped.Bytes().data(), width_, height_, mipmaps_);
    }
    pixelsDirty_ = false;
    parametersDirty_ = true;
}

void Texture::ApplyParameters() {
    glBindTexture(GL_TEXTURE_2D, id_);
    GLint minFilter = GL_LINEAR, magFilter = GL_LINEAR;
    switch (filter_) {
    case eFilterMode::Point:
        minFilter = magFilter = GL_NEAREST;
        break;
    case eFilterMode::Bilinear:
        minFilter = mipmaps_ ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR;
        break;
    case eFilterMode::Trilinear:
        // Recorded even without mipmaps, or GlId would see a difference on each call and apply the
        // parameters again.
        appliedTrilinear_ = QualitySettings::trilinear;
        if (mipmaps_) minFilter = appliedTrilinear_ ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
        break;
    }
    // A mipmap filter needs the mip levels to exist, since GL treats the texture as incomplete
    // otherwise; without them Point stays at GL_NEAREST.
    if (filter_ == eFilterMode::Point && mipmaps_) minFilter = GL_NEAREST_MIPMAP_NEAREST;
    GLint wrap = GL_REPEAT;
    if (wrap_ == eWrapMode::Clamp) wrap = GL_CLAMP_TO_EDGE;
    if (wrap_ == eWrapMode::Mirror) wrap = GL_MIRRORED_REPEAT;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    parametersDirty_ = false;
}

} // namespace engine
