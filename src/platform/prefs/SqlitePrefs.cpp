#include "platform/prefs/SqlitePrefs.h"

#include "platform/engine/Log.h"
#include "platform/prefs/SqliteFile.h"

#include <sqlite3.h>

#include <sys/stat.h>

#include <bit>
#include <cassert>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace vyr {
namespace {

using namespace sqlite;

// Marks the file as ours, so a stray SQLite file of another program is never taken for a profile.
constexpr int32_t kApplicationId = 0x56797250; // "VyrP"
// A file with another version is unreadable to checkSchema, and open then moves it aside. Raising
// this number without a migration therefore makes players start with a fresh profile.
constexpr int32_t kSchemaVersion = 1;
constexpr int kBusyTimeoutMs = 5000;
// Compared character for character with the text SQLite stored, so even a change of spacing
// rejects existing files. `value` has no declared type on purpose: SQLite then keeps integers and
// text as bound, which loadValues relies on when it checks the storage class.
constexpr std::string_view kTableSql = "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, "
                                       "type INTEGER NOT NULL, value NOT NULL) WITHOUT ROWID";
constexpr Schema kSchema{kApplicationId, kSchemaVersion, "profile", "prefs", kTableSql};

// Type codes on disk, fixed whatever order PrefType's enumerators take. A float is stored as
// its 32-bit pattern in an integer so it reads back bit for bit (NaN payloads, -0.0 included).
constexpr int kIntCode = 1;
constexpr int kFloatCode = 2;
constexpr int kStringCode = 3;

void enableWal(sqlite3* db, const std::string& file) {
    const std::string mode = queryText(db, "PRAGMA journal_mode = WAL", "cannot set its journal");
    // An in-memory profile has no journal to speak of; elsewhere a refusal (a file system without
    // shared memory) still leaves durable commits, just slower ones.
    if (mode != "wal" && mode != "memory")
        log::warn("Profile {} cannot use a write-ahead log (journal mode stays '{}')", file, mode);
}

void loadValues(sqlite3* db, MemoryPrefs& cache) {
    Query rows(db, "SELECT key, type, value FROM prefs", "cannot read its values");
    while (rows.step()) {
        const std::string_view key = rows.text(0);
        const int64_t code = rows.integer(1);
        const int storage = rows.columnType(2);
        const int64_t number = rows.integer(2);
        if (code == kIntCode && storage == SQLITE_INTEGER &&
            number >= std::numeric_limits<int32_t>::min() &&
            number <= std::numeric_limits<int32_t>::max())
            cache.setInt(key, int32_t(number));
        else if (code == kFloatCode && storage == SQLITE_INTEGER && number >= 0 &&
                 number <= std::numeric_limits<uint32_t>::max()) {
            const float value = std::bit_cast<float>(uint32_t(number));
            // Left by an older build; the next write of the key replaces it.
            if (std::isfinite(value))
                cache.setFloat(key, value);
            else
                log::warn("Profile: '{}' holds {}, not a finite number; it reads as absent", key,
                          value);
        } else if (code == kStringCode && storage == SQLITE_TEXT)
            cache.setString(key, rows.text(2));
        else
            unreadable(fmt::format("the value of key '{}' is malformed", key));
    }
}

void createFolder(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.parent_path();
    // A bare file name such as "profile.db" has no parent, and asking to create an empty path
    // would fail.
    if (folder.empty())
        return;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec)
        throw std::runtime_error(fmt::format("cannot create the folder {} for the profile {}: {}",
                                             folder.string(), file.string(), ec.message()));
}

// Returns the step's own code and resets at once, so the statement is ready for its next use and
// holds no locks meanwhile.
int run(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    return rc;
}

// A profile is a plain file: a FIFO would hang the first read, a device or a folder is no place
// for the player's progress. A missing file is made later.
void requireRegularFile(const std::filesystem::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 || S_ISREG(st.st_mode))
        return;
    const char* what = S_ISDIR(st.st_mode)                          ? "a folder"
                       : S_ISFIFO(st.st_mode)                       ? "a FIFO"
                       : S_ISSOCK(st.st_mode)                       ? "a socket"
                       : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) ? "a device"
                                                                    : "not a regular file";
    throw std::runtime_error(
        fmt::format("the profile {} is {}, not a profile file", file.string(), what));
}

