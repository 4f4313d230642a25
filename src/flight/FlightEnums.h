#pragma once
// The flight model's enumerations of part settings and their text converters. Object names in a
// scene carry these settings as lower-case words (Names of the values are the words themselves),
// so every converter compares exactly and falls back to a fixed value for unknown text.

#include <string_view>

namespace vyr {

// How a drive turns its power into force and motion.
enum class TDriveType : int {
    basic = 0,
    propeller = 1,
    rotor = 2,
    tailrotor = 3,
    turbofan = 4,
    sin = 5,
    cos = 6,
    rotor_basic = 7,
    forward_rotor2 = 8,
    up_rotor2 = 9,
    right_rotor2 = 10,
};

// Which control channel (or named value) sets a drive's power.
enum class TDrivePowerControlBy : int {
    defaultvalue = 0,
    throttle = 1,
    pivot = 2,
    elevator = 3,
    ailerons = 4,
    rudder = 5,
};

// A pivot's axis of rotation in its own frame.
enum class TAxisOrientation : int {
    forward = 0,
    right = 1,
    up = 2,
};

// The pivot's channel sources. The control input has an enumeration of the same name with other
// values, so this one lives in its own namespace (GPivot and the pivot records see it as
// TAxisSource through PivotParams).
namespace pivot {
enum class TAxisSource : int {
    none = 0,
    dummy = 1,
    any = 2,
    elevator = 3,
    ailerons = 4,
    rudder = 5,
    gearsdown = 6,
    flapsdown = 7,
    brakes = 8,
    engine = 9,
    throttle = 10,
    altimeter = 11,
    vario = 12,
    rpm = 13,
    velocity = 14,
    heading = 15,
    gs = 16,
};
} // namespace pivot

// When a trail draws: always above its thresholds, or with the throttle.
enum class TTrailMode : int {
    standard = 0,
    throttle = 1,
};

// How a surface face analyses its flow.
enum class TSurfaceBehaviourType : int {
    default_behaviour = 0,
    parent_behaviour = 1,
    non_laminar_analysis = 2,
    laminar_analysis = 3,
};

// The aerodynamic shape of a surface face.
enum class TSurfaceShapeType : int {
    default_shape = 0,
    custom_shape = 1,
    parent_shape = 2,
    plane = 3,
    sphere = 4,
    halfsphere = 5,
    cone = 6,
    cube = 7,
    rhombus = 8,
    cylinder = 9,
    long_cylinder = 10,
    short_cylinder = 11,
    streamline = 12,
    half_streamline = 13,
    naca_profile = 14,
    tsagib_profile = 15,
    npleq_profile = 16,
    npleqh_profile = 17,
    nplec_profile = 18,
    nplech_profile = 19,
    parsec_profile = 20,
    rosner_profile = 21,
    biconvex = 22,
    wedge = 23,
    cambered_plate = 24,
    vandevooren = 25,
    newman = 26,
    joukovsky = 27,
    helmboldkeune = 28,
    horten = 29,
    unknown = 30,
};

// Unknown text gives basic; the aliases "basicrotor", "propeller2", "rotor2", "tailrotor2" name
// the rotor models.
TDriveType toTDriveType(std::string_view text);
// Out of range gives "basic".
std::string_view fromTDriveType(TDriveType type);

// "default" is an alias of "defaultvalue"; unknown text gives defaultvalue.
TDrivePowerControlBy toTDrivePowerControlBy(std::string_view text);
// Out of range gives "throttle".
std::string_view fromTDrivePowerControlBy(TDrivePowerControlBy value);

// The name of an orientation; out of range gives "right", the pivot's default axis.
std::string_view fromTAxisOrientation(TAxisOrientation value);

// Known channel names (with the plural and short aliases) give their source; any other text gives
// any, and then the text names an entry of the named-value table.
pivot::TAxisSource toTAxisSource(std::string_view text);
// Out of range gives "any".
std::string_view fromTAxisSource(pivot::TAxisSource value);

// Unknown text gives standard.
TTrailMode toTTrailMode(std::string_view text);
std::string_view fromTTrailMode(TTrailMode mode);

// The first shape keyword the text contains decides (longer words are tested before the shorter
// ones they contain); without a keyword the previous shape stays. Never gives unknown.
TSurfaceShapeType shapeTypeFromParameter(std::string_view text, TSurfaceShapeType previous);
// "default", "custom", "parent" for the first three, the value's name for the others, "unknown"
// for unknown and out of range.
std::string_view fromTSurfaceShapeType(TSurfaceShapeType shape);

// Resolves the two inherited behaviours: default_behaviour gives defaultBehaviour,
// parent_behaviour gives parent, any other value itself.
TSurfaceBehaviourType behaviourFromTSurfaceBehaviourType(TSurfaceBehaviourType behaviour,
                                                         TSurfaceBehaviourType parent,
                                                         TSurfaceBehaviourType defaultBehaviour);
bool laminarFromTSurfaceBehaviourType(TSurfaceBehaviourType behaviour);

// Gives the enumerations their value names for scene data, the console and the state dump.
void registerFlightEnums();

} // namespace vyr
