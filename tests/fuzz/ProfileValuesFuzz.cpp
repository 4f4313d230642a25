// The profile's value codec. The input writes rows straight into a profile file (any key, any
// type code, any SQLite storage class: what a damaged or hand-edited file may hold), opens it,
// then makes a run of ordinary writes. Opening never throws for a file we may replace, and every
// value the game sees must read back bit for bit once the file is opened again.
#include "platform/prefs/SqlitePrefs.h"
#include "support/FuzzSupport.h"

#include <fuzzer/FuzzedDataProvider.h>
#include <sqlite3.h>

#include <bit>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace vyr;

namespace {

// A folder of this process's own in memory where one exists: every write is synced to disk.
const fs::path& scratch() {
    static const fs::path folder = [] {
        fs::path base =
            fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        fs::path f = base / ("vyr-fuzz-profile-" + std::to_string(getpid()));
        fs::create_directories(f);
        std::atexit([] { fs::remove_all(scratch()); });
        return f;
    }();
    return folder;
}

// A value as the game sees it, floats by their bits (NaN payloads and -0.0 must survive).
struct Seen {
    PrefType type;
    int32_t i;
    uint32_t bits;
    std::string s;
    bool operator==(const Seen&) const = default;
};

std::map<std::string, Seen> snapshot(const Prefs& prefs) {
    std::map<std::string, Seen> out;
    prefs.forEach([&](const std::string& key, const PrefValue& v) {
        out[key] = {v.type, v.type == PrefType::Int ? v.i : 0,
                    v.type == PrefType::Float ? std::bit_cast<uint32_t>(v.f) : 0u,
                    v.type == PrefType::String ? v.s : std::string()};
    });
    return out;
}

void plantRows(const fs::path& file, FuzzedDataProvider& in) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        fuzz::violated("a fresh profile does not open in SQLite");
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)",
                       -1, &insert, nullptr);
    const int rows = in.ConsumeIntegralInRange(0, 8);
    for (int r = 0; r < rows; ++r) {
        const std::string key = in.ConsumeRandomLengthString(24);
        sqlite3_bind_text(insert, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(insert, 2, in.ConsumeIntegralInRange(0, 4));
        std::string bytes;
        switch (in.ConsumeIntegralInRange(0, 4)) {
        case 0: sqlite3_bind_int64(insert, 3, in.ConsumeIntegral<int64_t>()); break;
        case 1: sqlite3_bind_double(insert, 3, in.ConsumeFloatingPoint<double>()); break;
        case 2:
            bytes = in.ConsumeRandomLengthString(32);
            sqlite3_bind_text(insert, 3, bytes.data(), int(bytes.size()), SQLITE_TRANSIENT);
            break;
        case 3:
            bytes = in.ConsumeRandomLengthString(32);
            sqlite3_bind_blob(insert, 3, bytes.data(), int(bytes.size()), SQLITE_TRANSIENT);
            break;
        default: sqlite3_bind_null(insert, 3); break; // refused: the column is NOT NULL
        }
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

void write(Prefs& prefs, FuzzedDataProvider& in) {
    const int changes = in.ConsumeIntegralInRange(0, 8);
    for (int c = 0; c < changes && in.remaining_bytes() > 0; ++c) {
        const std::string key = in.ConsumeRandomLengthString(16);
        switch (in.ConsumeIntegralInRange(0, 3)) {
        case 0: prefs.setInt(key, in.ConsumeIntegral<int32_t>()); break;
        case 1: prefs.setFloat(key, std::bit_cast<float>(in.ConsumeIntegral<uint32_t>())); break;
        case 2: prefs.setString(key, in.ConsumeRandomLengthString(32)); break;
        default: prefs.deleteKey(key); break;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    FuzzedDataProvider in(data, size);
    fs::remove_all(scratch());
    fs::create_directories(scratch());
    const fs::path file = scratch() / "profile.db";
    SqlitePrefs::open(file).reset();
    plantRows(file, in);

    std::map<std::string, Seen> expected;
    {
        auto prefs = SqlitePrefs::open(file);
        write(*prefs, in);
        expected = snapshot(*prefs);
    }
    auto reopened = SqlitePrefs::open(file);
    if (snapshot(*reopened) != expected)
        fuzz::violated("the profile reads back other values than were written");
    return 0;
}
