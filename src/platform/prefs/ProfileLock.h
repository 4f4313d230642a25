#pragma once
// One game process per profile: two games on one file would each overwrite the other's gains. The
// lock is an flock on "<profile>.lock" beside the real file, held for the process's life; the
// kernel lets go when the process dies, so a killed game never blocks the next one. The lock file
// holds the holder's process id, for the message the second game prints.

#include <filesystem>

namespace vyr {

class ProfileLock {
public:
    // Takes the lock of `profile`, or throws std::runtime_error with one line saying why not
    // (another game holds it, or the lock file cannot be made).
    explicit ProfileLock(const std::filesystem::path& profile);
    ~ProfileLock();
    ProfileLock(const ProfileLock&) = delete;
    ProfileLock& operator=(const ProfileLock&) = delete;

    static std::filesystem::path lockFileOf(const std::filesystem::path& profile);

private:
    int fd_ = -1;
};

} // namespace vyr
