#pragma once
// A writing child killed at a random moment. The child reports each number
// it has finished through a pipe; the test kills it a little after its
// first report and learns the last number it finished, so it knows what
// the reopened store must hold.

#include <chrono>
#include <cstdint>
#include <functional>

namespace testkit {

struct KilledWriter {
    bool reported = false;  // at least one report came before the kill
    std::int32_t last = -1; // the last number reported
    int status = 0;         // as waitpid gave it
};

// Runs `write` in a forked child, handing it the pipe to report through;
// `write` is not to return. After the first report, waits `delay`, kills
// the child with SIGKILL and reaps it. With `whileStopped`, the child is
// first stopped where it stands (SIGSTOP) and `whileStopped` runs before
// the kill: what it reads of the child's files is what the kill leaves.
KilledWriter RunAndKill(const std::function<void(int reportFd)>& write, std::chrono::microseconds delay,
                        const std::function<void()>& whileStopped = {});

// The child's side: false when the test has gone.
bool Report(int reportFd, std::int32_t n);

} // namespace testkit
