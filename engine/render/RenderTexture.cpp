/*
 * Wraps a colour texture and a depth-stencil buffer in a framebuffer that a camera can draw into.
 * The framebuffer is made on the first BindTarget and again after the graphics context changes,
 * which ContextGeneration reveals.
 */
#include "engine/render/RenderTexture.h"

#include "engine/core/Log.h"
#include "engine/render/GraphicsDevice.h"

#include <GLES3/gl3.h>

namespace engine {

RenderTexture::RenderTexture(int width, int height)
    : width_(width > 0 ? width : 1), height_(height > 0 ? height : 1),
      color_(Texture::CreateTarget(width_, height_)) {
    if (width <= 0 || height <= 0)
        Log::Error("render texture size ", width, "x", height, " is not valid; made 1x1");
}

RenderTexture::~RenderTexture() {
    // Names from an earlier context died with it; deleting them now could hit unrelated objects
    // that reuse the same numbers.
    if (fbo_ && generation_ == GraphicsDevice::ContextGeneration()) {
        glDeleteFramebuffers(1, &fbo_);
        glDeleteRenderbuffers(1, &depth_);
    }
}

bool RenderTexture::BindTarget() {
    if (!GraphicsDevice::Current()) return false;
    // Old names are overwritten here, not deleted, when the context has changed.
    if (!fbo_ || generation_ != GraphicsDevice::ContextGeneration()) {
        const unsigned colorId = color_->GlId();
        glGenFramebuffers(1, &fbo_);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width_, height_);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorId, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
        generation_ = GraphicsDevice::ContextGeneration();
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            Log::Error("render texture ", width_, "x", height_, " is incomplete");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, width_, height_);
    return true;
}

Image RenderTexture::ReadPixels() {
    Image image(width_, height_);
    // With no context the caller gets the image as it was constructed, at the right size.
    if (!BindTarget()) return image;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.Bytes().data());
    // GL returns the bottom row first, while Image users expect the top row first.
    image.FlipVertically();
    return image;
}

} // namespace engine
