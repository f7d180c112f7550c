/*
 * On Android, points the data directory at the app's private folder and sends log lines to SDL's
 * log; elsewhere Start does nothing.
 */
#include "engine/platform/Platform.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"

#include <SDL.h>

namespace engine {

void Platform::Start() {
#ifdef __ANDROID__
    if (char* pref = SDL_GetPrefPath("lintas", "lintas")) {
        Paths::SetPlatformDataDir(pref);
        SDL_free(pref);
    }
    Log::SetConsoleEnabled(false);
    Log::AddSink([](eLogLevel level, std::string_view line) {
        const SDL_LogPriority priority = level == eLogLevel::Error     ? SDL_LOG_PRIORITY_ERROR
                                         : level == eLogLevel::Warning ? SDL_LOG_PRIORITY_WARN
                                                                       : SDL_LOG_PRIORITY_INFO;
        // A string_view need not end in a zero, so its length is passed; the fixed format keeps
        // percent signs in the line literal.
        SDL_LogMessage(SDL_LOG_CATEGORY_APPLICATION, priority, "%.*s", static_cast<int>(line.size()),
                       line.data());
    });
#endif
}

} // namespace engine
