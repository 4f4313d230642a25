// input.json: the named axes and buttons and their keys. Whatever the text, the reader gives
// settings or one error line, never a crash; settings that read lay over the shipped ones as a
// player's own file does.
#include "platform/input/InputSettings.h"
#include "support/FuzzSupport.h"

using namespace vyr;

namespace {

const InputSettings& shipped() {
    static const InputSettings settings = [] {
        InputSettings out;
        std::string error;
        if (!loadSettingsFile(VYR_FUZZ_ASSETS "/input.json", out, error))
            fuzz::violated(error);
        return out;
    }();
    return settings;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    InputSettings settings;
    std::string error;
    if (!parseSettings(fuzz::textOf(data, size), "input.json", settings, error)) {
        if (error.empty())
            fuzz::violated("input settings were refused without a message");
        return 0;
    }
    InputSettings combined = shipped();
    combined.overrideWith(settings);
    return 0;
}
