#include "engine/audio/QuietDeviceOpen.h"

#include "engine/core/Log.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

// ALSA's error handler and the call that installs it (null restores ALSA's
// own, which prints to standard error).
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt,
                                  ...);
using AlsaSetErrorHandler = int (*)(AlsaErrorHandler);

__attribute__((format(printf, 5, 6))) void AlsaToLog(const char* /*file*/, int /*line*/, const char* function,
                                                     int /*err*/, const char* fmt, ...) {
    char text[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    Log::Info("audio: ALSA ", function ? function : "?", ": ", text);
}

} // namespace

QuietDeviceOpen::QuietDeviceOpen() {
    // OpenAL reads its log level once, when it first starts; a level the
    // player set is left alone.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    // The same library OpenAL loads for its ALSA backend: the handler set
    // here is the one ALSA uses while OpenAL probes the card.
    alsa_ = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!alsa_) return;
    setHandler_ = dlsym(alsa_, "snd_lib_error_set_handler");
    if (setHandler_) reinterpret_cast<AlsaSetErrorHandler>(setHandler_)(&AlsaToLog);
}

QuietDeviceOpen::~QuietDeviceOpen() {
    // Later errors, while a real card plays, are worth seeing where ALSA
    // puts them.
    if (setHandler_) reinterpret_cast<AlsaSetErrorHandler>(setHandler_)(nullptr);
    if (alsa_) dlclose(alsa_);
}

} // namespace engine
