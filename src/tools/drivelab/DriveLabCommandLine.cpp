// The drive lab's command line; the only file of the lab that includes CLI11 (it is heavy to
// compile).
#include "platform/app/LaunchOptions.h"
#include "tools/drivelab/DriveLabOptions.h"

#include <CLI/CLI.hpp>

#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <utility>

namespace vyr {

namespace {

constexpr std::array<std::pair<std::string_view, DriveTest>, 5> tests = {{
    {"launch", DriveTest::launch},
    {"brake", DriveTest::brake},
    {"skidpad", DriveTest::skidpad},
    {"slalom", DriveTest::slalom},
    {"climb", DriveTest::climb},
}};

// Vehicle names are file names inside assets/templates/: nothing that could leave the folder.
bool plainName(const std::string& name) {
    if (name.empty() || name.size() > 64)
        return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-'))
            return false;
    return true;
}

} // namespace

bool driveTestFromName(std::string_view name, DriveTest& out) {
    for (const auto& [n, t] : tests)
        if (n == name) {
            out = t;
            return true;
        }
    return false;
}

const char* driveTestName(DriveTest test) {
    for (const auto& [n, t] : tests)
        if (t == test)
            return n.data();
    return "?";
}

double defaultDriveSeconds(DriveTest test) {
    switch (test) {
    case DriveTest::launch: return 30;
    case DriveTest::brake: return 30;
    case DriveTest::skidpad: return 20;
    case DriveTest::slalom: return 30;
    case DriveTest::climb: return 30;
    }
    return 30;
}

int parseDriveLabCommandLine(int argc, char** argv, DriveLabOptions& out) {
    CLI::App app{"vyrcity drive: drives one vehicle headless on a test ground, writes a trace and "
                 "a summary",
                 "vyrcity drive"};
    std::string test;
    std::string seconds;
    app.add_option("--vehicle", out.vehicle, "Template under assets/templates/ (CityCar, ...)")
        ->required();
    app.add_option("--test", test, "launch, brake, skidpad, slalom or climb")->required();
    app.add_option("--seconds", seconds, "Run time in seconds (default: the test's own)");
    app.add_option("--csv", out.csv, "Trace file, one row per physics step");
    app.add_option("--assets", out.assets, "Asset folder")->check(CLI::ExistingDirectory);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == 0)
            return app.exit(e); // --help
        std::fprintf(stderr, "vyrcity drive: %s (see --help)\n", e.what());
        return 2;
    }
    auto bad = [](const std::string& message) {
        std::fprintf(stderr, "vyrcity drive: %s\n", message.c_str());
        return 2;
    };
    if (!plainName(out.vehicle))
        return bad("--vehicle: \"" + out.vehicle +
                   "\" is not a vehicle name (letters, digits, _ and - only)");
    if (!driveTestFromName(test, out.test))
        return bad("--test: \"" + test + "\" is no test (launch, brake, skidpad, slalom, climb)");
    if (!seconds.empty()) {
        double v = 0;
        if (!readFiniteNumber(seconds, v) || v <= 0 || v > 3600)
            return bad("--seconds: must be a number above 0 and at most 3600, got \"" + seconds +
                       "\"");
        out.seconds = v;
    }
    const std::filesystem::path folder = std::filesystem::path(out.csv).parent_path();
    std::error_code ignored;
    if (!folder.empty() && !std::filesystem::is_directory(folder, ignored))
        return bad("--csv: no folder \"" + folder.string() + "\" to write \"" + out.csv + "\" in");
    return -1;
}

} // namespace vyr
