// One game per profile: a second process (or a second open in this one) is refused in one line
// naming the holder, and a killed holder never blocks the next game.

#include "platform/prefs/SqlitePrefs.h"

#include "prefs/ProfileFiles.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>

namespace vyr {
namespace {

class ProfileLockTest : public test::ProfileFileTest {
protected:
    // The message of the refused open, or "" when it was not refused.
    std::string refusal() const {
        try {
            SqlitePrefs::open(file_);
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return {};
    }
};

TEST_F(ProfileLockTest, AnotherProcessIsRefusedWhileTheHolderLivesAndWelcomedOnceItIsKilled) {
    SqlitePrefs::open(file_)->setInt("vyr_cash", 800);
    int held[2];
    ASSERT_EQ(pipe(held), 0);
    const pid_t holder = fork();
    ASSERT_NE(holder, -1);
    if (holder == 0) {
        auto prefs = SqlitePrefs::open(file_);
        prefs->setInt("vyr_cash", 900);
        (void)!::write(held[1], "1", 1);
        pause(); // until killed
        _exit(0);
    }
    close(held[1]);
    char ready = 0;
    ASSERT_EQ(::read(held[0], &ready, 1), 1);
    close(held[0]);

    const std::string message = refusal();
    kill(holder, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(holder, &status, 0), holder);

    EXPECT_NE(message.find("in use by another running game"), std::string::npos) << message;
    EXPECT_NE(message.find(file_.string()), std::string::npos) << message;
    EXPECT_NE(message.find(std::to_string(holder)), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    const auto next = SqlitePrefs::open(file_);
    EXPECT_EQ(next->getInt("vyr_cash"), 900);
}

TEST_F(ProfileLockTest, ASecondOpenInTheSameProcessIsRefusedUntilTheFirstCloses) {
    auto first = SqlitePrefs::open(file_);
    first->setInt("vyr_cash", 1);

    EXPECT_NE(refusal().find("in use"), std::string::npos);
    first.reset();
    EXPECT_EQ(refusal(), "");
}

TEST_F(ProfileLockTest, ALinkToAHeldProfileIsRefusedToo) {
    const auto held = SqlitePrefs::open(file_);
    const auto link = dir_.path() / "link.db";
    std::filesystem::create_symlink(file_, link);

    try {
        SqlitePrefs::open(link);
        ADD_FAILURE() << "opened a held profile through a link";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("in use"), std::string::npos) << e.what();
    }
}

TEST_F(ProfileLockTest, AProfileMovedAsideStaysLockedWhileTheFreshOneIsMade) {
    test::writeFile(file_, std::string(4096, 'x'));
    auto fresh = SqlitePrefs::open(file_);

    EXPECT_NE(refusal().find("in use"), std::string::npos);
}

TEST_F(ProfileLockTest, AnInMemoryProfileTakesNoLock) {
    auto first = SqlitePrefs::open(":memory:");
    EXPECT_NO_THROW(SqlitePrefs::open(":memory:"));
    EXPECT_FALSE(std::filesystem::exists(":memory:.lock"));
}

} // namespace
} // namespace vyr
