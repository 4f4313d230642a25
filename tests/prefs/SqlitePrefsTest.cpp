// The profile file itself: what survives a reopen or a killed process, how a damaged file is
// moved aside, and how the profile copes with another process and with a disk that refuses writes.

#include "platform/prefs/SqlitePrefs.h"

#include "prefs/ProfileFiles.h"
#include "support/LogCapture.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>

namespace vyr {
namespace {

using test::Contents;
using test::contentsOf;
using test::readFile;
using test::writeFile;

// This name hides the POSIX call inside the namespace, which is why the pipe code further down
// spells out ::write.
void write(Prefs& prefs, std::string_view key, const PrefValue& v) {
    switch (v.type) {
    case PrefType::Int: prefs.setInt(key, v.i); break;
    case PrefType::Float: prefs.setFloat(key, v.f); break;
    case PrefType::String: prefs.setString(key, v.s); break;
    }
}

// Floats compared by bit pattern: -0.0 must not come back as 0.0, nor a denormal as 0.
void expectIdentical(const PrefValue& actual, const PrefValue& expected) {
    // All members are compared, including those the type doesn't use, so a value must also come
    // back with its unused members at their defaults.
    EXPECT_EQ(actual.type, expected.type);
    EXPECT_EQ(actual.i, expected.i);
    EXPECT_EQ(std::bit_cast<uint32_t>(actual.f), std::bit_cast<uint32_t>(expected.f));
    EXPECT_EQ(actual.s, expected.s);
}

// Goes to SQLite directly, past SqlitePrefs, to build files the class itself would not write. The
// ASSERT only leaves this helper; the calling test carries on.
void sql(const std::filesystem::path& file, const char* statements) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, statements, nullptr, nullptr, &error), SQLITE_OK)
        << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// Enough values to spread the profile over several pages, so damage can land inside a tree.
void fillProfile(const std::filesystem::path& file) {
    // The profile closes when this function returns. SQLite then folds the write-ahead log into
    // the main file, so damage done there afterwards hits the real data.
    auto prefs = SqlitePrefs::open(file);
    // 300 values of 200 bytes make 60,000 bytes, more than 14 pages of 4 KiB even before keys and
    // page headers.
    for (int n = 0; n < 300; ++n)
        prefs->setString(fmt::format("mission_{:03}_notes", n),
                         std::string(200, char('a' + n % 26)));
}

using test::ProfileFileTest;

struct RoundTripCase {
    const char* name;
    std::string key;
    PrefValue value;
};

const RoundTripCase kRoundTripCases[] = {
    {.name = "LargestInt",
     .key = "vyr_cash",
     .value = {.type = PrefType::Int, .i = std::numeric_limits<int32_t>::max()}},
    {.name = "SmallestInt",
     .key = "vyr_debt",
     .value = {.type = PrefType::Int, .i = std::numeric_limits<int32_t>::min()}},
    {.name = "FloatThatDoubleWouldRound",
     .key = "fov",
     .value = {.type = PrefType::Float, .f = 1.0f / 3.0f}},
    {.name = "NegativeZeroFloat", .key = "trim", .value = {.type = PrefType::Float, .f = -0.0f}},
    {.name = "SmallestDenormalFloat",
     .key = "tiny",
     .value = {.type = PrefType::Float, .f = std::bit_cast<float>(0x00000001u)}},
    {.name = "LargestFloat",
     .key = "vyr_GameTime",
     .value = {.type = PrefType::Float, .f = std::numeric_limits<float>::max()}},
    {.name = "UnicodeKeyAndValue",
     .key = "straße_市_🚁",
     .value = {.type = PrefType::String, .s = "Ünïcødé Bay — 東京 🚓"}},
    {.name = "EmptyKey", .key = "", .value = {.type = PrefType::Int, .i = 5}},
    {.name = "EmptyString", .key = "vyr_name", .value = {.type = PrefType::String, .s = ""}},
    {.name = "StringWithNulInside",
     .key = std::string("a\0b", 3),
     .value = {.type = PrefType::String, .s = std::string("x\0y", 3)}},
    {.name = "LongString",
     .key = "journal",
     .value = {.type = PrefType::String, .s = std::string(100000, 'j')}},
};

class RoundTripTest : public ProfileFileTest, public testing::WithParamInterface<RoundTripCase> {};

