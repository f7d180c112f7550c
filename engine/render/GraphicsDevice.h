#pragma once
// Owns the OpenGL ES 3.0 context and the frame the scene is drawn into.
//
// Every frame is drawn into the device's own framebuffer (multisampled when
// asked) and resolved on Present(): into a window's back buffer, or kept for
// ReadPixels() offscreen. So a screenshot reads the same pixels in a window
// as offscreen, and the game never draws into a surface it cannot read.
//
// Offscreen needs no display at all: EGL on Mesa's surfaceless platform.
// Windowed uses an SDL2 window (resizable, vsync). Both factories return
// null and leave the reason in LastError() (also logged) when they fail.

#include "engine/render/Image.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class GraphicsDevice {
public:
    // Multisampling costs about three times the frame on a software
    // renderer: ask for it where pictures matter more than speed.
    static constexpr int DEFAULT_SAMPLES = 0;

    static std::unique_ptr<GraphicsDevice> CreateOffscreen(int width, int height,
                                                           int samples = DEFAULT_SAMPLES);
    static std::unique_ptr<GraphicsDevice> CreateWindowed(const std::string& title, int width, int height,
                                                          int samples = DEFAULT_SAMPLES);
    // Why the last factory call failed ("" after a success).
    static const std::string& LastError();
    // The device whose context is current, or null (headless).
    static GraphicsDevice* Current();
    // Changes whenever a context is made or destroyed; GPU copies made under
    // another generation are stale and are made again.
    static std::uint64_t ContextGeneration();

    ~GraphicsDevice();
    GraphicsDevice(const GraphicsDevice&) = delete;
    GraphicsDevice& operator=(const GraphicsDevice&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool IsOffscreen() const { return offscreen_; }
    int Samples() const { return samples_; }
    // "llvmpipe (LLVM 15.0.6, 256 bits)" and the like.
    const std::string& RendererName() const { return rendererName_; }

    // Binds the framebuffer a frame is drawn into, with a full viewport.
    void BindFrameTarget();
    unsigned FrameTargetId() const { return sceneFbo_; }
    // Ends the frame: resolves it and, in a window, shows it (waiting for vsync).
    void Present();
    // Waits until the GPU (or the software renderer's threads) has done
    // everything asked of it so far: for timing whole frames.
    void Finish();
    // The frame drawn so far (or last presented), RGBA, top row first.
    Image ReadPixels();

    // A window's drawable size may change: call after the window was resized.
    void SyncWindowSize();
    // Offscreen: a new frame size (the window's size follows the window).
    void Resize(int width, int height);
    // The SDL_Window* of a windowed device, else null.
    void* NativeWindow() const { return window_; }

private:
    GraphicsDevice() = default;
    bool InitFrameTargets();
    void FreeFrameTargets();
    void Resolve();

    int width_ = 0;
    int height_ = 0;
    int samples_ = 0;
    bool offscreen_ = true;
    std::string rendererName_;
    // EGL handles (offscreen) or SDL ones (windowed), kept opaque here.
    void* eglDisplay_ = nullptr;
    void* eglContext_ = nullptr;
    void* window_ = nullptr;
    void* sdlContext_ = nullptr;
    unsigned sceneFbo_ = 0;
    unsigned sceneColor_ = 0;
    unsigned sceneDepth_ = 0;
    unsigned resolveFbo_ = 0;
    unsigned resolveColor_ = 0;
};

} // namespace engine
