#pragma once
// Another program started by a test, as a script would start it but without a shell: the game
// executable, or a tool such as cmake or dpkg-deb. It takes an argument list (nothing to quote),
// the test's environment with a few variables set or removed, and a working folder; it gives back
// what the program printed, its exit code or the signal that ended it. A program still running
// after its timeout is killed and the test fails saying so, instead of the suite hanging.

#include <gtest/gtest.h>

#include <poll.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace vyr::test {

// Variables set for a child (a value) or removed (nullopt), over the test's own environment.
using ChildEnv = std::vector<std::pair<std::string, std::optional<std::string>>>;

struct ChildProcess {
    // The program (a path, or a name looked up on PATH) and its arguments.
    std::vector<std::string> args{};
    // Where it starts; empty: the test's own working folder.
    std::filesystem::path workDir{};
    ChildEnv env{};
    // Standard error into `out`, interleaved as it was printed.
    bool mergeOutput = false;
    // Far beyond any run's length on a loaded machine: only a hung program reaches it.
    std::chrono::seconds timeout{300};
};

struct ChildExit {
    int code = -1;   // the exit code, or -1 when it did not exit
    int signal = 0;  // the signal that ended it, or 0
    std::string out; // standard output (and standard error, merged)
    std::string err; // standard error, unless merged
};

namespace detail {

inline std::string commandLine(const std::vector<std::string>& args) {
    std::string line;
    for (const std::string& a : args)
        line += (line.empty() ? "" : " ") + a;
    return line;
}

inline std::string readAll(int fd) {
    std::string text;
    char buffer[4096];
    lseek(fd, 0, SEEK_SET);
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, size_t(n));
    return text;
}

// The test's environment with the child's `env` applied, as "NAME=value" entries.
inline std::vector<std::string> environment(const ChildProcess& child) {
    std::vector<std::string> entries;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        if (std::none_of(child.env.begin(), child.env.end(),
                         [&](const auto& change) { return change.first == name; }))
            entries.push_back(entry);
    }
    for (const auto& [name, value] : child.env)
        if (value)
            entries.push_back(name + "=" + *value);
    return entries;
}

inline std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (std::string& s : strings)
        out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

// Waits for `pid`, killing it once `timeout` has passed; the wait status.
inline int waitFor(pid_t pid, const ChildProcess& child) {
    // Through syscall: this glibc's <sys/pidfd.h> does not declare pidfd_open for C++.
    const int handle = int(syscall(SYS_pidfd_open, pid, 0));
    if (handle >= 0) {
        pollfd ended{.fd = handle, .events = POLLIN, .revents = 0};
        const auto deadline = std::chrono::steady_clock::now() + child.timeout;
        int ready = 0;
        do {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            ready = poll(&ended, 1, int(std::max<long long>(left.count(), 0)));
        } while (ready < 0 && errno == EINTR);
        if (ready == 0) {
            kill(pid, SIGKILL);
            ADD_FAILURE() << "still running after " << child.timeout.count()
                          << " s, so it was killed: " << commandLine(child.args);
        }
        close(handle);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

} // namespace detail

// Runs `child` to its end. A program that cannot be started fails the test.
inline ChildExit runChild(const ChildProcess& child) {
    ChildExit result;
    // Unnamed files in memory hold the output: nothing to drain while the program runs, and
    // nothing left behind.
    const int out = memfd_create("out", MFD_CLOEXEC);
    const int err = child.mergeOutput ? out : memfd_create("err", MFD_CLOEXEC);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err, STDERR_FILENO);
    if (!child.workDir.empty())
        posix_spawn_file_actions_addchdir_np(&actions, child.workDir.c_str());
    std::vector<std::string> args = child.args;
    std::vector<std::string> env = detail::environment(child);
    const std::vector<char*> argv = detail::pointers(args);
    const std::vector<char*> envp = detail::pointers(env);
    pid_t pid = -1;
    const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed) {
        ADD_FAILURE() << "cannot start " << detail::commandLine(child.args) << ": "
                      << std::strerror(failed);
    } else {
        const int status = detail::waitFor(pid, child);
        if (WIFEXITED(status))
            result.code = WEXITSTATUS(status);
        if (WIFSIGNALED(status))
            result.signal = WTERMSIG(status);
    }
    result.out = detail::readAll(out);
    if (!child.mergeOutput) {
        result.err = detail::readAll(err);
        close(err);
    }
    close(out);
    return result;
}

} // namespace vyr::test
