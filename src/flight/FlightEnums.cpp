/*
 * Converts the flight enumerations to and from text by way of constant tables that pair a word
 * with a value. Parsing scans a table for the text and keeps a preset fallback on a miss; printing
 * uses the value itself as the index into its table. Some enumerations have a second table of
 * accepted spellings, used for parsing alone, so several texts can give one value while printing
 * gives a single word. The main tables are also copied into the engine's enumeration registry,
 * which has to be done by a call to the registration function. Apart from that registry no state
 * is kept.
 */
#include "flight/FlightEnums.h"

#include "platform/engine/FieldCodec.h"

namespace vyr {
namespace {

// One table row. The names view string literals, which live as long as the program, so the
// converters can hand out these views without copying.
template <class E>
struct Named {
    std::string_view name;
    E value;
};

// Row order is part of the contract: nameOf indexes this table by the enumerator's number. A new
// type needs its row at the position of its value, or every later name shifts.
constexpr Named<TDriveType> driveTypes[] = {
    {"basic", TDriveType::basic},
    {"propeller", TDriveType::propeller},
    {"rotor", TDriveType::rotor},
    {"tailrotor", TDriveType::tailrotor},
    {"turbofan", TDriveType::turbofan},
    {"sin", TDriveType::sin},
    {"cos", TDriveType::cos},
    {"rotor_basic", TDriveType::rotor_basic},
    {"forward_rotor2", TDriveType::forward_rotor2},
    {"up_rotor2", TDriveType::up_rotor2},
    {"right_rotor2", TDriveType::right_rotor2},
};
// Kept apart from driveTypes because extra rows there would break the indexing by value and would
// also be registered as names. An alias therefore does not survive a round trip: "rotor2" parses
// to up_rotor2, which prints as "up_rotor2".
constexpr Named<TDriveType> driveTypeAliases[] = {
    {"basicrotor", TDriveType::rotor_basic},
    {"propeller2", TDriveType::forward_rotor2},
    {"rotor2", TDriveType::up_rotor2},
    {"tailrotor2", TDriveType::right_rotor2},
};

// Serves parsing and printing alike, so the rows must stay in enumerator order.
constexpr Named<TDrivePowerControlBy> powerSources[] = {
    {"defaultvalue", TDrivePowerControlBy::defaultvalue},
    {"throttle", TDrivePowerControlBy::throttle},
    {"pivot", TDrivePowerControlBy::pivot},
    {"elevator", TDrivePowerControlBy::elevator},
    {"ailerons", TDrivePowerControlBy::ailerons},
    {"rudder", TDrivePowerControlBy::rudder},
};

constexpr Named<TAxisOrientation> orientations[] = {
    {"forward", TAxisOrientation::forward},
    {"right", TAxisOrientation::right},
    {"up", TAxisOrientation::up},
};

using pivot::TAxisSource;
// Used for printing and registration, indexed by value. Parsing goes through axisSourceTexts
// instead, whose rows may repeat a value and stand in any order.
constexpr Named<TAxisSource> axisSources[] = {
    {"none", TAxisSource::none},
    {"dummy", TAxisSource::dummy},
    {"any", TAxisSource::any},
    {"elevator", TAxisSource::elevator},
    {"ailerons", TAxisSource::ailerons},
    {"rudder", TAxisSource::rudder},
    {"gearsdown", TAxisSource::gearsdown},
    {"flapsdown", TAxisSource::flapsdown},
    {"brakes", TAxisSource::brakes},
    {"engine", TAxisSource::engine},
    {"throttle", TAxisSource::throttle},
    {"altimeter", TAxisSource::altimeter},
    {"vario", TAxisSource::vario},
    {"rpm", TAxisSource::rpm},
    {"velocity", TAxisSource::velocity},
    {"heading", TAxisSource::heading},
    {"gs", TAxisSource::gs},
};
// Text the pivot accepts for a source besides the names above. "any" is not among the texts:
// it is what every unknown text gives anyway.
constexpr Named<TAxisSource> axisSourceTexts[] = {
    {"none", TAxisSource::none},
    {"dummy", TAxisSource::dummy},
    {"elevator", TAxisSource::elevator},
    {"elevators", TAxisSource::elevator},
    {"aileron", TAxisSource::ailerons},
    {"ailerons", TAxisSource::ailerons},
    {"rudder", TAxisSource::rudder},
    {"gears", TAxisSource::gearsdown},
    {"gearsdown", TAxisSource::gearsdown},
    {"flaps", TAxisSource::flapsdown},
    {"flapsdown", TAxisSource::flapsdown},
    {"brakes", TAxisSource::brakes},
    {"engine", TAxisSource::engine},
    {"throttle", TAxisSource::throttle},
    {"altimeter", TAxisSource::altimeter},
    {"vario", TAxisSource::vario},
    {"rpm", TAxisSource::rpm},
    {"velocity", TAxisSource::velocity},
    {"heading", TAxisSource::heading},
    {"gs", TAxisSource::gs},
};

// Read only by the registration; the trail mode converters below compare the words directly, so a
// new mode has to be added there as well.
constexpr Named<TTrailMode> trailModes[] = {
    {"standard", TTrailMode::standard},
    {"throttle", TTrailMode::throttle},
};

constexpr Named<TSurfaceBehaviourType> behaviours[] = {
    {"default_behaviour", TSurfaceBehaviourType::default_behaviour},
    {"parent_behaviour", TSurfaceBehaviourType::parent_behaviour},
    {"non_laminar_analysis", TSurfaceBehaviourType::non_laminar_analysis},
    {"laminar_analysis", TSurfaceBehaviourType::laminar_analysis},
};

using Shape = TSurfaceShapeType;
// Holds the full names in enumerator order. For the first three shapes they differ from what
// fromTSurfaceShapeType prints: the registry knows "default_shape", the converter gives "default".
constexpr Named<Shape> shapes[] = {
    {"default_shape", Shape::default_shape},
    {"custom_shape", Shape::custom_shape},
    {"parent_shape", Shape::parent_shape},
    {"plane", Shape::plane},
    {"sphere", Shape::sphere},
    {"halfsphere", Shape::halfsphere},
    {"cone", Shape::cone},
    {"cube", Shape::cube},
    {"rhombus", Shape::rhombus},
    {"cylinder", Shape::cylinder},
    {"long_cylinder", Shape::long_cylinder},
    {"short_cylinder", Shape::short_cylinder},
    {"streamline", Shape::streamline},
    {"half_streamline", Shape::half_streamline},
    {"naca_profile", Shape::naca_profile},
    {"tsagib_profile", Shape::tsagib_profile},
    {"npleq_profile", Shape::npleq_profile},
    {"npleqh_profile", Shape::npleqh_profile},
    {"nplec_profile", Shape::nplec_profile},
    {"nplech_profile", Shape::nplech_profile},
    {"parsec_profile", Shape::parsec_profile},
    {"rosner_profile", Shape::rosner_profile},
    {"biconvex", Shape::biconvex},
    {"wedge", Shape::wedge},
    {"cambered_plate", Shape::cambered_plate},
    {"vandevooren", Shape::vandevooren},
    {"newman", Shape::newman},
    {"joukovsky", Shape::joukovsky},
    {"helmboldkeune", Shape::helmboldkeune},
    {"horten", Shape::horten},
    {"unknown", Shape::unknown},
};

// Keywords in the order they are tried: a word that contains another comes first ("halfsphere"
// before "sphere", "npleqh" before "npleq", "long_cylinder" before "cylinder").
constexpr Named<Shape> shapeKeywords[] = {
    {"default_shape", Shape::default_shape},
    {"default", Shape::default_shape},
    {"custom_shape", Shape::custom_shape},
    {"custom", Shape::custom_shape},
    {"parent_shape", Shape::parent_shape},
    {"parent", Shape::parent_shape},
    {"plane", Shape::plane},
    {"halfsphere", Shape::halfsphere},
    {"sphere", Shape::sphere},
    {"cone", Shape::cone},
    {"cube", Shape::cube},
    {"rhombus", Shape::rhombus},
    {"long_cylinder", Shape::long_cylinder},
    {"longcylinder", Shape::long_cylinder},
    {"short_cylinder", Shape::short_cylinder},
    {"shortcylinder", Shape::short_cylinder},
    {"cylinder", Shape::cylinder},
    {"half_streamline", Shape::half_streamline},
    {"halfstreamline", Shape::half_streamline},
    {"streamline", Shape::streamline},
    {"naca_profile", Shape::naca_profile},
    {"nacaprofile", Shape::naca_profile},
    {"naca", Shape::naca_profile},
    {"tsagib_profile", Shape::tsagib_profile},
    {"tsagibprofile", Shape::tsagib_profile},
    {"tsagib", Shape::tsagib_profile},
    {"npleqh_profile", Shape::npleqh_profile},
    {"npleqhprofile", Shape::npleqh_profile},
    {"npleqh", Shape::npleqh_profile},
    {"npleq_profile", Shape::npleq_profile},
    {"npleqprofile", Shape::npleq_profile},
    {"npleq", Shape::npleq_profile},
    {"nplech_profile", Shape::nplech_profile},
    {"nplechprofile", Shape::nplech_profile},
    {"nplech", Shape::nplech_profile},
    {"nplec_profile", Shape::nplec_profile},
    {"nplecprofile", Shape::nplec_profile},
    {"nplec", Shape::nplec_profile},
    {"parsec_profile", Shape::parsec_profile},
    {"parsecprofile", Shape::parsec_profile},
    {"parsec", Shape::parsec_profile},
    {"rosner_profile", Shape::rosner_profile},
    {"rosnerprofile", Shape::rosner_profile},
    {"rosner", Shape::rosner_profile},
    {"biconvex", Shape::biconvex},
    {"wedge", Shape::wedge},
    {"cambered_plate", Shape::cambered_plate},
    {"camberedplate", Shape::cambered_plate},
    {"vandevooren", Shape::vandevooren},
    {"newman", Shape::newman},
    {"joukovsky", Shape::joukovsky},
    {"helmboldkeune", Shape::helmboldkeune},
    {"horten", Shape::horten},
};

// Exact, case-sensitive search from the top. On a miss the output is left untouched, and the
// converters rely on this: they preset it with their fallback and may ignore the result.
template <class E, size_t N>
bool lookUp(const Named<E> (&table)[N], std::string_view text, E& out) {
    for (const auto& entry : table) {
        if (entry.name == text) {
            out = entry.value;
            return true;
        }
    }
    return false;
}

// The name of a value whose enumerators run 0..N-1 in table order, or the fallback.
template <class E, size_t N>
std::string_view nameOf(const Named<E> (&table)[N], E value, std::string_view fallback) {
    // The signed index lets one test reject negative and too large values alike. With the 11 drive
    // types, 10 gives "right_rotor2", while a value of 11 cast from a number gives the fallback
    // instead of reading past the table.
    const int i = int(value);
    return i >= 0 && i < int(N) ? table[i].name : fallback;
}

// Fills the registry entry of the enumeration E, which is deduced from the table passed in.
template <class E, size_t N>
void registerNames(const Named<E> (&table)[N]) {
    EnumTable& t = enumTable<E>();
    // Emptying first makes a repeated registration replace the names rather than append
    // duplicates.
    t.values.clear();
    for (const auto& entry : table)
        t.values.emplace_back(std::string(entry.name), int(entry.value));
    t.registered = true;
}

} // namespace

TDriveType toTDriveType(std::string_view text) {
    TDriveType type = TDriveType::basic;
    // The main names are tried first and the aliases only after a miss. When both fail, the type
    // still holds the basic it started with.
    if (!lookUp(driveTypes, text, type))
        lookUp(driveTypeAliases, text, type);
    return type;
}

std::string_view fromTDriveType(TDriveType type) {
    return nameOf(driveTypes, type, "basic");
}

TDrivePowerControlBy toTDrivePowerControlBy(std::string_view text) {
    TDrivePowerControlBy value = TDrivePowerControlBy::defaultvalue;
    lookUp(powerSources, text, value); // "default" and unknown text keep defaultvalue
    return value;
}

std::string_view fromTDrivePowerControlBy(TDrivePowerControlBy value) {
    // This fallback differs from the parser's: an out-of-range value prints as "throttle" and so
    // reads back as throttle, not as defaultvalue.
    return nameOf(powerSources, value, "throttle");
}

std::string_view fromTAxisOrientation(TAxisOrientation value) {
    return nameOf(orientations, value, "right");
}

TAxisSource toTAxisSource(std::string_view text) {
    // The preset is the result for every miss, including the word "any" itself. Since the source
    // no longer tells which text was given, the caller must keep the text to find the named value.
    TAxisSource source = TAxisSource::any;
    lookUp(axisSourceTexts, text, source);
    return source;
}

std::string_view fromTAxisSource(TAxisSource value) {
    return nameOf(axisSources, value, "any");
}

TTrailMode toTTrailMode(std::string_view text) {
    return text == "throttle" ? TTrailMode::throttle : TTrailMode::standard;
}

std::string_view fromTTrailMode(TTrailMode mode) {
    return mode == TTrailMode::throttle ? "throttle" : "standard";
}

// Searches for keywords inside the text, so a shape word may be embedded in a longer parameter.
// Table order decides, not the position in the text: "cone_plane" gives plane because that keyword
// is tried before "cone". Empty text contains no keyword and returns the previous shape.
TSurfaceShapeType shapeTypeFromParameter(std::string_view text, TSurfaceShapeType previous) {
    for (const auto& keyword : shapeKeywords)
        if (text.find(keyword.name) != std::string_view::npos)
            return keyword.value;
    return previous;
}

std::string_view fromTSurfaceShapeType(TSurfaceShapeType shape) {
    switch (shape) {
    // The short words are keywords too, so shapeTypeFromParameter reads them back to the same
    // shape.
    case Shape::default_shape: return "default";
    case Shape::custom_shape: return "custom";
    case Shape::parent_shape: return "parent";
    default: return nameOf(shapes, shape, "unknown");
    }
}

TSurfaceBehaviourType behaviourFromTSurfaceBehaviourType(TSurfaceBehaviourType behaviour,
                                                         TSurfaceBehaviourType parent,
                                                         TSurfaceBehaviourType defaultBehaviour) {
    // Resolves one level only. If the parent or the default passed in is itself an inherited
    // value, it comes back as it is, so a caller walking down a hierarchy should pass a parent
    // that is already resolved.
    switch (behaviour) {
    case TSurfaceBehaviourType::default_behaviour: return defaultBehaviour;
    case TSurfaceBehaviourType::parent_behaviour: return parent;
    default: return behaviour;
    }
}

// Inherited values give false here, whatever they would resolve to, so resolve the behaviour with
// the function above first.
bool laminarFromTSurfaceBehaviourType(TSurfaceBehaviourType behaviour) {
    return behaviour == TSurfaceBehaviourType::laminar_analysis;
}

// Only the main tables are registered; the aliases, the extra axis texts and the shape keywords
// stay private to the converters. Calling it again rebuilds the same lists.
void registerFlightEnums() {
    registerNames(driveTypes);
    registerNames(powerSources);
    registerNames(orientations);
    registerNames(axisSources);
    registerNames(trailModes);
    registerNames(behaviours);
    registerNames(shapes);
}

} // namespace vyr
