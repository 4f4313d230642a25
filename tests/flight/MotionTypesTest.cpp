// Scenes and the console reach the landing gear, the wind and the windsock through the type
// registry, also under the second names some scenes use.
#include "flight/FlightTypes.h"
#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

#include <gtest/gtest.h>

#include <string>

namespace vyr::test {
namespace {

struct TypeCase {
    const char* type;
    const char* field;
    bool configurable; // scene data may set it
};

const TypeCase typeCases[] = {
    {.type = "GLandingGear", .field = "brakeForce", .configurable = true},
    {.type = "GSWheelAux", .field = "parkAutoBrakeForce", .configurable = true},
    {.type = "GSWheelAux", .field = "brakeForce_filtered", .configurable = false},
    {.type = "GWindBasic", .field = "gust2TimesPerSecond", .configurable = true},
    {.type = "GSurfaceWindZone", .field = "biasSpeed", .configurable = true},
    {.type = "GSWindMeterAux", .field = "searchPivotObjectName", .configurable = true},
    {.type = "GAircraft", .field = "vibratorCount", .configurable = true},
    {.type = "GAircraft", .field = "surfacetrails_interval_count", .configurable = false},
};

class MotionTypes : public testing::TestWithParam<TypeCase> {};

TEST_P(MotionTypes, AreRegisteredWithTheirFields) {
    const TypeCase& c = GetParam();
    TypeRegistry registry;
    registerFlightTypes(registry);
    const TypeInfo* type = registry.find(c.type);
    ASSERT_NE(type, nullptr);
    const FieldInfo* field = type->findField(c.field);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->configurable, c.configurable);
    EXPECT_NE(type->create(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Types, MotionTypes, testing::ValuesIn(typeCases), [](const auto& info) {
    return std::string(info.param.type) + "_" + info.param.field;
});

} // namespace
} // namespace vyr::test
