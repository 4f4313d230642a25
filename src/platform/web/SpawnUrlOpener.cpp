/*
 * Starts a program with the address as its argument and returns without waiting for it. Process
 * ids are kept so that ended children can be collected on later calls and do not linger as
 * zombies.
 */
#include "platform/web/SpawnUrlOpener.h"

#include "platform/engine/Log.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <string>

extern char** environ;

namespace vyr {

SpawnUrlOpener::SpawnUrlOpener(std::string program)
    : program_(std::move(program)) {}

SpawnUrlOpener::~SpawnUrlOpener() {
    // Does not block: programs still running are left to run.
    reapFinished();
}

bool SpawnUrlOpener::open(std::string_view address) {
    reapFinished();
    std::string program = program_;
    std::string argument(address);
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // No shell is involved, so the address stays one argument. The error comes back as the return
    // value, not in errno.
    const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        log::warn("Cannot open {}: starting {} failed: {}", address, program_, std::strerror(rc));
        return false;
    }
    children_.push_back(pid);
    log::info("Opening {} with {}", address, program_);
    return true;
}

void SpawnUrlOpener::reapFinished() {
    for (size_t i = 0; i < children_.size();) {
        const pid_t done = waitpid(children_[i], nullptr, WNOHANG);
        if (done == children_[i] || (done < 0 && errno == ECHILD)) {
            // The last id fills the gap, so `i` stays put to check it next.
            children_[i] = children_.back();
            children_.pop_back();
        } else {
            ++i;
        }
    }
}

void SpawnUrlOpener::waitForAll() {
    for (pid_t pid : children_) {
        // Retries when a signal interrupts the wait.
        while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    children_.clear();
}

} // namespace vyr
