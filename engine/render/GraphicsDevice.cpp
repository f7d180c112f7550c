/*
 * Makes an OpenGL ES 3 context, on a surfaceless EGL display or in an SDL window, and the two
 * framebuffers a frame passes through. Drawing goes into the scene framebuffer; Resolve() copies
 * its colour into a single-sampled one, from which Present() fills a window and ReadPixels() an
 * Image. The factories make the context current before they call ClampSamples() and
 * InitFrameTargets(), since both talk to GL. The last error, current device, context generation
 * and count of EGL devices are globals shared between devices.
 */
#include "engine/render/GraphicsDevice.h"

#include "engine/core/Log.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>
#include <SDL.h>

#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

std::string lastError;
GraphicsDevice* current = nullptr;
std::uint64_t generation = 1;
int liveEglDevices = 0;

void Fail(std::string reason) {
    lastError = std::move(reason);
    Log::Error("graphics: ", lastError);
}

const char* EglErrorName(EGLint code) {
    switch (code) {
    case EGL_SUCCESS:
        return "EGL_SUCCESS";
    case EGL_NOT_INITIALIZED:
        return "EGL_NOT_INITIALIZED";
    case EGL_BAD_ALLOC:
        return "EGL_BAD_ALLOC";
    case EGL_BAD_ATTRIBUTE:
        return "EGL_BAD_ATTRIBUTE";
    case EGL_BAD_CONFIG:
        return "EGL_BAD_CONFIG";
    case EGL_BAD_CONTEXT:
        return "EGL_BAD_CONTEXT";
    case EGL_BAD_DISPLAY:
        return "EGL_BAD_DISPLAY";
    case EGL_BAD_MATCH:
        return "EGL_BAD_MATCH";
    case EGL_BAD_PARAMETER:
        return "EGL_BAD_PARAMETER";
    default:
        return "EGL error";
    }
}

// A variable that is set but empty counts as missing.
bool HasEnv(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// Needs a current context, because the limit is asked of GL. One sample or fewer becomes 0, which
// means plain single-sampled storage; with a limit of 4, a wish for 8 becomes 4 and a wish for 2
// stays 2.
int ClampSamples(int wanted) {
    if (wanted <= 1) return 0;
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    return wanted > maxSamples ? maxSamples : wanted;
}

} // namespace

const std::string& GraphicsDevice::LastError() {
    return lastError;
}
GraphicsDevice* GraphicsDevice::Current() {
    return current;
}
std::uint64_t GraphicsDevice::ContextGeneration() {
    return generation;
}

// Early returns undo by hand what was made before them. Once the device object exists its
// destructor does that, so a failing InitFrameTargets() just drops the pointer.
std::unique_ptr<GraphicsDevice> GraphicsDevice::CreateOffscreen(int width, int height, int samples) {
    lastError.clear();
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        Fail("an offscreen frame of " + std::to_string(width) + "x" + std::to_string(height) +
             " is not possible");
        return nullptr;
    }
    EGLDisplay display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) {
        Fail("EGL has no surfaceless platform (Mesa's EGL is needed for offscreen rendering)");
        return nullptr;
    }
    if (!eglInitialize(display, nullptr, nullptr)) {
        Fail(std::string("EGL did not initialise: ") + EglErrorName(eglGetError()));
        return nullptr;
    }
    eglBindAPI(EGL_OPENGL_ES_API);
    // The surface type defaults to windows, which a surfaceless display has none of.
    const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE,
                                    EGL_PBUFFER_BIT, EGL_NONE};
    // A mask of 0 asks for no surface type, so this second try also accepts configurations without
    // pbuffers. The context is made current without a surface, so none is needed.
    const EGLint anyConfigAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE, 0,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configCount = 0;
    if (!eglChooseConfig(display, configAttribs, &config, 1, &configCount) || configCount == 0)
        eglChooseConfig(display, anyConfigAttribs, &config, 1, &configCount);
    if (configCount == 0) {
        Fail("EGL offers no configuration for OpenGL ES 3");
        // eglTerminate() would take the display from other offscreen devices too. This one is not
        // counted yet, so 0 means no other is alive.
        if (liveEglDevices == 0) eglTerminate(display);
        return nullptr;
    }
    const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttribs);
    if (context == EGL_NO_CONTEXT) {
        Fail(std::string("EGL could not make an OpenGL ES 3.0 context: ") + EglErrorName(eglGetError()));
        if (liveEglDevices == 0) eglTerminate(display);
        return nullptr;
    }
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        // The error has to be read before eglDestroyContext(), because EGL keeps just the code of
        // the latest call.
        Fail(std::string("EGL could not use a context without a surface: ") + EglErrorName(eglGetError()));
        eglDestroyContext(display, context);
        if (liveEglDevices == 0) eglTerminate(display);
        return nullptr;
    }
    std::unique_ptr<GraphicsDevice> device(new GraphicsDevice());
    device->offscreen_ = true;
    device->eglDisplay_ = display;
    device->eglContext_ = context;
    device->width_ = width;
    device->height_ = height;
    device->samples_ = ClampSamples(samples);
    ++liveEglDevices;
    // The new context shares no objects with an earlier one, so holders of GL names such as Mesh
    // must see another number.
    ++generation;
    current = device.get();
    if (!device->InitFrameTargets()) return nullptr;
    return device;
}

