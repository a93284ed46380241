/*
 * Runs a program as a child process, feeds it input and collects what it writes. Four pipes link
 * the two sides: three for the standard streams and one that tells the parent whether exec worked.
 * After fork the parent waits on that status pipe, then one poll loop moves input and both outputs
 * together, so neither side blocks on a full pipe the other is not reading. The loop ends when
 * both outputs reach end of file, the deadline passes or poll fails; then the child is reaped and
 * its status turned into an exit code.
 */
#include "engine/system/command.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "engine/log.h"

namespace engine::system {

namespace {

// Setting -1 makes a second call harmless and tells the poll loop to leave this stream out.
void closeFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

// Writes to a pipe whose reader may be gone without dying of SIGPIPE: the signal is blocked for
// this thread during the write and a pending one is taken back.
ssize_t writeNoSignal(int fd, const char* data, std::size_t size) {
    sigset_t pipeSet, old;
    sigemptyset(&pipeSet);
    sigaddset(&pipeSet, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSet, &old);
    const ssize_t w = ::write(fd, data, size);
    // The calls below may change errno, and the caller tests it for EAGAIN.
    const int saved = errno;
    if (w < 0 && saved == EPIPE) {
        // A zero timeout takes the pending signal without waiting. Left pending, it would be
        // delivered as soon as the old mask is restored below.
        const timespec zero{0, 0};
        sigtimedwait(&pipeSet, nullptr, &zero);
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    errno = saved;
    return w;
}

}  // namespace

CommandResult runCommand(const std::vector<std::string>& argv, const files::Path& workingDirectory,
                         std::string_view input, int timeoutMs) {
    CommandResult result;
    if (argv.empty() || argv[0].empty()) {
        engine::print("System error: no command to run");
        return result;
    }
    // Everything the child needs is prepared before fork: after it only async-signal-safe calls.
    std::vector<char*> args;
    // execvp wants non-const pointers but does not write through them; they point into argv, which
    // outlives the call.
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const std::string dir = workingDirectory.string();

    // O_CLOEXEC closes the original descriptors at exec, while the copies dup2 makes on 0, 1 and 2
    // stay open. For the status pipe that closing is itself the message that exec worked.
    int in[2], out[2], err[2], status[2];
    if (::pipe2(in, O_CLOEXEC) != 0) return result;
    if (::pipe2(out, O_CLOEXEC) != 0) {
        ::close(in[0]), ::close(in[1]);
        return result;
    }
    if (::pipe2(err, O_CLOEXEC) != 0) {
        ::close(in[0]), ::close(in[1]), ::close(out[0]), ::close(out[1]);
        return result;
    }
    if (::pipe2(status, O_CLOEXEC) != 0) {
        ::close(in[0]), ::close(in[1]), ::close(out[0]), ::close(out[1]), ::close(err[0]), ::close(err[1]);
        return result;
    }

    // The child gets 0 here and either becomes the program or reports why not and exits; the
    // parent carries on below with the child's pid.
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(in[0], 0);
        ::dup2(out[1], 1);
        ::dup2(err[1], 2);
        // First the step that failed (1 for chdir, 2 for exec), then its errno.
        int failure[2] = {0, 0};
        if (!dir.empty() && ::chdir(dir.c_str()) != 0) {
            failure[0] = 1;
            failure[1] = errno;
        } else {
            ::execvp(args[0], args.data());
            failure[0] = 2;
            failure[1] = errno;
        }
        ssize_t ignored = ::write(status[1], failure, sizeof failure);
        (void)ignored;
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    ::close(status[1]);
    if (pid < 0) {
        ::close(in[1]), ::close(out[0]), ::close(err[0]), ::close(status[0]);
        engine::print("System error: cannot run " + argv[0]);
        return result;
    }

    int failure[2] = {0, 0};
    // Blocks until the child reports a failure or exec closes its end, which reads as 0 bytes. The
    // parent's own write end has to be closed by now, or that end of file would never come.
    const ssize_t got = ::read(status[0], failure, sizeof failure);
    ::close(status[0]);
    // A full pair means the program never ran. The child is exiting with 127 and is still waited
    // for, so no zombie stays behind.
    if (got == static_cast<ssize_t>(sizeof failure)) {
        ::close(in[1]), ::close(out[0]), ::close(err[0]);
        int ignored = 0;
        ::waitpid(pid, &ignored, 0);
        engine::print("System error: cannot run " + argv[0] +
                      (failure[0] == 1 ? " in " + dir : std::string()) + ": " + std::strerror(failure[1]));
        return result;
    }
    result.started = true;

    // Only the input pipe is non-blocking: poll can report room for less than the whole rest of
    // the input, and a blocking write would then stall the loop while the child waits for its
    // output to be read.
    int inFd = in[1], outFd = out[0], errFd = err[0];
    ::fcntl(inFd, F_SETFL, O_NONBLOCK);
    std::size_t written = 0;
    // With nothing to send, the child sees end of file on its first read.
    if (input.empty()) closeFd(inFd);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    char buf[4096];
    while (outFd >= 0 || errFd >= 0) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
                .count();
        // The remainder is cut to whole milliseconds, so less than 1 ms counts as over, and a
        // timeoutMs of 0 kills the child on the first pass.
        if (left <= 0) {
            result.timedOut = true;
            ::kill(pid, SIGKILL);
            break;
        }
        // Closed streams are left out, so a slot's index says nothing about its stream; the code
        // below compares descriptors instead.
        pollfd fds[3];
        int n = 0;
        if (outFd >= 0) fds[n++] = {outFd, POLLIN, 0};
        if (errFd >= 0) fds[n++] = {errFd, POLLIN, 0};
        if (inFd >= 0) fds[n++] = {inFd, POLLOUT, 0};
        if (::poll(fds, static_cast<nfds_t>(n), static_cast<int>(left)) < 0 && errno != EINTR) break;
        for (int i = 0; i < n; ++i) {
            // revents can also hold a hang-up or error that was not asked for; the read or write
            // below then meets the end or the error and closes the stream.
            if (!fds[i].revents) continue;
            if (fds[i].fd == inFd) {
                const ssize_t w = writeNoSignal(inFd, input.data() + written, input.size() - written);
                if (w > 0) written += static_cast<std::size_t>(w);
                // A failed write, such as EPIPE from a child that closed its input, counts as all
                // written: the rest is dropped but output is still collected.
                if (w < 0 && errno != EAGAIN) written = input.size();
                if (written >= input.size()) closeFd(inFd);
                continue;
            }
            // At most 4096 bytes per stream and pass; anything more makes the next poll return at
            // once.
            const ssize_t r = ::read(fds[i].fd, buf, sizeof buf);
            if (r > 0) {
                (fds[i].fd == outFd ? result.output : result.errorOutput)
                    .append(buf, static_cast<std::size_t>(r));
            } else if (r == 0 || errno != EAGAIN) {
                closeFd(fds[i].fd == outFd ? outFd : errFd);
            }
        }
    }
    // Input can still be open here if the child ended without reading it all.
    closeFd(inFd);
    closeFd(outFd);
    closeFd(errFd);
    int wstatus = 0;
    ::waitpid(pid, &wstatus, 0);
    // A child killed at the deadline gives 128 + 9 = 137, SIGKILL being 9.
    if (WIFEXITED(wstatus))
        result.exitCode = WEXITSTATUS(wstatus);
    else if (WIFSIGNALED(wstatus))
        result.exitCode = 128 + WTERMSIG(wstatus);
    return result;
}

}  // namespace engine::system
