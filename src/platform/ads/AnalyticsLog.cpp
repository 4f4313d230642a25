#include "platform/ads/AnalyticsLog.h"

#include "platform/engine/Log.h"
#include "platform/prefs/SqliteFile.h"

#include <fmt/core.h>
#include <sqlite3.h>

namespace vyr {
namespace {

using namespace sqlite;

// Marks the file as ours, so another program's database is never taken for the log.
constexpr int32_t kApplicationId = 0x56797241; // "VyrA"
constexpr int32_t kSchemaVersion = 1;
// How long SQLite keeps retrying a locked database, in milliseconds, before a call reports busy.
constexpr int kBusyTimeoutMs = 2000;
constexpr std::string_view kTableSql =
    "CREATE TABLE calls (id INTEGER PRIMARY KEY, run INTEGER NOT NULL, time REAL NOT NULL, "
    "realtime REAL NOT NULL, call TEXT NOT NULL, args TEXT NOT NULL)";

constexpr Schema kSchema{kApplicationId, kSchemaVersion, "analytics log", "calls", kTableSql};

} // namespace

std::unique_ptr<AnalyticsLog> AnalyticsLog::open(const std::filesystem::path& file) {
    std::unique_ptr<AnalyticsLog> log(new AnalyticsLog(file));
    try {
        try {
            log->connect();
        } catch (const OpenError& e) {
            // Only an unreadable file is moved aside. Other open errors go to the outer handler,
            // which leaves the file in place.
            if (!e.unreadable)
                throw;
            // The connection must be released before the file is moved from under it.
            log->close();
            const std::string moved = moveAside(file).string();
            log::warn("Analytics log {} was not readable ({}); moved it to {} and started a "
                      "fresh log",
                      file.string(), e.what(), moved);
            log->connect();
        }
    } catch (const std::exception& e) {
        // A failure can come halfway through connect(). Closing leaves both handles null, so
        // persistent() returns false and append() keeps to memory.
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
    // The statement goes first, since sqlite3_close refuses to close a connection that still has
    // unfinalized statements. Both calls accept null, and clearing the pointers lets close() run
    // again from the destructor.
    sqlite3_finalize(insert_);
    insert_ = nullptr;
    sqlite3_close(db_);
    db_ = nullptr;
}

void AnalyticsLog::connect() {
    const std::string file = path_.string();
    if (file != ":memory:") {
        std::error_code ec;
        // The error code is deliberately not examined: if the directory is missing, opening the
        // file below fails and reports it.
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
    createOrCheckSchema(db_, kSchema);
    // A lost last record on a power cut is acceptable; a slow frame on every call is not.
    queryText(db_, "PRAGMA journal_mode = WAL", "cannot set its journal");
    exec(db_, "PRAGMA synchronous = NORMAL", "cannot use it");
    // max(run) is NULL in an empty table, so coalesce makes the first run 1; after a last stored
    // run of 7 this one is 8.
    run_ =
        std::stoll(queryText(db_, "SELECT coalesce(max(run), 0) + 1 FROM calls", "cannot read it"));
    constexpr std::string_view insert =
        "INSERT INTO calls (run, time, realtime, call, args) VALUES (?1, ?2, ?3, ?4, ?5)";
    rc = sqlite3_prepare_v3(db_, insert.data(), int(insert.size()), SQLITE_PREPARE_PERSISTENT,
                            &insert_, nullptr);
    if (rc != SQLITE_OK)
        fail(db_, rc, "cannot prepare its statements");
}

void AnalyticsLog::append(double time, double realtime, std::string_view call,
                          std::string_view event, std::string args) {
    AnalyticsRecord& r = records_.emplace_back();
    r.time = time;
    r.realtime = realtime;
    r.call = call;
    r.event = event;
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
