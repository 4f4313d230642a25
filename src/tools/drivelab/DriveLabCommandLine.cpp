// The drive lab's command line; the only file of the lab that includes CLI11 (it is heavy to
// compile).
#include "tools/common/LabCommandLine.h"
#include "tools/drivelab/DriveLabOptions.h"

#include <CLI/CLI.hpp>

#include <array>
#include <cstdio>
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
    // Vehicle names are file names inside assets/templates/.
    if (std::string e = checkLabName("--vehicle", out.vehicle, "a vehicle"); !e.empty())
        return bad(e);
    if (!driveTestFromName(test, out.test))
        return bad("--test: \"" + test + "\" is no test (launch, brake, skidpad, slalom, climb)");
    if (!seconds.empty())
        if (std::string e = checkLabSeconds(seconds, 3600, out.seconds); !e.empty())
            return bad(e);
    if (std::string e = checkTraceFolder(out.csv); !e.empty())
        return bad(e);
    return -1;
}

} // namespace vyr
