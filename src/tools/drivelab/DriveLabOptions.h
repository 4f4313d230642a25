#pragma once
// What `vyrcity drive` was asked for: which vehicle, which test, how long, and where the trace
// goes.

#include <string>
#include <string_view>

namespace vyr {

// The lab's manoeuvres; each has its own pilot and measures (see DriveLab).
enum class DriveTest { launch, brake, skidpad, slalom, climb };

struct DriveLabOptions {
    std::string vehicle; // template name under assets/templates/
    DriveTest test = DriveTest::launch;
    double seconds = 0;            // run time on the virtual clock; 0: the test's own length
    std::string csv;               // the trace, one row per physics step; empty: none
    std::string assets;            // asset folder; empty: ./assets
    double frameTime = 1.0 / 60.0; // the virtual clock's frame
};

bool driveTestFromName(std::string_view name, DriveTest& out);
const char* driveTestName(DriveTest test);
// Long enough for every phase of the test on any of the game's vehicles.
double defaultDriveSeconds(DriveTest test);

// Parses the arguments after "drive". Returns -1 to go on, or the exit code to end with at once
// (0 after --help, 2 for a bad option, with one line already printed).
int parseDriveLabCommandLine(int argc, char** argv, DriveLabOptions& out);

} // namespace vyr
