// The part records' defaults against the components', and how the part components register.
#include "flight/FlightTypes.h"
#include "flight/GAircraft.h"
#include "flight/GDrive.h"
#include "flight/GSurface.h"
#include "flight/GTrail.h"
#include "platform/engine/TypeRegistry.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace vyr::test {
namespace {

// Holds one drive setting with the start value expected in the aircraft's own record and the one
// expected in the component.
struct DriveDefaultCase {
    const char* field;
    // A pointer to a member of the shared base, so one row can read the same field from both the
    // record and the component.
    float DriveParams::*member;
    float record;
    float component;
};

class DriveDefaults : public testing::TestWithParam<DriveDefaultCase> {};

// The two sets of defaults differ on purpose of this table, so one must not be copied over the
// other. The record's three overspeed speeds are three quarters of the component's, for instance
// 350 * 0.75 = 262.5, while throttleAfterburner is 1.4 in both.
const DriveDefaultCase driveDefaultCases[] = {
    {.field = "dumperForceMultiplier",
     .member = &DriveParams::dumperForceMultiplier,
     .record = 0.875f,
     .component = 1},
    {.field = "overspeedPitchFactorAtSpeed",
     .member = &DriveParams::overspeedPitchFactorAtSpeed,
     .record = 262.5f,
     .component = 350},
    {.field = "overspeedRollFactorAtSpeed",
     .member = &DriveParams::overspeedRollFactorAtSpeed,
     .record = 431.25f,
     .component = 575},
    {.field = "overspeedYawFactorAtSpeed",
     .member = &DriveParams::overspeedYawFactorAtSpeed,
     .record = 525,
     .component = 700},
    {.field = "rollReductionWithRollSpeed",
     .member = &DriveParams::rollReductionWithRollSpeed,
     .record = 2,
     .component = 0.1f},
    {.field = "rollReductionWithRollSpeedAtSpeed",
     .member = &DriveParams::rollReductionWithRollSpeedAtSpeed,
     .record = 2.5f,
     .component = 1.75f},
    {.field = "rollReductionWithMassFactor",
     .member = &DriveParams::rollReductionWithMassFactor,
     .record = 0.02f,
     .component = 0.1f},
    {.field = "throttleAfterburner",
     .member = &DriveParams::throttleAfterburner,
     .record = 1.4f,
     .component = 1.4f},
};

// Both objects are default-constructed and nothing is assigned, so the values read are those a
// drive has before a name or scene data changes it. The field name goes into the message because
// the cases themselves are only numbered.
TEST_P(DriveDefaults, RecordAndComponentStartFromTheirOwnDefaults) {
    const GAircraft::LabeledSurfaceDriveDesc record;
    const GDrive component;
    EXPECT_FLOAT_EQ(record.*GetParam().member, GetParam().record) << GetParam().field;
    EXPECT_FLOAT_EQ(component.*GetParam().member, GetParam().component) << GetParam().field;
}

INSTANTIATE_TEST_SUITE_P(PartData, DriveDefaults, testing::ValuesIn(driveDefaultCases));

class PartRegistration : public testing::Test {
protected:
    // The framework builds a new fixture for every test, so each starts with its own freshly
    // filled registry.
    PartRegistration() { registerFlightTypes(registry); }
    TypeRegistry registry;
};

// The two lookups that must succeed show that the registry does list drive fields, which gives the
// null results in the loop their meaning. A setting listed in that loop exists for records alone,
// and registering it on the component would fail here.
TEST_F(PartRegistration, TheDriveComponentLacksTheRecordOnlyReductions) {
    const TypeInfo* drive = registry.find("GDrive");
    ASSERT_NE(drive, nullptr);
    EXPECT_NE(drive->findField("rollReductionWithRollSpeed"), nullptr);
    EXPECT_NE(drive->findField("basicRotorProjectedVelocityRightOffset"), nullptr);
    for (const char* recordOnly :
         {"pitchReductionWithRollSpeed", "pitchReductionWithRollSpeedAtSpeed",
          "pitchReductionWithMassFactor", "rollReductionWithRollSpeedSmooth",
          "rollReductionWithSpeed", "rollReductionWithSpeedAtSpeed",
          "rollReductionWithSpeedSmooth"})
        EXPECT_EQ(drive->findField(recordOnly), nullptr) << recordOnly;
}

// These names are the lookup keys, so renaming a registered type or field breaks whatever finds it
// by name.
TEST_F(PartRegistration, PartTypesAndTheirSettingsAreThereByName) {
    for (const char* type : {"GSurface", "GDrive", "GPivot", "GTrail", "GCenter", "GSurfaceCenter",
                             "GSurfaceDrive", "GSurfaceManager", "GSurfacePivot", "GSurfaceTrail"})
        EXPECT_NE(registry.find(type), nullptr) << type;
    EXPECT_NE(registry.find("GTrail")->findField("trailEnabled"), nullptr);
    EXPECT_NE(registry.find("GPivot")->findField("ch3PivotTurnsPerUnit"), nullptr);
    // Checks both sides of the configurable flag: a lift coefficient may be set by scene data,
    // whereas cachedXScale is registered but closed to it.
    const FieldInfo* lift =
        registry.find("GSurface")->findField("coefficientYLiftWhenZNegativeFlow");
    ASSERT_NE(lift, nullptr);
    EXPECT_TRUE(lift->configurable);
    EXPECT_FALSE(registry.find("GSurface")->findField("cachedXScale")->configurable)
        << "measured at assembly, not scene data";
}

TEST_F(PartRegistration, EnumerationsAreWrittenAndReadByTheirLowerCaseNames) {
    const TypeInfo* drive = registry.find("GDrive");
    auto component = drive->create();
    const FieldInfo* type = drive->findField("type");
    ASSERT_NE(type, nullptr);
    nlohmann::json out;
    type->codec->write(type->access(*component), out);
    EXPECT_EQ(out, "basic");

    const TypeInfo* surface = registry.find("GSurface");
    auto s = surface->create();
    const FieldInfo* shape = surface->findField("shapeZNegative");
    nlohmann::json name = "naca_profile";
    std::string error;
    struct NoLoad : LoadContext {
        void deferReference(std::string, void*, Assign) override {}
        const Template* findTemplate(std::string_view, std::string&) override { return nullptr; }
    } context;
    ASSERT_TRUE(shape->codec->read(name, shape->access(*s), context, error)) << error;
    using namespace surface_faces;
    EXPECT_EQ(static_cast<GSurface&>(*s).faces[index(Z, 1)].shape, TSurfaceShapeType::naca_profile);
}

} // namespace
} // namespace vyr::test
