#include "engine/platform/Files.h"

#include <SDL.h>

#include <string>
#include <system_error>

namespace engine {
namespace {

FileContents Failure(std::string error) {
    FileContents result;
    result.error = std::move(error);
    return result;
}

FileContents TooLarge(std::size_t maxBytes) {
    FileContents result = Failure("larger than " + std::to_string(maxBytes) + " bytes");
    result.tooLarge = true;
    return result;
}

std::string SdlError(const char* fallback) {
    const char* error = SDL_GetError();
    return error && *error ? std::string(error) : std::string(fallback);
}

} // namespace

FileContents Files::Read(const std::filesystem::path& path, std::size_t maxBytes) {
    // A folder opens like a file on Linux and reports an endless size.
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) return Failure("is a folder, not a file");
    SDL_ClearError();
    SDL_RWops* stream = SDL_RWFromFile(path.string().c_str(), "rb");
    if (!stream) return Failure(SdlError("cannot be opened"));
    // The size is only a hint (an APK's compressed asset may not know it);
    // the reading below is what counts.
    const Sint64 size = SDL_RWsize(stream);
    if (size > 0 && static_cast<std::uint64_t>(size) > maxBytes) {
        SDL_RWclose(stream);
        return TooLarge(maxBytes);
    }
    FileContents result;
    if (size > 0) result.bytes.reserve(static_cast<std::size_t>(size));
    char chunk[16384];
    for (;;) {
        SDL_ClearError();
        const std::size_t got = SDL_RWread(stream, chunk, 1, sizeof chunk);
        if (got == 0) {
            // SDL says nothing more on a plain end of file; a directory or
            // a failing disk leaves an error.
            const char* error = SDL_GetError();
            if (error && *error) {
                SDL_RWclose(stream);
                return Failure(std::string("cannot be read: ") + error);
            }
            break;
        }
        if (result.bytes.size() + got > maxBytes) {
            SDL_RWclose(stream);
            return TooLarge(maxBytes);
        }
        result.bytes.append(chunk, got);
    }
    SDL_RWclose(stream);
    result.ok = true;
    return result;
}

bool Files::Readable(const std::filesystem::path& path) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) return false;
    SDL_RWops* stream = SDL_RWFromFile(path.string().c_str(), "rb");
    if (!stream) return false;
    SDL_RWclose(stream);
    return true;
}

} // namespace engine
