// vyrcity: the game in a window, or headless for tests and bug reports (see --help).
#include "game/GameTypes.h"
#include "platform/app/Application.h"

int main(int argc, char** argv) {
    vyr::LaunchOptions options;
    if (int code = vyr::parseCommandLine(argc, argv, options); code >= 0)
        return code;
    vyr::registerGameTypes();
    vyr::Application app(std::move(options));
    return app.run();
}
