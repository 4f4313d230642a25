// The city's layout file: parsed and checked as a whole. Whatever the text, the reader gives a
// plan or one error line, never a crash.
#include "city/CityLayoutReader.h"
#include "platform/engine/JsonFile.h"
#include "support/FuzzSupport.h"

#include <nlohmann/json.hpp>

using namespace vyr;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    nlohmann::json layout;
    std::string error;
    if (!parseJsonText(fuzz::textOf(data, size), "city/fuzzed.json", layout, error))
        return 0;
    CityPlan plan;
    if (!CityLayoutReader::read(layout, "city/fuzzed.json", plan, error) && error.empty())
        fuzz::violated("a layout was refused without a message");
    return 0;
}
