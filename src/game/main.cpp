// vyrcity: the game in a window, or headless for tests and bug reports (see --help).
#include "core/GameProfile.h"
#include "game/GameTypes.h"
#include "platform/app/Application.h"
#include "tools/drivelab/DriveLab.h"
#include "tools/flightlab/FlightLab.h"

#include <cstring>

int main(int argc, char** argv) {
    // `vyrcity flight ...`: the flight lab for tuning aircraft.
    if (argc > 1 && std::strcmp(argv[1], "flight") == 0) {
        vyr::FlightLabOptions lab;
        if (int code = vyr::parseFlightLabCommandLine(argc - 1, argv + 1, lab); code >= 0)
            return code;
        vyr::registerGameTypes();
        return vyr::FlightLab(std::move(lab)).run();
    }
    // `vyrcity drive ...`: the drive lab for tuning cars, tanks and bikes.
    if (argc > 1 && std::strcmp(argv[1], "drive") == 0) {
        vyr::DriveLabOptions lab;
        if (int code = vyr::parseDriveLabCommandLine(argc - 1, argv + 1, lab); code >= 0)
            return code;
        vyr::registerGameTypes();
        return vyr::DriveLab(std::move(lab)).run();
    }
    vyr::LaunchOptions options;
    if (int code = vyr::parseCommandLine(argc, argv, options); code >= 0)
        return code;
    vyr::registerGameTypes();
    vyr::Application app(std::move(options));
    // The game's static profile helpers use this world's profile for the whole run.
    vyr::GameProfile::Binding profile(app.world());
    return app.run();
}