TEST_P(RoundTripTest, ValueReadsBackIdenticalAfterReopening) {
    const RoundTripCase& c = GetParam();
    // The profile is a temporary that closes at the end of this statement, so the values below
    // come from the file and not from memory.
    write(*SqlitePrefs::open(file_), c.key, c.value);

    const auto reopened = SqlitePrefs::open(file_);
    const Contents all = contentsOf(*reopened);
    // Has to stop the test on failure, since begin() of an empty map must not be dereferenced.
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all.begin()->first, c.key);
    expectIdentical(all.begin()->second, c.value);
    // Runs for the int and string rows too. There the getter meets the wrong type and gives zero,
    // which must match the untouched float member of the case.
    EXPECT_EQ(std::bit_cast<uint32_t>(reopened->getFloat(c.key)),
              std::bit_cast<uint32_t>(c.value.f));
    EXPECT_TRUE(log_.warnings().empty());
}

INSTANTIATE_TEST_SUITE_P(Values, RoundTripTest, testing::ValuesIn(kRoundTripCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProfileFileTest, EmptyViewsWithoutStorageAreStoredAsEmptyText) {
    // A default string_view has a null data pointer, and SQLite binds a null pointer as NULL
    // rather than as empty text, so this case needs its own check.
    SqlitePrefs::open(file_)->setString(std::string_view(), std::string_view());

    const auto reopened = SqlitePrefs::open(file_);
    EXPECT_TRUE(reopened->hasKey(""));
    // The fallback is not empty, so a value that was lost or stored as NULL would read as
    // "missing".
    EXPECT_EQ(reopened->getString("", "missing"), "");
    EXPECT_TRUE(log_.warnings().empty());
}

TEST_F(ProfileFileTest, AProfileFileKeepsAWriteAheadLog) {
    SqlitePrefs::open(file_)->setInt("vyr_cash", 1);

    // WAL mode is recorded in the database file, so a separate plain connection sees what the
    // profile chose.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* query = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &query, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(query), SQLITE_ROW);
    // The text belongs to the statement and is gone after finalize, so it is compared first. The
    // statement in turn must be finalized before sqlite3_close, which refuses while one is open.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)), "wal");
    sqlite3_finalize(query);
    sqlite3_close(db);
}

TEST_F(ProfileFileTest, TypeChangesAndDeletionsSurviveReopening) {
    {
        // The inner scope closes the profile before the file is opened again for the comparison.
        auto prefs = SqlitePrefs::open(file_);
        prefs->setInt("weapon", 3);
        prefs->setString("weapon", "bat");
        prefs->setInt("gone", 1);
        prefs->deleteKey("gone");
    }
    const Contents expected = {{"weapon", {.type = PrefType::String, .s = "bat"}}};
    EXPECT_EQ(contentsOf(*SqlitePrefs::open(file_)), expected);
}

TEST_F(ProfileFileTest, OpeningCreatesTheMissingFolders) {
    // Neither "share" nor "vyrcity" exists yet, so more than one level has to be created.
    const auto nested = dir_.path() / "share" / "vyrcity" / "profile.db";
    SqlitePrefs::open(nested)->setInt("vyr_cash", 7);

    EXPECT_EQ(SqlitePrefs::open(nested)->getInt("vyr_cash"), 7);
}

TEST_F(ProfileFileTest, AnEmptyFileBecomesAFreshProfileWithoutComplaint) {
    // SQLite takes a zero-byte file for a new, empty database, so this must not count as damage:
    // no copy set aside and no warning.
    writeFile(file_, "");
    SqlitePrefs::open(file_)->setInt("vyr_cash", 7);

    EXPECT_EQ(SqlitePrefs::open(file_)->getInt("vyr_cash"), 7);
    EXPECT_TRUE(log_.warnings().empty());
}

TEST_F(ProfileFileTest, EveryWriteSurvivesTheProcessBeingKilledRightAfterIt) {
    // Written and closed before the fork, because an open SQLite connection must not be carried
    // into a child process.
    SqlitePrefs::open(file_)->setInt("doomed", 1);

    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        try {
            auto prefs = SqlitePrefs::open(file_);
            prefs->setFloat("volume", 0.8f);
            prefs->setString("vyr_name", "Rico");
            prefs->deleteKey("doomed");
            prefs->setInt("vyr_cash", 999);
            // SIGKILL can't be caught, so no destructor runs and the database is never closed.
            // Only what each call had already handed to the system can be found afterwards.
            kill(getpid(), SIGKILL);
        } catch (...) {
        }
        // Reached when something above threw. _exit keeps the child from running the rest of the
        // test program, and the ordinary exit code makes the signal check in the parent fail.
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

    // One entry for each setter, and no "doomed", so the deletion must have lasted as well.
    const Contents expected = {{"vyr_cash", {.type = PrefType::Int, .i = 999}},
                               {"vyr_name", {.type = PrefType::String, .s = "Rico"}},
                               {"volume", {.type = PrefType::Float, .f = 0.8f}}};
    EXPECT_EQ(contentsOf(*SqlitePrefs::open(file_)), expected);
    EXPECT_TRUE(log_.warnings().empty());
}

// Each case builds its own bad file at the given path. The lambdas capture nothing, which is what
// lets them convert to a plain function pointer.
struct RecoveryCase {
    const char* name;
    void (*prepare)(const std::filesystem::path& file);
    bool withCompanions = false; // stray -wal and -shm files next to it
};

const RecoveryCase kRecoveryCases[] = {
    {.name = "GarbageBytes",
     .prepare =
         [](const std::filesystem::path& file) {
             std::string junk;
             for (int n = 0; n < 4096; ++n)
                 junk += char(n * 7 + 3);
             writeFile(file, junk);
         }},
    {.name = "GarbageBytesWithStrayLogFiles",
     .prepare = [](const std::filesystem::path& file) { writeFile(file, std::string(8192, 'x')); },
     .withCompanions = true},
    {.name = "TruncatedProfile",
     .prepare =
         [](const std::filesystem::path& file) {
             fillProfile(file);
             // The first page survives, so the file still starts like a SQLite database, but half
             // of its pages are gone.
             std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
         }},
    {.name = "ProfileWithADamagedPage",
     .prepare =
         [](const std::filesystem::path& file) {
             fillProfile(file);
             // The header of page 2, the root of the values' tree (pages are 4 KiB).
             std::string bytes = readFile(file);
             // Pages count from 1, so page 2 starts at byte 4096. 0xff is no valid page type,
             // while the file header on page 1 stays intact; the damage shows only once the tree
             // is read.
             std::fill_n(bytes.begin() + 4096, 12, char(0xff));
             writeFile(file, bytes);
         }},
    {.name = "SqliteDatabaseOfAnotherKind",
     .prepare =
         [](const std::filesystem::path& file) {
             // A healthy database that simply isn't a profile. It must be set aside whole rather
             // than have a table added to it.
             sql(file, "CREATE TABLE scores (name TEXT, points INTEGER);"
                       "INSERT INTO scores VALUES ('rico', 10);");
         }},
    {.name = "ProfileMarkWithTheWrongTable",
     .prepare =
         [](const std::filesystem::path& file) {
             // The marks alone would pass for a profile, so the table's shape has to be looked at
             // too: it has two columns, where a profile row has three.
             sql(file, "PRAGMA application_id = 1450799696; PRAGMA user_version = 1;"
                       "CREATE TABLE prefs (key TEXT, value TEXT);");
         }},
    {.name = "ProfileWithAMalformedValue",
     .prepare =
         [](const std::filesystem::path& file) {
             SqlitePrefs::open(file)->setInt("vyr_cash", 5);
             // The file and its table stay valid; only the stored text doesn't fit a key written
             // as an int. Finding that takes a look at the values themselves.
             sql(file, "UPDATE prefs SET value = 'lots' WHERE key = 'vyr_cash';");
         }},
};

class RecoveryTest : public ProfileFileTest, public testing::WithParamInterface<RecoveryCase> {
protected:
    // Moved-aside copies, found by name since the name carries the time of the move.
    std::vector<std::filesystem::path> corruptCopies() const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
            const std::string name = entry.path().filename().string();
            // The log and index files move along under the same name plus a suffix. They are left
            // out here so that one move counts as one copy.
            if (name.starts_with("profile.db.corrupt-") && !name.ends_with("-wal") &&
                !name.ends_with("-shm"))
                found.push_back(entry.path());
        }
        return found;
    }
};

