// A headless run's input script: each input event a step holds is read, and must survive the
// recorder's round trip (written as a step, read back, written again to the same text), since a
// recorded bug report replays through exactly that.
#include "platform/input/InputScript.h"
#include "support/FuzzSupport.h"

#include <nlohmann/json.hpp>

using namespace vyr;

namespace {

std::string textOf(const nlohmann::json& j) {
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void roundTrip(const nlohmann::json& step) {
    InputEvent event;
    std::string error;
    if (!inputEventFromJson(step, event, error))
        return;
    const nlohmann::json written = inputEventToJson(event);
    InputEvent again;
    if (!inputEventFromJson(written, again, error))
        fuzz::violated("a recorded step does not read back: " + error + " in " + textOf(written));
    if (textOf(inputEventToJson(again)) != textOf(written))
        fuzz::violated("a recorded step reads back changed: " + textOf(written));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    nlohmann::json doc = fuzz::jsonOf(data, size);
    if (!doc.is_array())
        return 0;
    for (nlohmann::json& step : doc) {
        if (!step.is_object())
            continue;
        // Changed in place, not copied: a copy recurses once per level of a nested value.
        step.erase("at");
        roundTrip(step);
    }
    return 0;
}
