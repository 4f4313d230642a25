// Batches: the writes of one batch reach the file together or not at all, whichever moment the
// game dies at, and a batch the disk refuses loses nothing that was there before.

#include "platform/prefs/SqlitePrefs.h"

#include "prefs/ProfileFiles.h"
#include "support/LogCapture.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>

namespace vyr {
namespace {

using test::Contents;
using test::contentsOf;

enum class KillAt { InsideTheBatch, AfterTheInnerBatch, AfterTheBatch };

struct KillCase {
    const char* name;
    KillAt at;
    bool batchLanded;
};

const KillCase kKillCases[] = {
    {.name = "InsideTheBatch", .at = KillAt::InsideTheBatch, .batchLanded = false},
    // Only the outermost end commits.
    {.name = "AfterTheInnerBatchEnded", .at = KillAt::AfterTheInnerBatch, .batchLanded = false},
    {.name = "AfterTheBatchEnded", .at = KillAt::AfterTheBatch, .batchLanded = true},
};

class BatchKillTest : public test::ProfileFileTest, public testing::WithParamInterface<KillCase> {};

TEST_P(BatchKillTest, AKilledGameLeavesTheWholeBatchOrNoneOfIt) {
    const KillCase& c = GetParam();
    SqlitePrefs::open(file_)->setInt("vyr_cash", 1);

    const int status = test::inChild([&] {
        auto prefs = SqlitePrefs::open(file_);
        const auto killHere = [&](KillAt at) {
            if (at == c.at)
                kill(getpid(), SIGKILL);
        };
        prefs->beginBatch();
        prefs->setInt("firstt", 1);
        prefs->setInt("vyr_cash", 301);
        prefs->beginBatch();
        prefs->setString("weaponType", "SideArms");
        prefs->deleteKey("vyr_cash");
        prefs->setInt("vyr_cash", 300);
        killHere(KillAt::InsideTheBatch);
        prefs->endBatch();
        killHere(KillAt::AfterTheInnerBatch);
        prefs->endBatch();
        killHere(KillAt::AfterTheBatch);
        return 0;
    });
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

    const Contents before = {{"vyr_cash", {.type = PrefType::Int, .i = 1}}};
    const Contents after = {{"firstt", {.type = PrefType::Int, .i = 1}},
                            {"vyr_cash", {.type = PrefType::Int, .i = 300}},
                            {"weaponType", {.type = PrefType::String, .s = "SideArms"}}};
    EXPECT_EQ(contentsOf(*SqlitePrefs::open(file_)), c.batchLanded ? after : before);
}

INSTANTIATE_TEST_SUITE_P(Moments, BatchKillTest, testing::ValuesIn(kKillCases),
                         [](const auto& info) { return std::string(info.param.name); });

using BatchTest = test::ProfileFileTest;

TEST_F(BatchTest, ABatchTheDiskRefusesIsLoggedOnceKeptForThisRunAndLosesNothingOnDisk) {
    SqlitePrefs::open(file_)->setInt("vyr_cash", 1);

    // The child's exit code: 0 when the refusal was one warning and the reads kept the batch.
    const int status = test::inChild([&] {
        test::LogCapture log;
        auto prefs = SqlitePrefs::open(file_);
        // Writes past the file size limit fail as on a full disk.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit none{0, 0};
        setrlimit(RLIMIT_FSIZE, &none);
        {
            PrefsBatch batch(prefs.get());
            prefs->setInt("firstt", 1);
            prefs->setInt("vyr_cash", 300);
            prefs->setString("weaponType", "SideArms");
        }
        if (prefs->getInt("vyr_cash") != 300 || prefs->getString("weaponType") != "SideArms")
            return 4;
        const auto warnings = log.warnings();
        if (warnings.size() != 1)
            return 10 + int(warnings.size());
        return warnings[0].find("batch") != std::string::npos ? 0 : 5;
    });

    EXPECT_TRUE(test::exitedWith(status, 0)) << "child status " << status;
    EXPECT_EQ(contentsOf(*SqlitePrefs::open(file_)),
              (Contents{{"vyr_cash", {.type = PrefType::Int, .i = 1}}}));
}

TEST_F(BatchTest, AProfileClosedInsideABatchKeepsNoneOfItsWrites) {
    {
        auto prefs = SqlitePrefs::open(file_);
        prefs->setInt("vyr_cash", 1);
        prefs->beginBatch();
        prefs->setInt("vyr_cash", 2);
    }
    EXPECT_EQ(SqlitePrefs::open(file_)->getInt("vyr_cash"), 1);
    EXPECT_EQ(log_.warnings().size(), 1u);
}

} // namespace
} // namespace vyr
