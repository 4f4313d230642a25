#pragma once
// The player's profile on disk: one SQLite file, every write committed durably before it returns
// (a crash right after saving the cash loses nothing), and every read served from an in-memory
// copy loaded at open so the HUD never runs SQL. A damaged file is moved aside, never deleted.
// One game process holds a profile at a time (ProfileLock).

#include "platform/prefs/MemoryPrefs.h"
#include "platform/prefs/ProfileLock.h"

#include <filesystem>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace vyr {

class SqlitePrefs final : public Prefs {
public:
    // Opens (creating folder and file as needed) or recovers a corrupt file as described. Throws
    // std::runtime_error with a clear one-line message when even a fresh profile cannot be
    // created, when the path names something other than a regular file (a folder, a FIFO, a
    // device) and when another game process holds the profile. ":memory:" gives a profile that
    // lives in memory only.
    static std::unique_ptr<SqlitePrefs> open(const std::filesystem::path& file);

    ~SqlitePrefs() override;
    SqlitePrefs(const SqlitePrefs&) = delete;
    SqlitePrefs& operator=(const SqlitePrefs&) = delete;

    const std::filesystem::path& path() const;

    int32_t getInt(std::string_view key, int32_t fallback = 0) const override;
    float getFloat(std::string_view key, float fallback = 0.0f) const override;
    std::string getString(std::string_view key, std::string_view fallback = {}) const override;
    // A write that cannot reach the disk (disk full, read-only file, lock held too long) is logged
    // once per cause and still shows in reads until the game exits.
    void setInt(std::string_view key, int32_t value) override;
    void setFloat(std::string_view key, float value) override;
    void setString(std::string_view key, std::string_view value) override;
    bool hasKey(std::string_view key) const override;
    void deleteKey(std::string_view key) override;
    void
    forEach(const std::function<void(const std::string&, const PrefValue&)>& fn) const override;
    // One immediate transaction from the outermost begin to its end. A write that fails inside
    // rolls the whole batch back (logged once per cause); the batch's values still show in reads
    // until the game exits.
    void beginBatch() override;
    void endBatch() override;

private:
    struct CloseDb {
        void operator()(sqlite3* db) const;
    };
    struct Finalize {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Db = std::unique_ptr<sqlite3, CloseDb>;
    using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;

    explicit SqlitePrefs(std::filesystem::path file);
    // Opens the file, creating or checking the schema, and fills `cache` with its values.
    static Db connect(const std::string& file, MemoryPrefs& cache);
    Statement prepare(const char* sql) const;
    // Runs `change` (already bound) in its own immediate transaction, or in the open batch, then
    // unbinds it.
    void persist(sqlite3_stmt* change, std::string_view key);
    // Ends the transaction: COMMIT when rc, the result of its writes so far, is SQLITE_DONE, else
    // (or when COMMIT fails) ROLLBACK and one warning naming the lost key or batch.
    void finish(int rc, std::string_view key, bool batch);

    std::unique_ptr<ProfileLock> lock_; // null for ":memory:"; released after the database closes
    std::filesystem::path path_;
    MemoryPrefs cache_;
    Db db_;
    Statement begin_;
    Statement commit_;
    Statement rollback_;
    Statement upsert_;
    Statement erase_;
    int batchDepth_ = 0;
    int batchResult_ = 0; // SQLITE_DONE while the open batch's writes succeed
};

} // namespace vyr
