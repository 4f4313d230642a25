#pragma once
// Opens an address with the desktop's opener program (xdg-open), started directly with the
// address as its one argument: no shell ever reads the address, so a link with quotes or ';'
// cannot run anything.

#include "platform/web/UrlOpener.h"

#include <sys/types.h>

#include <string>
#include <vector>

namespace vyr {

class SpawnUrlOpener final : public UrlOpener {
public:
    explicit SpawnUrlOpener(std::string program = "xdg-open");
    // Children still running are left to the system; their exit is not waited for.
    ~SpawnUrlOpener() override;

    bool open(std::string_view address) override;

    // Collects the exit of openers that have finished, so none lingers as a zombie.
    void reapFinished();
    // Blocks until every opener started so far has exited (tools and tests).
    void waitForAll();

private:
    std::string program_;         // looked up on PATH
    std::vector<pid_t> children_; // started and not yet reaped
};

} // namespace vyr