TEST_P(RecoveryTest, UnreadableFileIsMovedAsideWithOneWarningAndAFreshProfileTakesItsPlace) {
    const RecoveryCase& c = GetParam();
    c.prepare(file_);
    if (c.withCompanions) {
        writeFile(file_.string() + "-wal", "stray log");
        writeFile(file_.string() + "-shm", "stray index");
    }
    // Taken after all the preparation and before the open, so it holds the exact bytes the moved
    // copy must have.
    const std::string original = readFile(file_);

    {
        // Writing to the new profile and closing it shows that it works and doesn't just look
        // empty.
        auto prefs = SqlitePrefs::open(file_);
        EXPECT_TRUE(contentsOf(*prefs).empty());
        prefs->setInt("vyr_cash", 42);
    }

    const auto copies = corruptCopies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(readFile(copies[0]), original);
    if (c.withCompanions) {
        // The stray files have to go with the damaged one. Left behind, they would lie next to the
        // fresh profile under the names SQLite uses for its own log and index.
        EXPECT_EQ(readFile(copies[0].string() + "-wal"), "stray log");
        EXPECT_EQ(readFile(copies[0].string() + "-shm"), "stray index");
    }
    const auto warnings = log_.warnings();
    ASSERT_EQ(warnings.size(), 1u);
    // The warning must stay a single line, and it has to tell the player both which file was
    // damaged and where it went.
    EXPECT_EQ(warnings[0].find('\n'), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find(file_.string()), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find(copies[0].string()), std::string::npos) << warnings[0];

    EXPECT_EQ(SqlitePrefs::open(file_)->getInt("vyr_cash"), 42);
    // Still one warning in total: the second open accepted the new profile and moved nothing.
    EXPECT_EQ(log_.warnings().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Damage, RecoveryTest, testing::ValuesIn(kRecoveryCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Rebuilds the name the move would choose, in local time. The stamp is eight digits, a hyphen and
// six digits, 15 characters and a terminator, so it fits the buffer.
std::string corruptName(const std::filesystem::path& file, std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return file.string() + ".corrupt-" + stamp;
}

TEST_F(ProfileFileTest, MovingAsideNeverOverwritesEarlierCopies) {
    // Copies named for this second and the next two, so the move cannot take the plain name.
    const std::time_t now = std::time(nullptr);
    std::vector<std::filesystem::path> earlier;
    // Three names in a row, because the clock may tick between reading the time here and the move
    // inside open.
    for (int ahead = 0; ahead < 3; ++ahead) {
        earlier.emplace_back(corruptName(file_, now + ahead));
        writeFile(earlier.back(), fmt::format("earlier copy {}", ahead));
    }
    // Blocks a second-choice name through its log file alone. If the move falls in that second, it
    // must check the companions' names as well as the main one.
    writeFile(earlier[1].string() + "-2-wal", "earlier log");
    writeFile(file_, std::string(4096, 'x'));

    SqlitePrefs::open(file_);

    for (int ahead = 0; ahead < 3; ++ahead)
        EXPECT_EQ(readFile(earlier[ahead]), fmt::format("earlier copy {}", ahead));
    EXPECT_EQ(readFile(earlier[1].string() + "-2-wal"), "earlier log");
    const auto warnings = log_.warnings();
    ASSERT_EQ(warnings.size(), 1u);
    const size_t at = warnings[0].find("moved it to ");
    ASSERT_NE(at, std::string::npos) << warnings[0];
    // The marker is 12 characters long, so the path starts at at + 12 and runs to the next space.
    // With the marker at 40 and that space at 100, the length is 100 - 40 - 12 = 48. A scratch
    // path with a space in it would be cut short.
    const std::string moved = warnings[0].substr(at + 12, warnings[0].find(' ', at + 12) - at - 12);
    EXPECT_EQ(readFile(moved), std::string(4096, 'x'));
}

struct OpenFailureCase {
    const char* name;
    std::filesystem::path (*prepare)(const std::filesystem::path& dir); // gives the profile path
};

const OpenFailureCase kOpenFailureCases[] = {
    {.name = "FolderCannotBeCreatedUnderAFile",
     .prepare =
         [](const std::filesystem::path& dir) {
             // A regular file stands where a folder is needed, so creating the folders has to
             // fail.
             writeFile(dir / "saves", "not a folder");
             return dir / "saves" / "profile.db";
         }},
    {.name = "ProfilePathIsAFolder",
     .prepare =
         [](const std::filesystem::path& dir) {
             // The folder isn't empty, so treating it as a damaged file and moving or replacing it
             // would show in the listing.
             std::filesystem::create_directories(dir / "profile.db" / "keep");
             return dir / "profile.db";
         }},
};

class OpenFailureTest : public ProfileFileTest,
                        public testing::WithParamInterface<OpenFailureCase> {};

TEST_P(OpenFailureTest, OpenFailsWithAClearErrorAndTouchesNothing) {
    const auto file = GetParam().prepare(dir_.path());
    // Lists every path below the scratch folder; the empty braces are the end iterator. New
    // folders, database files or moved copies would make the second list differ.
    std::vector<std::filesystem::path> before(
        std::filesystem::recursive_directory_iterator(dir_.path()), {});

    try {
        SqlitePrefs::open(file);
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        // The message must name the profile path, so the player knows which location failed.
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }
    std::vector<std::filesystem::path> after(
        std::filesystem::recursive_directory_iterator(dir_.path()), {});
    EXPECT_EQ(after, before);
}

INSTANTIATE_TEST_SUITE_P(Paths, OpenFailureTest, testing::ValuesIn(kOpenFailureCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Stands in for the default file layer during one test: the first time SQLite backs off from a
// busy lock, it tells the process holding the lock to let go. That makes "a write arrives while
// the lock is held" certain without any timed wait in the test.
class BusyWaitSignal {
public:
    // Copies the default file layer, swaps only its sleep function and registers the copy as the
    // new default. Connections choose their layer when they open, so this has to exist before the
    // profile is opened and must outlive it.
    explicit BusyWaitSignal(int releaseFd) {
        sqlite3_vfs* base = sqlite3_vfs_find(nullptr);
        releaseFd_ = releaseFd;
        baseSleep_ = base->xSleep;
        waited_ = false;
        vfs_ = *base;
        // The copy needs a name of its own, since SQLite looks file layers up by name.
        vfs_.zName = "vyr-busy-wait-signal";
        vfs_.xSleep = [](sqlite3_vfs* vfs, int microseconds) {
            // Only the first back-off sends the signal. The real sleep still follows each time, so
            // SQLite retries at its usual pace while the other process commits.
            if (!waited_) {
                waited_ = true;
                release();
            }
            return baseSleep_(vfs, microseconds);
        };
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~BusyWaitSignal() {
        sqlite3_vfs_unregister(&vfs_);
        if (!waited_)
            release(); // never blocked: let the other process finish anyway
    }
    BusyWaitSignal(const BusyWaitSignal&) = delete;
    BusyWaitSignal& operator=(const BusyWaitSignal&) = delete;

    static bool waited() { return waited_; }

private:
    // One byte is enough to wake the reader. The odd cast discards the result without a compiler
    // warning.
    static void release() { (void)!::write(releaseFd_, "g", 1); }

    sqlite3_vfs vfs_{};
    // Static because xSleep is a plain function pointer and can't carry an object. For the same
    // reason only one instance may exist at a time.
    static inline int releaseFd_ = -1;
    static inline bool waited_ = false;
    static inline int (*baseSleep_)(sqlite3_vfs*, int) = nullptr;
};

TEST_F(ProfileFileTest, AWriteWaitsWhileAnotherProcessHoldsTheLock) {
    SqlitePrefs::open(file_)->setInt("vyr_cash", 1);
    // Two one-way channels: the child reports on the first that it has the lock, and the parent
    // tells it on the second to let go. Both are made before the fork so that the two processes
    // share them.
    int locked[2];
    int release[2];
    ASSERT_EQ(pipe(locked), 0);
    ASSERT_EQ(pipe(release), 0);

    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        sqlite3* db = nullptr;
        // BEGIN IMMEDIATE takes the write lock at once, and the uncommitted row keeps it held.
        // This happens in the child, on a connection opened after the fork.
        bool ok =
            sqlite3_open(file_.c_str(), &db) == SQLITE_OK &&
            sqlite3_exec(db, "BEGIN IMMEDIATE; INSERT INTO prefs VALUES ('from_other', 1, 7);",
                         nullptr, nullptr, nullptr) == SQLITE_OK;
        // The write comes before the "&& ok", so it is sent even after a failure, as "0", and the
        // parent isn't left waiting for an answer.
        ok = ::write(locked[1], ok ? "1" : "0", 1) == 1 && ok;
        char go = 0;
        ok = ::read(release[0], &go, 1) == 1 && ok; // hold the lock until the parent waits on it
        ok = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
        sqlite3_close(db);
        _exit(ok ? 0 : 1);
    }
    // With the parent's copy of the writing end closed, a child that dies early makes the read
    // below return 0 instead of blocking for good.
    close(locked[1]);
    close(release[0]);
    char state = 0;
    ASSERT_EQ(::read(locked[0], &state, 1), 1);
    close(locked[0]);
    ASSERT_EQ(state, '1');

    {
        // Created after the fork, so the child keeps the normal file layer, and before the open,
        // so the parent's connection uses this one.
        BusyWaitSignal signal(release[1]);
        // Open and write both happen within this statement, and the connection is closed again
        // before the signal object is destroyed.
        SqlitePrefs::open(file_)->setInt("vyr_cash", 2);
        // Without this check the test could pass with no contention at all, for instance if the
        // child had let go too early.
        EXPECT_TRUE(BusyWaitSignal::waited()) << "the write never met the other process's lock";
    }
    close(release[1]);

    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
    EXPECT_TRUE(log_.warnings().empty());
    // Both processes' writes must be there: the parent's 2 came after the child's commit and
    // didn't undo its row.
    const auto reopened = SqlitePrefs::open(file_);
    EXPECT_EQ(reopened->getInt("vyr_cash"), 2);
    EXPECT_EQ(reopened->getInt("from_other"), 7);
}

struct RefusalCase {
    const char* name;
    void (*refuse)(const std::filesystem::path& file);
    const char* cause;       // what the warning must say is wrong
    bool beforeOpen = false; // refusals that only hold for files opened after them
};

const RefusalCase kRefusalCases[] = {
    {.name = "DiskFull",
     .refuse =
         [](const std::filesystem::path&) {
             // Writes past the file size limit fail as they would on a full disk.
             std::signal(SIGXFSZ, SIG_IGN);
             const rlimit none{0, RLIM_INFINITY};
             setrlimit(RLIMIT_FSIZE, &none);
         },
     .cause = "the disk refused the write"},
    {.name = "ReadOnlyFile",
     .refuse =
         [](const std::filesystem::path& file) {
             // The player's own folder, a profile file they may not write; root may write
             // anything, so it plays nobody.
             chmod(file.c_str(), 0444);
             // SQLite can still create its log and index files beside the profile, so the refusal
             // comes from the profile file alone.
             chmod(file.parent_path().c_str(), 0777);
             // The group has to change first: once the user id is given up, the process may no
             // longer change its group. Exit code 2 marks a failure here.
             if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
                 std::exit(2);
         },
     .cause = "the file is read-only",
     .beforeOpen = true},
};

// Runs in a forked child (death-test style) since the refusals change the process for good.
// Exits 0 when both writes were refused, logged once with their cause and still readable; the
// exit code tells what went wrong, and the warnings are printed once the size limit is lifted.
[[noreturn]] void writeUnderRefusal(const std::filesystem::path& file, const RefusalCase& c) {
    test::LogCapture log;
    if (c.beforeOpen)
        c.refuse(file);
    auto prefs = SqlitePrefs::open(file);
    if (!c.beforeOpen)
        c.refuse(file);
    prefs->setInt("vyr_cash", 500);
    prefs->setString("vyr_name", "Rico");
    const bool kept = prefs->getInt("vyr_cash") == 500 && prefs->getString("vyr_name") == "Rico";
    prefs.reset();
    const auto warnings = log.warnings();
    const rlimit unlimited{RLIM_INFINITY, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &unlimited); // so the warnings can reach the test's log
    for (const auto& line : warnings)
        std::fprintf(stderr, "warning: %s\n", line.c_str());
    if (!kept)
        std::exit(3);
    if (warnings.size() != 1)
        std::exit(10 + int(warnings.size()));
    std::exit(warnings[0].find(c.cause) != std::string::npos ? 0 : 4);
}

class WriteRefusedTest : public ProfileFileTest, public testing::WithParamInterface<RefusalCase> {};

TEST_P(WriteRefusedTest, ARefusedWriteIsLoggedOnceAndKeptForThisRunOnly) {
    // Puts one good value on disk while writes still work, and closes the file before the child is
    // forked.
    SqlitePrefs::open(file_)->setInt("vyr_cash", 1);

    // The statement runs in the child, so the limits and the changed user never reach this
    // process. The empty pattern accepts any output; the exit code decides.
    EXPECT_EXIT(writeUnderRefusal(file_, GetParam()), testing::ExitedWithCode(0), "");

    // The old 1 must be back and "vyr_name" absent: the refused 500 and "Rico" lived only as long
    // as the child.
    EXPECT_EQ(contentsOf(*SqlitePrefs::open(file_)),
              (Contents{{"vyr_cash", {.type = PrefType::Int, .i = 1}}}));
    // The child logged into its own capture, so a line here would come from this process, where
    // merely opening and reading the profile must not warn.
    EXPECT_TRUE(log_.warnings().empty());
}

INSTANTIATE_TEST_SUITE_P(Causes, WriteRefusedTest, testing::ValuesIn(kRefusalCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vyr
