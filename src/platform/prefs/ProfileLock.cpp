#include "platform/prefs/ProfileLock.h"

#include "platform/prefs/SqliteFile.h"

#include <fmt/core.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace vyr {
namespace {

// The holder's process id as it wrote it, or empty.
std::string holderOf(int fd) {
    char text[32] = {};
    const ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
    if (got <= 0)
        return {};
    std::string pid(text, size_t(got));
    return pid.find_first_not_of("0123456789") == std::string::npos ? pid : std::string();
}

} // namespace

std::filesystem::path ProfileLock::lockFileOf(const std::filesystem::path& profile) {
    // Beside the real file, so two names of one profile (a link, "./profile.db") share a lock.
    std::error_code ec;
    const std::filesystem::path real = std::filesystem::weakly_canonical(profile, ec);
    return (ec ? profile : real).string() + ".lock";
}

ProfileLock::ProfileLock(const std::filesystem::path& profile) {
    const std::string file = lockFileOf(profile).string();
    // Read-only is enough to lock: a lock file left by another user still serves.
    bool writable = true;
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    const int refused = errno;
    if (fd_ < 0 && (refused == EACCES || refused == EROFS)) {
        writable = false;
        fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    }
    // The first refusal says why: a missing lock file in a folder we may not write is the
    // folder's fault.
    if (fd_ < 0)
        throw std::runtime_error(fmt::format("cannot lock the profile {}: cannot make {}: {}",
                                             profile.string(), file,
                                             sqlite::describeSystemError(refused, file)));
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        const std::string holder = holderOf(fd_);
        ::close(fd_);
        fd_ = -1;
        if (error == EWOULDBLOCK)
            throw std::runtime_error(fmt::format(
                "the profile {} is in use by another running game{}; close that one first",
                profile.string(), holder.empty() ? "" : fmt::format(" (process {})", holder)));
        throw std::runtime_error(fmt::format("cannot lock the profile {}: {}", profile.string(),
                                             sqlite::describeSystemError(error, file)));
    }
    // A lock file we cannot write only costs the second game's message the process id.
    const std::string pid = std::to_string(::getpid());
    if (writable && ::ftruncate(fd_, 0) == 0)
        (void)!::pwrite(fd_, pid.data(), pid.size(), 0);
}

ProfileLock::~ProfileLock() {
    if (fd_ >= 0)
        ::close(fd_);
}

} // namespace vyr
