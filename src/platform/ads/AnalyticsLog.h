#pragma once
// The record of every ads call and analytics event, kept beside the player's profile in an
// SQLite file (analytics.db) so support can see what a player was shown and when. Each record is
// committed on its own; the records of this run are also kept in memory for the state dump.

#include "platform/ads/AnalyticsRecord.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace vyr {

class AnalyticsLog {
public:
    // Opens or creates the file (":memory:" for a log that is not kept). A file that is not a
    // readable analytics log is moved aside as <file>.corrupt-<date>-<time> and a fresh one is
    // made. When no file can be used at all the log warns once and keeps records in memory only:
    // analytics never stop the game.
    static std::unique_ptr<AnalyticsLog> open(const std::filesystem::path& file);

    ~AnalyticsLog();
    AnalyticsLog(const AnalyticsLog&) = delete;
    AnalyticsLog& operator=(const AnalyticsLog&) = delete;

    // `args` is a JSON object as text; `event` names what happened (see AnalyticsRecord). Only
    // the call and its arguments go to the file, where the event's name is one of the arguments.
    void append(double time, double realtime, std::string_view call, std::string_view event,
                std::string args);

    const std::vector<AnalyticsRecord>& records() const { return records_; }
    // The run number of this session's records in the file (1 for a new file).
    int64_t run() const { return run_; }
    const std::filesystem::path& path() const { return path_; }
    bool persistent() const { return db_ != nullptr; }

private:
    explicit AnalyticsLog(std::filesystem::path path);
    void connect();
    void close();

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    int64_t run_ = 1;
    std::vector<AnalyticsRecord> records_;
};

} // namespace vyr