std::unique_ptr<GraphicsDevice> GraphicsDevice::CreateWindowed(const std::string& title, int width,
                                                               int height, int samples) {
    lastError.clear();
    // Checked before SDL is touched. SDL_VIDEODRIVER also passes, since it can name a driver that
    // needs neither of the others.
    if (!HasEnv("DISPLAY") && !HasEnv("WAYLAND_DISPLAY") && !HasEnv("SDL_VIDEODRIVER")) {
        Fail("no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)");
        return nullptr;
    }
    // EGL on X11 as well, so that the same GLES entry points serve both modes.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Fail(std::string("no window could be opened: ") + SDL_GetError());
        return nullptr;
    }
    // SDL reads these attributes when it makes the window and context, so they have to be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0); // the frame is drawn into our own framebuffer
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        Fail(std::string("no window could be opened: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        Fail(std::string("the window has no OpenGL ES 3.0 context: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_GL_MakeCurrent(window, context);
    if (SDL_GL_SetSwapInterval(1) != 0)
        Log::Warning("graphics: no vsync; frames are paced by the clock only");
    std::unique_ptr<GraphicsDevice> device(new GraphicsDevice());
    device->offscreen_ = false;
    device->window_ = window;
    device->sdlContext_ = context;
    int w = width, h = height;
    // Frames are sized in pixels, not window units: on a display scaled by 2, an 800x600 window
    // gives 1600x1200. The asked size stands in when SDL reports 0.
    SDL_GL_GetDrawableSize(window, &w, &h);
    device->width_ = w > 0 ? w : width;
    device->height_ = h > 0 ? h : height;
    device->samples_ = ClampSamples(samples);
    ++generation;
    current = device.get();
    if (!device->InitFrameTargets()) return nullptr;
    return device;
}

// The framebuffers go while their context still exists, then the context, then the window or the
// display.
GraphicsDevice::~GraphicsDevice() {
    FreeFrameTargets();
    if (offscreen_ && eglContext_) {
        EGLDisplay display = static_cast<EGLDisplay>(eglDisplay_);
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display, static_cast<EGLContext>(eglContext_));
        if (--liveEglDevices == 0) eglTerminate(display);
    }
    if (!offscreen_ && window_) {
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(sdlContext_));
        SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    // A device made later may have taken this place, and then the pointer is left alone.
    if (current == this) current = nullptr;
    // Names from the destroyed context must stop matching, or Mesh would delete or draw with them.
    ++generation;
}

