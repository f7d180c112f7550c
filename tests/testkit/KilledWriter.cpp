/*
 * Runs a writer in a forked child and kills it a little after its first report. Report sends each
 * number through the pipe as four raw bytes, which is below PIPE_BUF, so the kill cannot split
 * one. Read takes them in the parent until the pipe ends.
 */
#include "tests/testkit/KilledWriter.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace testkit {
namespace {

// Blocks until the child reports a number; false when it died first.
bool Read(int fd, std::int32_t& n) {
    for (;;) {
        const ssize_t got = read(fd, &n, sizeof n);
        if (got == sizeof n) return true;
        if (got < 0 && errno == EINTR) continue;
        return false;
    }
}

} // namespace

KilledWriter RunAndKill(const std::function<void(int reportFd)>& write, std::chrono::microseconds delay,
                        const std::function<void()>& whileStopped) {
    KilledWriter run;
    int fds[2];
    if (pipe(fds) != 0) {
        ADD_FAILURE() << "no pipe for the writer";
        return run;
    }
    const pid_t child = fork();
    if (child < 0) {
        ADD_FAILURE() << "no writer could be started";
        close(fds[0]);
        close(fds[1]);
        return run;
    }
    if (child == 0) {
        close(fds[0]);
        write(fds[1]);
        _exit(3);
    }
    // While the parent still held this end, Read would never see the end of the pipe after the
    // child's death and the draining loop would hang.
    close(fds[1]);
    run.reported = Read(fds[0], run.last);
    if (run.reported) usleep(static_cast<useconds_t>(delay.count()));
    bool ended = false; // by itself, before the kill
    if (whileStopped) {
        kill(child, SIGSTOP);
        int stopped = 0;
        if (waitpid(child, &stopped, WUNTRACED) == child) {
            ended = !WIFSTOPPED(stopped);
            if (ended)
                run.status = stopped;
            else
                whileStopped();
        }
    }
    // A child that ended by itself was already reaped, so its pid must not be signalled or waited
    // for again.
    if (!ended) {
        kill(child, SIGKILL);
        waitpid(child, &run.status, 0);
    }
    // Reports sent during the delay are still in the pipe: if 0, 1 and 2 were sent and only 0 read
    // so far, last ends as 2.
    for (std::int32_t n; Read(fds[0], n);)
        run.last = n;
    close(fds[0]);
    return run;
}

bool Report(int reportFd, std::int32_t n) {
    return ::write(reportFd, &n, sizeof n) == sizeof n;
}

} // namespace testkit
