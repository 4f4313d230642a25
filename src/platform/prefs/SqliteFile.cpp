#include "platform/prefs/SqliteFile.h"

#include <fmt/core.h>
#include <sqlite3.h>

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>

namespace vyr::sqlite {
namespace {

bool writable(const std::filesystem::path& path) {
    return ::access(path.c_str(), W_OK) == 0;
}

// A refused write: whose permission is missing, the file's or its folder's (where SQLite must
// create its log). Without a file to look at, the plain cause.
std::string refusal(const std::filesystem::path& file, std::string_view fallback) {
    if (file.empty())
        return std::string(fallback);
    const std::filesystem::path folder =
        file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
    if (!writable(folder))
        return fmt::format("its folder {} is not writable", folder.string());
    std::error_code ec;
    if (std::filesystem::exists(file, ec) && !writable(file))
        return "the file is read-only";
    return std::string(fallback);
}

} // namespace

std::string describeSystemError(int systemErrno, const std::filesystem::path& file) {
    switch (systemErrno) {
    case EACCES:
    case EPERM: return refusal(file, "permission denied");
    case EROFS: return "the file system is read-only";
    case ENOSPC: return "the disk is full";
    case EDQUOT: return "the disk quota is used up";
    case EFBIG: return "the file has reached the size limit";
    case ENOENT: return "its folder does not exist";
    case EISDIR: return "it is a folder";
    case ENOLCK: return "the file system cannot lock files";
    default: return std::strerror(systemErrno);
    }
}

std::string describe(int rc, int systemErrno, std::string_view sqliteMessage,
                     const std::filesystem::path& file) {
    std::string cause;
    switch (rc & 0xff) {
    case SQLITE_FULL: cause = "the disk is full"; break;
    case SQLITE_READONLY: cause = refusal(file, "the file is read-only"); break;
    case SQLITE_NOTADB: cause = "it is not a database"; break;
    case SQLITE_CORRUPT: cause = "it is damaged"; break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: cause = "another program holds its lock"; break;
    case SQLITE_NOLFS: cause = "the file system cannot hold files this large"; break;
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        cause = systemErrno != 0 ? describeSystemError(systemErrno, file)
                                 : refusal(file, "it cannot be opened");
        break;
    case SQLITE_IOERR:
        // SQLite keeps the errno of a failed write only sometimes (a full disk comes as
        // SQLITE_FULL): the extended code still says which step failed.
        if (systemErrno != 0)
            cause = describeSystemError(systemErrno, file);
        else if (rc == SQLITE_IOERR_WRITE)
            cause = "the disk refused the write (it may be full, or the file at its size limit)";
        else if (rc == SQLITE_IOERR_FSYNC || rc == SQLITE_IOERR_DIR_FSYNC)
            cause = "the disk did not confirm the write";
        else if (rc == SQLITE_IOERR_READ || rc == SQLITE_IOERR_SHORT_READ)
            cause = "the file cannot be read back";
        else if (rc == SQLITE_IOERR_SHMOPEN || rc == SQLITE_IOERR_SHMSIZE ||
                 rc == SQLITE_IOERR_SHMMAP)
            cause = refusal(file, "its shared index beside it cannot be made");
        else
            cause = "the disk reported an input/output error";
        break;
    default: break;
    }
    if (cause.empty())
        return std::string(sqliteMessage);
    return fmt::format("{} ({})", cause, sqliteMessage);
}

std::string describe(sqlite3* db, int rc) {
    if (!db)
        return describe(rc, 0, sqlite3_errstr(rc), {});
    const char* file = sqlite3_db_filename(db, "main");
    return describe(rc, sqlite3_system_errno(db), sqlite3_errmsg(db),
                    file ? std::filesystem::path(file) : std::filesystem::path());
}

void fail(sqlite3* db, int rc, std::string_view doing) {
    const int primary = rc & 0xff;
    throw OpenError(primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB,
                    fmt::format("{}: {}", doing, describe(db, rc)));
}

void unreadable(const std::string& what) {
    throw OpenError(true, what);
}

// Compiles only the first statement in `sql`. `doing` is kept as a view, so its text must outlive
// the Query. If this throws, the destructor does not run, but SQLite leaves the statement null on
// failure, so nothing leaks.
Query::Query(sqlite3* db, std::string_view sql, std::string_view doing)
    : db_(db)
    , doing_(doing) {
    const int rc = sqlite3_prepare_v2(db, sql.data(), int(sql.size()), &statement_, nullptr);
    if (rc != SQLITE_OK)
        fail(db, rc, doing);
}

Query::~Query() {
    sqlite3_finalize(statement_);
}

bool Query::step() {
    const int rc = sqlite3_step(statement_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        fail(db_, rc, doing_);
    return rc == SQLITE_ROW;
}

int64_t Query::integer(int column) const {
    return sqlite3_column_int64(statement_, column);
}

std::string_view Query::text(int column) const {
    return columnText(statement_, column);
}

int Query::columnType(int column) const {
    return sqlite3_column_type(statement_, column);
}

void exec(sqlite3* db, std::string_view sql, std::string_view doing) {
    Query query(db, sql, doing);
    while (query.step()) {
    }
}

int64_t queryInteger(sqlite3* db, std::string_view sql, std::string_view doing) {
    Query query(db, sql, doing);
    return query.step() ? query.integer(0) : 0;
}

std::string queryText(sqlite3* db, std::string_view sql, std::string_view doing) {
    Query query(db, sql, doing);
    // The text is copied while the statement still exists; finalizing it frees the memory the view
    // points to.
    return query.step() ? std::string(query.text(0)) : std::string();
}

std::string_view columnText(sqlite3_stmt* statement, int column) {
    // Text first, byte count second: fetching the text may convert the value, and the count must
    // describe the converted form.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string_view(text, size_t(sqlite3_column_bytes(statement, column)))
                : std::string_view();
}

void bindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // A null pointer would bind SQL NULL, and an empty key or value is a real value.
    sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(),
                        SQLITE_STATIC, SQLITE_UTF8);
}

