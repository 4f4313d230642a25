#pragma once
// What the game's own SQLite files (the profile, the analytics log) share: one-off queries while
// opening, a schema stamped with our application id and version and checked on every open, and
// moving a damaged file aside with its journal companions instead of ever deleting it.

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace vyr::sqlite {

// `unreadable`: the file is not a usable file of its kind and may be moved aside; any other
// failure (locked, no permission, I/O) leaves a possibly good file alone.
struct OpenError : std::runtime_error {
    OpenError(bool unreadable, const std::string& what)
        : std::runtime_error(what)
        , unreadable(unreadable) {}
    bool unreadable;
};

// What went wrong in the player's words ("the disk is full", "its folder /x is not writable"),
// from SQLite's extended code rc, the errno of the failed system call (0 if none) and SQLite's own
// message, which follows in parentheses. `file` is the database's path, or empty.
std::string describe(int rc, int systemErrno, std::string_view sqliteMessage,
                     const std::filesystem::path& file);
// The cause of a failed system call on `file` in the same words.
std::string describeSystemError(int systemErrno, const std::filesystem::path& file);
// The same for the last failure on `db`.
std::string describe(sqlite3* db, int rc);

// Throws OpenError for SQLite's code rc; `doing` names the step ("cannot open it").
[[noreturn]] void fail(sqlite3* db, int rc, std::string_view doing);
[[noreturn]] void unreadable(const std::string& what);

// A one-off statement during open; every failure throws.
class Query {
public:
    Query(sqlite3* db, std::string_view sql, std::string_view doing);
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    // True with a row ready, false when done.
    bool step();
    int64_t integer(int column) const;
    std::string_view text(int column) const;
    int columnType(int column) const;

private:
    sqlite3* db_;
    std::string_view doing_;
    sqlite3_stmt* statement_ = nullptr;
};

void exec(sqlite3* db, std::string_view sql, std::string_view doing);
int64_t queryInteger(sqlite3* db, std::string_view sql, std::string_view doing);
std::string queryText(sqlite3* db, std::string_view sql, std::string_view doing);

// The text of a column; an empty view for NULL.
std::string_view columnText(sqlite3_stmt* statement, int column);
// Binds text that outlives the statement's next step; empty text is a value, not NULL.
void bindText(sqlite3_stmt* statement, int index, std::string_view text);

// Refuses (unreadable) a file that does not start like a database before SQLite touches it:
// SQLite would take a stray -wal beside a garbage file for its own log and replay it. A missing
// or empty file passes.
void checkHeader(const std::filesystem::path& file);

// What one of our files holds: a single table, stamped with our marks.
struct Schema {
    int32_t applicationId;     // PRAGMA application_id: ours, not another program's database
    int32_t version;           // PRAGMA user_version: the layout this build reads
    std::string_view kind;     // "profile", "analytics log": for messages
    std::string_view table;    // the table's name
    std::string_view tableSql; // its CREATE TABLE statement, compared as SQLite stores it
};

// Nothing in the file yet, not even another program's marks.
bool isBlank(sqlite3* db);
// Throws unreadable unless the file has our marks, the table as it should be and passes
// SQLite's integrity check.
void checkSchema(sqlite3* db, const Schema& schema);
// In one transaction: creates the table and marks on a blank file, checks them otherwise
// (another process may have created them while this one waited for the lock).
void createOrCheckSchema(sqlite3* db, const Schema& schema);

// Renames the file and its -wal/-shm companions to "<file>.corrupt-<date>-<time>[-n]", a name
// none of them would overwrite; the companions must go too, or SQLite would replay an old log
// into the fresh file. Returns the new name; throws std::runtime_error when a rename fails.
std::filesystem::path moveAside(const std::filesystem::path& file);

} // namespace vyr::sqlite
