#pragma once
// A writing child reports each number it has finished through a pipe, so
// that the test knows what it had done when it was killed.

#include <cerrno>
#include <cstdint>
#include <unistd.h>

namespace childreports {

// Blocks until the child reports a number; false when it died first.
inline bool Read(int fd, std::int32_t& n) {
    for (;;) {
        const ssize_t got = read(fd, &n, sizeof n);
        if (got == sizeof n) return true;
        if (got < 0 && errno == EINTR) continue;
        return false;
    }
}

} // namespace childreports
