#include "platform/ads/AnalyticsLog.h"

#include "platform/engine/Log.h"

#include <fmt/core.h>
#include <sqlite3.h>

#include <cstring>
#include <ctime>
#include <fstream>
#include <stdexcept>

namespace vyr {
namespace {

// Marks the file as ours, so another program's database is never taken for the log.
constexpr int32_t kApplicationId = 0x56797241; // "VyrA"
constexpr int32_t kSchemaVersion = 1;
constexpr int kBusyTimeoutMs = 2000;
constexpr std::string_view kTableSql =
    "CREATE TABLE calls (id INTEGER PRIMARY KEY, run INTEGER NOT NULL, time REAL NOT NULL, "
    "realtime REAL NOT NULL, call TEXT NOT NULL, args TEXT NOT NULL)";

// `unreadable`: the file is not a usable log and may be moved aside; other failures (no
// permission, locked, I/O) leave it alone.
struct OpenError : std::runtime_error {
    OpenError(bool unreadable, const std::string& what)
        : std::runtime_error(what)
        , unreadable(unreadable) {}
    bool unreadable;
};

[[noreturn]] void fail(sqlite3* db, int rc, std::string_view doing) {
    const int primary = rc & 0xff;
    throw OpenError(primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB,
                    fmt::format("{}: {}", doing, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
}

void exec(sqlite3* db, std::string_view sql) {
    const std::string text(sql);
    const int rc = sqlite3_exec(db, text.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        fail(db, rc, "cannot use it");
}

// First column of the first row as text ("" for none).
std::string queryText(sqlite3* db, std::string_view sql) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.data(), int(sql.size()), &statement, nullptr);
    if (rc != SQLITE_OK)
        fail(db, rc, "cannot read it");
    std::string out;
    rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        out = text ? text : "";
    }
    sqlite3_finalize(statement);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        fail(db, rc, "cannot read it");
    return out;
}

// SQLite would take a stray -wal beside a garbage file for its own; refuse before it looks.
void checkHeader(const std::filesystem::path& file) {
    constexpr char kMagic[16] = "SQLite format 3";
    std::ifstream in(file, std::ios::binary);
    char header[sizeof kMagic] = {};
    in.read(header, sizeof header);
    const std::streamsize got = in.gcount();
    if (got != 0 &&
        (got < std::streamsize(sizeof kMagic) || std::memcmp(header, kMagic, sizeof kMagic) != 0))
        throw OpenError(true, "it is not an SQLite database");
}

void prepareSchema(sqlite3* db) {
    exec(db, "BEGIN IMMEDIATE");
    const bool blank = queryText(db, "SELECT count(*) FROM sqlite_schema") == "0" &&
                       queryText(db, "PRAGMA application_id") == "0";
    if (blank) {
        exec(db, kTableSql);
        exec(db, fmt::format("PRAGMA application_id = {}", kApplicationId));
        exec(db, fmt::format("PRAGMA user_version = {}", kSchemaVersion));
        exec(db, "COMMIT");
        return;
    }
    exec(db, "COMMIT");
    if (queryText(db, "PRAGMA application_id") != std::to_string(kApplicationId))
        throw OpenError(true, "it is an SQLite database of another kind");
    if (queryText(db, "PRAGMA user_version") != std::to_string(kSchemaVersion))
        throw OpenError(true, "it has another analytics log version");
    if (queryText(db, "SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = 'calls'") !=
        kTableSql)
        throw OpenError(true, "its calls table is missing or has another shape");
    if (const std::string check = queryText(db, "PRAGMA quick_check"); check != "ok")
        throw OpenError(true, "integrity check failed: " + check.substr(0, check.find('\n')));
}

std::string timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

bool present(const std::string& file) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(file, ec));
}

