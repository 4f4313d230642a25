// The analytics log on disk: what support reads back from analytics.db (order, game time,
// arguments, one run after another), and a damaged file moved aside like the profile's.

#include "ads/AdsTestSupport.h"
#include "support/LogCapture.h"
#include "support/ScratchDir.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <fstream>

namespace vyr::test {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

// One line of the calls table. The arguments are parsed already, so comparing them does not depend
// on key order or spacing in the stored text.
struct Row {
    int64_t run;
    double time;
    double realtime;
    std::string call;
    json args;
};

// Reads through a read-only connection of its own while the service still has the file open, so a
// row counts only once it can be seen from outside the service. Rows come sorted by id, which the
// tests take as the order of the calls.
std::vector<Row> readRows(const fs::path& file) {
    std::vector<Row> rows;
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* q = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db,
                                 "SELECT run, time, realtime, call, args FROM calls ORDER BY id",
                                 -1, &q, nullptr),
              SQLITE_OK);
    // SQLite's text pointers hold only until the next step, so both columns are copied into the
    // row, one as a string and one as parsed JSON, before the loop goes on.
    while (sqlite3_step(q) == SQLITE_ROW)
        rows.push_back({sqlite3_column_int64(q, 0), sqlite3_column_double(q, 1),
                        sqlite3_column_double(q, 2),
                        reinterpret_cast<const char*>(sqlite3_column_text(q, 3)),
                        json::parse(reinterpret_cast<const char*>(sqlite3_column_text(q, 4)))});
    // The statement goes before the connection: sqlite3_close refuses to close while a statement
    // is still open.
    sqlite3_finalize(q);
    sqlite3_close(db);
    return rows;
}

std::vector<fs::path> movedAside(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().starts_with("analytics.db.corrupt-"))
            found.push_back(entry.path());
    return found;
}

TEST_F(AdsTest, EveryCallIsInTheFileInOrderWithGameTime) {
    ScratchDir dir;
    const fs::path file = dir.path() / "analytics.db";
    useAds(instantAds(), file);
    ads->showBanner();
    frames(30); // 0.5 s
    ads->recordEvent("lvlstart_5");
    // Game time stops at 0.5 s here. The 30 frames that follow add only to real time, so the later
    // event is expected at game time 0.5 and real time 1.0.
    world.time().setTimeScale(0);
    ads->showInterstitial(AdMoment::Pause);
    frames(30); // game time stands still, real time goes on
    ads->recordEvent("game_pause");
    ads->requestRewardedVideo(RewardType::Cash, 200);
    // The video's result comes with the frame after the request. Without this frame the file would
    // hold five rows, not six.
    frames(1);

    const std::vector<Row> rows = readRows(file);
    // Fatal on a mismatch, because the loop below indexes the expected calls by the number of
    // rows.
    ASSERT_EQ(rows.size(), 6u);
    const std::pair<const char*, json> expected[] = {
        {"showBanner", json::object()},
        {"recordEvent", {{"name", "lvlstart_5"}}},
        {"showInterstitial", {{"moment", "pause"}, {"shown", true}}},
        {"recordEvent", {{"name", "game_pause"}}},
        {"requestRewardedVideo", {{"kind", "Cash"}, {"amount", 200}, {"played", true}}},
        {"rewardedVideoResult",
         {{"outcome", "Completed"}, {"kind", "Cash"}, {"amount", 200}, {"raised", true}}},
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].run, 1);
        EXPECT_EQ(rows[i].call, expected[i].first) << "row " << i;
        EXPECT_EQ(rows[i].args, expected[i].second) << "row " << i;
        // The file and this run's memory (the state dump's source) agree.
        EXPECT_EQ(ads->analytics()[i].call, rows[i].call);
        EXPECT_EQ(json::parse(ads->analytics()[i].args), rows[i].args);
    }
    EXPECT_DOUBLE_EQ(rows[0].time, 0.0);
    // Sixtieths of a second have no exact binary form, so 30 of them are compared with a
    // tolerance. The first row was written before any frame and can be exact.
    EXPECT_NEAR(rows[1].time, 0.5, 1e-9);
    EXPECT_NEAR(rows[3].time, 0.5, 1e-9);
    EXPECT_NEAR(rows[3].realtime, 1.0, 1e-9);
}