// Test hook: VYR_KILL_AFTER_COMMITS=N kills the process with SIGKILL right after the N-th durable
// commit of the profile, so a test can stop the game at each of its writes; 0 kills never and
// logs how many commits the run made when the profile closes.
struct KillHook {
    bool armed = false;
    long killAfter = 0;
    long commits = 0;
};

KillHook& killHook() {
    static KillHook hook = [] {
        KillHook h;
        if (const char* value = std::getenv("VYR_KILL_AFTER_COMMITS"); value && *value) {
            h.armed = true;
            h.killAfter = std::strtol(value, nullptr, 10);
        }
        return h;
    }();
    return hook;
}

void committed() {
    KillHook& hook = killHook();
    if (hook.armed && ++hook.commits == hook.killAfter)
        std::raise(SIGKILL);
}

} // namespace

void SqlitePrefs::CloseDb::operator()(sqlite3* db) const {
    sqlite3_close(db);
}
void SqlitePrefs::Finalize::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

std::unique_ptr<SqlitePrefs> SqlitePrefs::open(const std::filesystem::path& file) {
    if (file.empty())
        throw std::runtime_error("an empty file name names no profile");
    std::unique_ptr<ProfileLock> lock;
    if (file != ":memory:") {
        requireRegularFile(file);
        createFolder(file);
        lock = std::make_unique<ProfileLock>(file);
    }
    // The lock outlives a failed first try: the file is ours while it is moved aside.
    const auto opened = [&lock, &file] {
        auto prefs = std::unique_ptr<SqlitePrefs>(new SqlitePrefs(file));
        prefs->lock_ = std::move(lock);
        return prefs;
    };
    try {
        return opened();
    } catch (const OpenError& e) {
        if (!e.unreadable)
            throw std::runtime_error(
                fmt::format("cannot open the profile {}: {}", file.string(), e.what()));
        std::filesystem::path moved;
        try {
            moved = moveAside(file);
        } catch (const std::runtime_error& moveError) {
            throw std::runtime_error(fmt::format("the profile {} is not readable ({}) and {}",
                                                 file.string(), e.what(), moveError.what()));
        }
        log::warn("Profile {} was not a readable profile ({}); moved it to {} and started a "
                  "fresh profile",
                  file.string(), e.what(), moved.string());
    }
    try {
        return opened();
    } catch (const OpenError& e) {
        throw std::runtime_error(
            fmt::format("cannot create a fresh profile at {}: {}", file.string(), e.what()));
    }
}

// Relies on the declaration order in the class: cache_ must exist before connect fills it, and db_
// must be open with its table in place before the statements can be compiled.
SqlitePrefs::SqlitePrefs(std::filesystem::path file)
    : path_(std::move(file))
    , db_(connect(path_.string(), cache_))
    , begin_(prepare("BEGIN IMMEDIATE"))
    , commit_(prepare("COMMIT"))
    , rollback_(prepare("ROLLBACK"))
    , upsert_(prepare("INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)"))
    , erase_(prepare("DELETE FROM prefs WHERE key = ?1")) {}

SqlitePrefs::~SqlitePrefs() {
    // Only a caller that threw past its batch gets here with one open: half a batch is no batch.
    if (batchDepth_ > 0) {
        run(rollback_.get());
        log::warn("Profile {} closed inside a batch of changes; they are not saved",
                  path_.string());
    }
    const KillHook& hook = killHook();
    if (hook.armed && hook.killAfter == 0 && path_ != ":memory:")
        log::info("Profile {}: {} durable commits", path_.string(), hook.commits);
}

SqlitePrefs::Db SqlitePrefs::connect(const std::string& file, MemoryPrefs& cache) {
    if (file != ":memory:")
        checkHeader(file);
    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Db db(raw);
    if (rc != SQLITE_OK)
        fail(raw, rc, "cannot open it");
    sqlite3_extended_result_codes(raw, 1);
    // A second game process (or a tool) holding the lock is waited for, not treated as an error.
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    exec(raw, "PRAGMA synchronous = FULL", "cannot read it");

    const bool blank = isBlank(raw);
    const bool readOnly = sqlite3_db_readonly(raw, "main") == 1;
    if (blank && readOnly)
        throw OpenError(false, "it is empty and read-only");
    // Checked before anything is written, so a file that is not ours stays exactly as it was.
    if (!blank)
        checkSchema(raw, kSchema);
    if (!readOnly)
        enableWal(raw, file);
    if (blank) {
        createOrCheckSchema(raw, kSchema);
        committed();
    }
    loadValues(raw, cache);
    return db;
}