// Renames the file with its -wal and -shm companions (an old log replayed into a fresh file
// would bring the damage back) to a name none of them would overwrite.
std::string moveAside(const std::filesystem::path& file) {
    constexpr const char* kCompanions[] = {"", "-wal", "-shm"};
    const std::string base = file.string() + ".corrupt-" + timestamp();
    std::string target = base;
    for (int n = 2;; ++n) {
        bool taken = false;
        for (const char* suffix : kCompanions)
            taken = taken || present(target + suffix);
        if (!taken)
            break;
        target = fmt::format("{}-{}", base, n);
    }
    for (const char* suffix : kCompanions) {
        const std::string from = file.string() + suffix;
        if (!present(from))
            continue;
        std::error_code ec;
        std::filesystem::rename(from, target + suffix, ec);
        if (ec)
            throw std::runtime_error(
                fmt::format("cannot move {} aside to {}: {}", from, target, ec.message()));
    }
    return target;
}

void bindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(),
                        SQLITE_STATIC, SQLITE_UTF8);
}

} // namespace

std::unique_ptr<AnalyticsLog> AnalyticsLog::open(const std::filesystem::path& file) {
    std::unique_ptr<AnalyticsLog> log(new AnalyticsLog(file));
    try {
        try {
            log->connect();
        } catch (const OpenError& e) {
            if (!e.unreadable)
                throw;
            log->close();
            const std::string moved = moveAside(file);
            log::warn("Analytics log {} was not readable ({}); moved it to {} and started a "
                      "fresh log",
                      file.string(), e.what(), moved);
            log->connect();
        }
    } catch (const std::exception& e) {
        log->close();
        log::warn("Analytics log {} cannot be used ({}); this run's analytics stay in memory",
                  file.string(), e.what());
    }
    return log;
}

AnalyticsLog::AnalyticsLog(std::filesystem::path path)
    : path_(std::move(path)) {}

AnalyticsLog::~AnalyticsLog() {
    close();
}

void AnalyticsLog::close() {
    sqlite3_finalize(insert_);
    insert_ = nullptr;
    sqlite3_close(db_);
    db_ = nullptr;
}

void AnalyticsLog::connect() {
    const std::string file = path_.string();
    if (file != ":memory:") {
        std::error_code ec;
        if (path_.has_parent_path())
            std::filesystem::create_directories(path_.parent_path(), ec);
        checkHeader(path_);
    }
    int rc =
        sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK)
        fail(db_, rc, "cannot open it");
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    prepareSchema(db_);
    // A lost last record on a power cut is acceptable; a slow frame on every call is not.
    queryText(db_, "PRAGMA journal_mode = WAL");
    exec(db_, "PRAGMA synchronous = NORMAL");
    run_ = std::stoll(queryText(db_, "SELECT coalesce(max(run), 0) + 1 FROM calls"));
    constexpr std::string_view insert =
        "INSERT INTO calls (run, time, realtime, call, args) VALUES (?1, ?2, ?3, ?4, ?5)";
    rc = sqlite3_prepare_v3(db_, insert.data(), int(insert.size()), SQLITE_PREPARE_PERSISTENT,
                            &insert_, nullptr);
    if (rc != SQLITE_OK)
        fail(db_, rc, "cannot prepare its statements");
}

void AnalyticsLog::append(double time, double realtime, std::string_view call, std::string args) {
    AnalyticsRecord& r = records_.emplace_back();
    r.time = time;
    r.realtime = realtime;
    r.call = call;
    r.args = std::move(args);
    if (!insert_)
        return;
    // One statement in autocommit mode: one transaction per record.
    sqlite3_bind_int64(insert_, 1, run_);
    sqlite3_bind_double(insert_, 2, time);
    sqlite3_bind_double(insert_, 3, realtime);
    bindText(insert_, 4, r.call);
    bindText(insert_, 5, r.args);
    const int rc = sqlite3_step(insert_);
    sqlite3_reset(insert_);
    sqlite3_clear_bindings(insert_);
    if (rc != SQLITE_DONE)
        log::warnOnce(fmt::format("analytics-write:{}:{}", path_.string(), rc),
                      "Cannot write to the analytics log {}: {}; records stay in memory",
                      path_.string(), sqlite3_errmsg(db_));
}

} // namespace vyr