TEST_F(AdsTest, ALaterRunAddsToTheFileUnderTheNextRunNumber) {
    ScratchDir dir;
    const fs::path file = dir.path() / "analytics.db";
    useAds(instantAds(), file);
    ads->recordEvent("gm_start");
    // Making the service again on the same file stands for a second launch: the first service is
    // destroyed, and the new one finds its row and takes run number 2.
    useAds(instantAds(), file);
    EXPECT_EQ(ads->log().run(), 2);
    EXPECT_TRUE(ads->analytics().empty()) << "the dump lists this run only";
    ads->recordEvent("exit");
    const std::vector<Row> rows = readRows(file);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].run, 1);
    EXPECT_EQ(rows[1].run, 2);
    EXPECT_EQ(rows[1].args["name"], "exit");
}

// A way to spoil the file before the service opens it, and a fragment that the warning must
// contain.
struct DamageCase {
    const char* name;
    std::function<void(const fs::path&)> damage;
    const char* why;
};

class DamagedLog : public AdsTest, public testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedLog, IsMovedAsideAndAFreshOneStarts) {
    const DamageCase& c = GetParam();
    ScratchDir dir;
    const fs::path file = dir.path() / "analytics.db";
    c.damage(file);
    // The damaged bytes are read before the service touches the file, to be compared later with
    // the file that was moved aside.
    const std::string before = [&] {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    // Capturing starts before the service is made, since the warning comes while it opens the log.
    LogCapture log;
    useAds(instantAds(), file);
    ASSERT_EQ(log.warnings().size(), 1u);
    EXPECT_THAT(log.warnings()[0], HasSubstr(c.why));
    EXPECT_THAT(log.warnings()[0], HasSubstr("moved it to"));

    const std::vector<fs::path> moved = movedAside(dir.path());
    ASSERT_EQ(moved.size(), 1u);
    std::ifstream in(moved[0], std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), before) << "kept as it was";

    ASSERT_TRUE(ads->log().persistent());
    ads->recordEvent("gm_start");
    // One row means that the new file started empty. In the truncated case the old log had been
    // given 200 rows, and none may carry over.
    EXPECT_EQ(readRows(file).size(), 1u);
}

// The stream is a temporary, so it is flushed and closed by the end of the statement and the bytes
// are on disk when the function returns.
void writeBytes(const fs::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

const DamageCase kDamage[] = {
    {.name = "Garbage",
     .damage = [](const fs::path& f) { writeBytes(f, "this is not a database at all, honest"); },
     .why = "not an SQLite database"},
    {.name = "AnotherProgramsDatabase",
     .damage =
         [](const fs::path& f) {
             sqlite3* db = nullptr;
             sqlite3_open(f.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES ('hi')",
                          nullptr, nullptr, nullptr);
             sqlite3_close(db);
         },
     .why = "another kind"},
    {.name = "TruncatedDatabase",
     .damage =
         [](const fs::path& f) {
             {
                 auto made = AnalyticsLog::open(f);
                 for (int i = 0; i < 200; ++i)
                     made->append(i, i, "recordEvent", "lvlcp_1", std::string(300, 'a'));
             }
             // SQLite's side files go too, so that no pages left in the write-ahead log can make
             // up for the cut. Removing a file that does not exist is no error here.
             fs::remove(f.string() + "-wal");
             fs::remove(f.string() + "-shm");
             fs::resize_file(f, fs::file_size(f) / 2);
         },
     .why = "analytics.db"},
};

INSTANTIATE_TEST_SUITE_P(Ads, DamagedLog, testing::ValuesIn(kDamage),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsTest, AnUnusableFolderKeepsThisRunsAnalyticsInMemory) {
    ScratchDir dir;
    // A plain file stands where the log's folder would have to be, so the log can be neither
    // opened nor created, whatever the user's permissions.
    const fs::path blocker = dir.path() / "not-a-folder";
    writeBytes(blocker, "x");
    LogCapture log;
    useAds(instantAds(), blocker / "analytics.db");
    ASSERT_EQ(log.warnings().size(), 1u);
    EXPECT_THAT(log.warnings()[0], HasSubstr("stay in memory"));
    EXPECT_FALSE(ads->log().persistent());
    ads->recordEvent("gm_start");
    EXPECT_EQ(ads->analytics().size(), 1u);
}

} // namespace
} // namespace vyr::test