void checkHeader(const std::filesystem::path& file) {
    // Fifteen characters plus the terminating zero, which belongs to the on-disk header too. A
    // file of 7 bytes is refused by the length test even if those bytes match.
    constexpr char kMagic[16] = "SQLite format 3";
    std::ifstream in(file, std::ios::binary);
    char header[sizeof kMagic] = {};
    in.read(header, sizeof header);
    const std::streamsize got = in.gcount();
    // Nothing read: a missing or blank file (SQLite creates it) or one SQLite explains better.
    if (got == 0)
        return;
    if (got < std::streamsize(sizeof kMagic) || std::memcmp(header, kMagic, sizeof kMagic) != 0)
        unreadable("it is not an SQLite database");
}

bool isBlank(sqlite3* db) {
    constexpr std::string_view doing = "cannot read it";
    return queryInteger(db, "SELECT count(*) FROM sqlite_schema", doing) == 0 &&
           queryInteger(db, "PRAGMA application_id", doing) == 0 &&
           queryInteger(db, "PRAGMA user_version", doing) == 0;
}

void checkSchema(sqlite3* db, const Schema& schema) {
    constexpr std::string_view doing = "cannot read it";
    if (int64_t id = queryInteger(db, "PRAGMA application_id", doing); id != schema.applicationId)
        unreadable(
            fmt::format("it is an SQLite database of another kind (application_id {:#x})", id));
    if (int64_t version = queryInteger(db, "PRAGMA user_version", doing); version != schema.version)
        unreadable(fmt::format("it has {} version {}, the game reads version {}", schema.kind,
                               version, schema.version));
    const std::string tableSql =
        queryText(db,
                  fmt::format("SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = '{}'",
                              schema.table),
                  doing);
    if (tableSql != schema.tableSql)
        unreadable(fmt::format("its {} table is missing or has another shape", schema.table));
    std::string check = queryText(db, "PRAGMA integrity_check", "integrity check failed");
    if (check == "ok")
        return;
    // SQLite's report lists every damaged page on its own line; the first says enough for the
    // one-line warning.
    constexpr std::string_view banner = "*** in database main ***\n";
    if (check.starts_with(banner))
        check.erase(0, banner.size());
    unreadable(fmt::format("integrity check failed: {}", check.substr(0, check.find('\n'))));
}

// An error on the way leaves the transaction open, and closing the connection then rolls it back,
// so no half-stamped file remains. The blank test is made under the write lock, which keeps its
// answer true until COMMIT.
void createOrCheckSchema(sqlite3* db, const Schema& schema) {
    const std::string doing = fmt::format("cannot create the {}", schema.kind);
    exec(db, "BEGIN IMMEDIATE", doing);
    if (isBlank(db)) {
        exec(db, schema.tableSql, doing);
        exec(db, fmt::format("PRAGMA application_id = {}", schema.applicationId), doing);
        exec(db, fmt::format("PRAGMA user_version = {}", schema.version), doing);
    } else {
        checkSchema(db, schema);
    }
    exec(db, "COMMIT", doing);
}

namespace {

std::string timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

bool present(const std::filesystem::path& file) {
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link still counts as a name in use.
    return std::filesystem::exists(std::filesystem::symlink_status(file, ec));
}

constexpr const char* kCompanions[] = {"", "-wal", "-shm"};

} // namespace

std::filesystem::path moveAside(const std::filesystem::path& file) {
    const std::string base = file.string() + ".corrupt-" + timestamp();
    std::string target = base;
    // The three names are judged as a set: if even one companion of the base name exists, the next
    // candidates are base-2, then base-3, until a whole set is free.
    for (int n = 2;; ++n) {
        bool taken = false;
        for (const char* suffix : kCompanions)
            taken = taken || present(target + suffix);
        if (!taken)
            break;
        target = fmt::format("{}-{}", base, n);
    }
    // The main file goes first, so if it cannot be renamed the companions are still beside it.
    for (const char* suffix : kCompanions) {
        const std::filesystem::path from = file.string() + suffix;
        if (!present(from))
            continue;
        std::error_code ec;
        std::filesystem::rename(from, target + suffix, ec);
        if (ec)
            throw std::runtime_error(
                fmt::format("cannot move {} aside to {}: {}", from.string(), target, ec.message()));
    }
    return target;
}

} // namespace vyr::sqlite
