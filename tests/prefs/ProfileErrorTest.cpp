// What the profile says when it cannot do its job, and what it refuses to keep: files that are
// not plain files, folders it may not write, and floats that are not finite numbers.

#include "platform/prefs/MemoryPrefs.h"
#include "platform/prefs/SqliteFile.h"
#include "platform/prefs/SqlitePrefs.h"

#include "prefs/ProfileFiles.h"
#include "support/LogCapture.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>

namespace vyr {
namespace {

struct CauseCase {
    const char* name;
    int rc;
    int systemErrno;
    const char* says;
};

const CauseCase kCauseCases[] = {
    {.name = "FullDisk", .rc = SQLITE_FULL, .systemErrno = 0, .says = "the disk is full"},
    {.name = "WriteWithNoSpaceLeft",
     .rc = SQLITE_IOERR_WRITE,
     .systemErrno = ENOSPC,
     .says = "the disk is full"},
    {.name = "FileSizeLimit",
     .rc = SQLITE_IOERR_WRITE,
     .systemErrno = EFBIG,
     .says = "the file has reached the size limit"},
    // SQLite does not always keep the errno of a failed write.
    {.name = "WriteWithoutErrno",
     .rc = SQLITE_IOERR_WRITE,
     .systemErrno = 0,
     .says = "the disk refused the write"},
    {.name = "QuotaUsedUp",
     .rc = SQLITE_IOERR_WRITE,
     .systemErrno = EDQUOT,
     .says = "the disk quota is used up"},
    {.name = "ReadOnlyFileSystem",
     .rc = SQLITE_CANTOPEN,
     .systemErrno = EROFS,
     .says = "the file system is read-only"},
    {.name = "ReadOnlyDatabase",
     .rc = SQLITE_READONLY,
     .systemErrno = 0,
     .says = "the file is read-only"},
    {.name = "NotADatabase", .rc = SQLITE_NOTADB, .systemErrno = 0, .says = "it is not a database"},
    {.name = "Damaged", .rc = SQLITE_CORRUPT, .systemErrno = 0, .says = "it is damaged"},
    {.name = "Locked", .rc = SQLITE_BUSY, .systemErrno = 0, .says = "another program holds"},
    {.name = "OtherInputOutputError",
     .rc = SQLITE_IOERR_FSYNC,
     .systemErrno = EIO,
     .says = "Input/output error"},
};

class CauseTest : public testing::TestWithParam<CauseCase> {};

TEST_P(CauseTest, SaysWhatIsWrongAndKeepsSqlitesOwnWords) {
    const CauseCase& c = GetParam();
    const std::string text = sqlite::describe(c.rc, c.systemErrno, "sqlite's words", {});

    EXPECT_EQ(text.find(c.says), 0u) << text;
    EXPECT_NE(text.find("(sqlite's words)"), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(Codes, CauseTest, testing::ValuesIn(kCauseCases),
                         [](const auto& info) { return std::string(info.param.name); });

using ProfileErrorTest = test::ProfileFileTest;

struct OddFileCase {
    const char* name;
    void (*make)(const std::filesystem::path& file);
    const char* kind;
};

const OddFileCase kOddFileCases[] = {
    // Reading a FIFO with nobody writing would wait for ever.
    {.name = "Fifo",
     .make = [](const std::filesystem::path& file) { ASSERT_EQ(mkfifo(file.c_str(), 0644), 0); },
     .kind = "a FIFO"},
    {.name = "LinkToADevice",
     .make =
         [](const std::filesystem::path& file) {
             std::filesystem::create_symlink("/dev/null", file);
         },
     .kind = "a device"},
    {.name = "Socket",
     .make =
         [](const std::filesystem::path& file) {
             const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             ASSERT_LT(file.string().size(), sizeof address.sun_path);
             std::copy_n(file.c_str(), file.string().size(), address.sun_path);
             EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
             close(fd);
         },
     .kind = "a socket"},
};

class OddFileTest : public ProfileErrorTest, public testing::WithParamInterface<OddFileCase> {};

TEST_P(OddFileTest, IsRefusedAtOnceWithoutTouchingAnything) {
    const OddFileCase& c = GetParam();
    // Short enough for a socket's address.
    const std::filesystem::path file = dir_.path() / "p.db";
    c.make(file);

    try {
        SqlitePrefs::open(file);
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find(file.string()), std::string::npos) << message;
        EXPECT_NE(message.find(c.kind), std::string::npos) << message;
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()), {}), 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, OddFileTest, testing::ValuesIn(kOddFileCases),
                         [](const auto& info) { return std::string(info.param.name); });

// As another user than the folder's owner: root writes anywhere, so it plays nobody.
[[noreturn]] void openAsNobody(const std::filesystem::path& file, const char* expected) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
        _exit(2);
    try {
        SqlitePrefs::open(file)->setInt("vyr_cash", 2);
    } catch (const std::runtime_error& e) {
        const std::string message = e.what();
        std::fprintf(stderr, "%s\n", message.c_str());
        _exit(message.find(expected) != std::string::npos && message.find('\n') == std::string::npos
                  ? 0
                  : 4);
    }
    _exit(5);
}

struct FolderCase {
    const char* name;
    bool profileExists;
    const char* says;
};

const FolderCase kFolderCases[] = {
    {.name = "WithAProfile", .profileExists = true, .says = "is not writable"},
    {.name = "WithoutAProfile", .profileExists = false, .says = "is not writable"},
};

class ReadOnlyFolderTest : public ProfileErrorTest,
                           public testing::WithParamInterface<FolderCase> {};

TEST_P(ReadOnlyFolderTest, SaysTheFolderIsNotWritableInsteadOfCannotReadIt) {
    const std::filesystem::path folder = dir_.path() / "saves";
    const std::filesystem::path file = folder / "profile.db";
    std::filesystem::create_directories(folder);
    chmod(dir_.path().c_str(), 0755); // the other user may pass through the scratch folder
    if (GetParam().profileExists)
        SqlitePrefs::open(file)->setInt("vyr_cash", 1);
    chmod(folder.c_str(), 0555);

    EXPECT_EXIT(openAsNobody(file, GetParam().says), testing::ExitedWithCode(0), "");

    chmod(folder.c_str(), 0755);
    if (GetParam().profileExists) {
        EXPECT_EQ(SqlitePrefs::open(file)->getInt("vyr_cash"), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Folders, ReadOnlyFolderTest, testing::ValuesIn(kFolderCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct NonFiniteCase {
    const char* name;
    float value;
};

const NonFiniteCase kNonFiniteCases[] = {
    {.name = "QuietNan", .value = std::numeric_limits<float>::quiet_NaN()},
    {.name = "NanWithPayload", .value = std::bit_cast<float>(0x7fc12345u)},
    {.name = "NegativeNan", .value = std::bit_cast<float>(0xffc00000u)},
    {.name = "Infinity", .value = std::numeric_limits<float>::infinity()},
    {.name = "NegativeInfinity", .value = -std::numeric_limits<float>::infinity()},
};

class NonFiniteTest : public ProfileErrorTest, public testing::WithParamInterface<NonFiniteCase> {};

TEST_P(NonFiniteTest, IsRefusedWithAnErrorAndTheOldValueStaysInMemoryAndOnDisk) {
    const float bad = GetParam().value;
    MemoryPrefs memory;
    {
        auto file = SqlitePrefs::open(file_);
        for (Prefs* prefs : {static_cast<Prefs*>(&memory), static_cast<Prefs*>(file.get())}) {
            prefs->setFloat("GameTime", 2.5f);
            prefs->setFloat("GameTime", bad);
            prefs->setFloat("MouseSensitivity", bad);
            EXPECT_EQ(prefs->getFloat("GameTime"), 2.5f);
            EXPECT_FALSE(prefs->hasKey("MouseSensitivity"));
        }
    }
    const auto reopened = SqlitePrefs::open(file_);
    EXPECT_EQ(reopened->getFloat("GameTime"), 2.5f);
    EXPECT_FALSE(reopened->hasKey("MouseSensitivity"));
    const auto errors = log_.lines(log::Level::Error);
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_NE(errors[0].find("GameTime"), std::string::npos) << errors[0];
    EXPECT_TRUE(log_.warnings().empty());
}

INSTANTIATE_TEST_SUITE_P(Values, NonFiniteTest, testing::ValuesIn(kNonFiniteCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProfileErrorTest, ANonFiniteFloatLeftByAnOlderBuildReadsAsAbsentAndIsNotMovedAside) {
    {
        auto prefs = SqlitePrefs::open(file_);
        prefs->setFloat("GameTime", 1.0f);
        prefs->setInt("vyr_cash", 800);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "UPDATE prefs SET value = 2139095040 WHERE key = 'GameTime'",
                           nullptr, nullptr, nullptr),
              SQLITE_OK); // the bits of +inf
    sqlite3_close(db);

    const auto prefs = SqlitePrefs::open(file_);
    EXPECT_FALSE(prefs->hasKey("GameTime"));
    EXPECT_EQ(prefs->getInt("vyr_cash"), 800);
    const auto warnings = log_.warnings();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("GameTime"), std::string::npos) << warnings[0];
}

} // namespace
} // namespace vyr