// Builds both framebuffers from the present width_, height_ and samples_. On failure the names
// stay in the fields for FreeFrameTargets() to delete. On success the scene framebuffer is left
// bound and cleared to opaque black.
bool GraphicsDevice::InitFrameTargets() {
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    rendererName_ = renderer ? renderer : "unknown";
    glGenFramebuffers(1, &sceneFbo_);
    glGenRenderbuffers(1, &sceneColor_);
    glGenRenderbuffers(1, &sceneDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneColor_);
    // Colour and depth need the same sample count, or the framebuffer is incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width_, height_);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH24_STENCIL8, width_, height_);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sceneColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
    const GLenum sceneStatus = glCheckFramebufferStatus(GL_FRAMEBUFFER);

    // No depth here: the resolve copies colour alone, and glReadPixels() cannot read a
    // multisampled framebuffer.
    glGenFramebuffers(1, &resolveFbo_);
    glGenRenderbuffers(1, &resolveColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, resolveColor_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor_);
    const GLenum resolveStatus = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (sceneStatus != GL_FRAMEBUFFER_COMPLETE || resolveStatus != GL_FRAMEBUFFER_COMPLETE) {
        Fail("the frame buffer of " + std::to_string(width_) + "x" + std::to_string(height_) +
             " is incomplete");
        return false;
    }
    BindFrameTarget();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return true;
}

// The renderbuffers need no checks, because GL skips names that are 0. Zeroing the fields keeps a
// second call from deleting names GL has since reused.
void GraphicsDevice::FreeFrameTargets() {
    if (sceneFbo_) glDeleteFramebuffers(1, &sceneFbo_);
    if (resolveFbo_) glDeleteFramebuffers(1, &resolveFbo_);
    const GLuint buffers[] = {sceneColor_, sceneDepth_, resolveColor_};
    glDeleteRenderbuffers(3, buffers);
    sceneFbo_ = resolveFbo_ = sceneColor_ = sceneDepth_ = resolveColor_ = 0;
}

void GraphicsDevice::BindFrameTarget() {
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    glViewport(0, 0, width_, height_);
}

// Both rectangles must be equal, since ES 3.0 does not scale or shift a multisampled source. With
// samples_ at 0 this is a plain copy. It changes both bindings, so its callers end with
// BindFrameTarget().
void GraphicsDevice::Resolve() {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void GraphicsDevice::Present() {
    Resolve();
    if (!offscreen_) {
        // The window gets the single-sampled copy; a multisampled source would have to match the
        // back buffer's format.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
    } else {
        glFlush();
    }
    BindFrameTarget();
}

void GraphicsDevice::Finish() {
    glFinish();
}

Image GraphicsDevice::ReadPixels() {
    Resolve();
    Image image(width_, height_);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL writes the bottom row first and Image keeps the top row first, hence the flip. The
    // constructor has sized the buffer to four bytes a pixel: 64x32 takes 8192.
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.Bytes().data());
    image.FlipVertically();
    BindFrameTarget();
    return image;
}

void GraphicsDevice::SyncWindowSize() {
    if (offscreen_ || !window_) return;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &w, &h);
    // A size of 0, as a minimised window may report, keeps the old targets. So does an unchanged
    // size, and the picture drawn so far survives.
    if (w > 0 && h > 0 && (w != width_ || h != height_)) {
        FreeFrameTargets();
        width_ = w;
        height_ = h;
        InitFrameTargets();
    }
}

// In a window the arguments are window units, and SyncWindowSize() then asks for the pixels.
// Offscreen they are pixels, and a size of 0 or less is ignored. The context and its generation
// stay, so meshes keep their buffers.
void GraphicsDevice::Resize(int width, int height) {
    if (!offscreen_) {
        if (window_) SDL_SetWindowSize(static_cast<SDL_Window*>(window_), width, height);
        SyncWindowSize();
        return;
    }
    if (width <= 0 || height <= 0 || (width == width_ && height == height_)) return;
    FreeFrameTargets();
    width_ = width;
    height_ = height;
    InitFrameTargets();
}

} // namespace engine