SqlitePrefs::Statement SqlitePrefs::prepare(const char* sql) const {
    sqlite3_stmt* statement = nullptr;
    const int rc =
        sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    if (rc != SQLITE_OK)
        fail(db_.get(), rc, "cannot prepare its statements");
    return Statement(statement);
}

const std::filesystem::path& SqlitePrefs::path() const {
    return path_;
}

int32_t SqlitePrefs::getInt(std::string_view key, int32_t fallback) const {
    return cache_.getInt(key, fallback);
}

float SqlitePrefs::getFloat(std::string_view key, float fallback) const {
    return cache_.getFloat(key, fallback);
}

std::string SqlitePrefs::getString(std::string_view key, std::string_view fallback) const {
    return cache_.getString(key, fallback);
}

bool SqlitePrefs::hasKey(std::string_view key) const {
    return cache_.hasKey(key);
}

void SqlitePrefs::forEach(
    const std::function<void(const std::string&, const PrefValue&)>& fn) const {
    cache_.forEach(fn);
}

// An unchanged value is not skipped: each call costs a full commit, so this is not for per-frame
// use.
void SqlitePrefs::setInt(std::string_view key, int32_t value) {
    cache_.setInt(key, value);
    bindText(upsert_.get(), 1, key);
    sqlite3_bind_int(upsert_.get(), 2, kIntCode);
    sqlite3_bind_int(upsert_.get(), 3, value);
    persist(upsert_.get(), key);
}

void SqlitePrefs::setFloat(std::string_view key, float value) {
    if (!MemoryPrefs::storable(key, value))
        return;
    cache_.setFloat(key, value);
    bindText(upsert_.get(), 1, key);
    sqlite3_bind_int(upsert_.get(), 2, kFloatCode);
    sqlite3_bind_int64(upsert_.get(), 3, std::bit_cast<uint32_t>(value));
    persist(upsert_.get(), key);
}

void SqlitePrefs::setString(std::string_view key, std::string_view value) {
    cache_.setString(key, value);
    bindText(upsert_.get(), 1, key);
    sqlite3_bind_int(upsert_.get(), 2, kStringCode);
    bindText(upsert_.get(), 3, value);
    persist(upsert_.get(), key);
}

void SqlitePrefs::deleteKey(std::string_view key) {
    cache_.deleteKey(key);
    bindText(erase_.get(), 1, key);
    persist(erase_.get(), key);
}

void SqlitePrefs::beginBatch() {
    if (batchDepth_++ == 0)
        batchResult_ = run(begin_.get());
}

void SqlitePrefs::endBatch() {
    assert(batchDepth_ > 0 && "endBatch without beginBatch");
    if (--batchDepth_ == 0)
        finish(batchResult_, {}, true);
}

void SqlitePrefs::persist(sqlite3_stmt* change, std::string_view key) {
    if (batchDepth_ > 0) {
        // After the first failure the batch is lost anyway; the rest only reach the cache.
        if (batchResult_ == SQLITE_DONE)
            batchResult_ = run(change);
        sqlite3_clear_bindings(change);
        return;
    }
    int rc = run(begin_.get());
    if (rc == SQLITE_DONE)
        rc = run(change);
    // The bound key and value are views into the caller's memory.
    sqlite3_clear_bindings(change);
    finish(rc, key, false);
}

void SqlitePrefs::finish(int rc, std::string_view key, bool batch) {
    if (rc == SQLITE_DONE)
        rc = run(commit_.get());
    if (rc == SQLITE_DONE) {
        committed();
        return;
    }
    const std::string message = describe(db_.get(), rc);
    if (!sqlite3_get_autocommit(db_.get()))
        run(rollback_.get());
    log::warnOnce(fmt::format("prefs-write:{}:{}", path_.string(), rc),
                  "Cannot save {} to the profile {}: {}; changes to it last only until the "
                  "game exits",
                  batch ? std::string("a batch of changes") : fmt::format("'{}'", key),
                  path_.string(), message);
}

} // namespace vyr
