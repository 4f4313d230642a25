// The aerodynamic settings and results of the aircraft as scenes, the console and the dump see
// them.

#include "flight/AeroEnums.h"
#include "flight/GAircraft.h"

namespace vyr {

// The strings are the spellings by which reflected values name these enumerators. They are written
// out apart from the C++ names, so renaming an enumerator leaves the string as it is, while
// editing a string changes the name that stored settings have to use.
void registerAeroEnums() {
    // Two ways of getting a surface's velocity, each listed with and without propwash. This is the
    // type of the kineticsSurfaceMethod setting.
    registerEnum<TSurfaceMethod>(
        {{"rigidbodyGetPointVelocity", TSurfaceMethod::rigidbodyGetPointVelocity},
         {"rigidbodyGetPointVelocityWithPropwash",
          TSurfaceMethod::rigidbodyGetPointVelocityWithPropwash},
         {"deltaFiltered", TSurfaceMethod::deltaFiltered},
         {"deltaFilteredWithPropwash", TSurfaceMethod::deltaFilteredWithPropwash}});
    // The type of the kineticsGroundEffect setting, with none as the choice for no ground effect.
    // The airplane and helicopter entries have soft variants of their own, and each is a separate
    // value, not a flag to combine with another.
    registerEnum<TGroundEffectType>({{"none", TGroundEffectType::none},
                                     {"airplane", TGroundEffectType::airplane},
                                     {"airplanesoft", TGroundEffectType::airplanesoft},
                                     {"airplanesoft2", TGroundEffectType::airplanesoft2},
                                     {"helicopter", TGroundEffectType::helicopter},
                                     {"helicoptersoft", TGroundEffectType::helicoptersoft},
                                     {"hovercraft", TGroundEffectType::hovercraft}});
}

void GAircraft::reflectAero(TypeBuilder<GAircraft>& t) {
    // The enums go in before the fields that have them as types, so their names are known by the
    // time kineticsSurfaceMethod and kineticsGroundEffect are described.
    registerAeroEnums();
    using S = AircraftAeroState;
    // S is the base struct that holds these members. GAircraft derives from it, so a pointer to a
    // member of S converts to one of GAircraft and the builder for the aircraft can take it. This
    // first chain holds the settings, all added through field. A new setting needs a line here
    // besides its declaration in the struct, since reflection sees just what is listed.
    t.field("globalDragMultiplier", &S::globalDragMultiplier)
        .field("globalLiftMultiplier", &S::globalLiftMultiplier)
        .field("globalDefaultBehaviour", &S::globalDefaultBehaviour)
        .field("globalAnalysisLaminarEnabled", &S::globalAnalysisLaminarEnabled)
        .field("globalAnalysisLaminarStallMultiplier", &S::globalAnalysisLaminarStallMultiplier)
        .field("globalAnalysisLaminarStallExponent", &S::globalAnalysisLaminarStallExponent)
        .field("globalShapeDefaultSurface", &S::globalShapeDefaultSurface)
        .field("globalShapeDefaultSurfaceParameter", &S::globalShapeDefaultSurfaceParameter)
        .field("globalDefaultLaminarLimitAngle", &S::globalDefaultLaminarLimitAngle)
        .field("globalDefaultTurbulentLimitAngle", &S::globalDefaultTurbulentLimitAngle)
        .field("globalDefaultStallLimitAngle", &S::globalDefaultStallLimitAngle)
        .field("globalApplyForceVectors", &S::globalApplyForceVectors)
        .field("globalRenderForceVectors", &S::globalRenderForceVectors)
        .field("globalDebugMore", &S::globalDebugMore)
        .field("kineticsSurfaceMethod", &S::kineticsSurfaceMethod)
        .field("kineticsSurfaceDeltaFilter", &S::kineticsSurfaceDeltaFilter)
        .field("kineticsPropwashLimit", &S::kineticsPropwashLimit)
        .field("kineticsPropwashMultiplier", &S::kineticsPropwashMultiplier)
        .field("kineticsFiltersEnabled", &S::kineticsFiltersEnabled)
        .field("kineticsDragFilter", &S::kineticsDragFilter)
        .field("kineticsLiftFilter", &S::kineticsLiftFilter)
        .field("kineticsDragForceByMassUnitLimit", &S::kineticsDragForceByMassUnitLimit)
        .field("kineticsLiftForceByMassUnitLimit", &S::kineticsLiftForceByMassUnitLimit)
        .field("kineticsGroundEffect", &S::kineticsGroundEffect)
        .field("kineticsGroundEffectLayermask", &S::kineticsGroundEffectLayermask)
        .field("kineticsGroundEffectProbeMinDistance", &S::kineticsGroundEffectProbeMinDistance)
        .field("kineticsGroundEffectProbeMaxDistance", &S::kineticsGroundEffectProbeMaxDistance)
        .field("kineticsGroundEffectMaxValue", &S::kineticsGroundEffectMaxValue)
        .field("kineticsGroundEffectCoeficient", &S::kineticsGroundEffectCoeficient)
        .field("kineticsGroundEffectCoeficientDistance", &S::kineticsGroundEffectCoeficientDistance)
        .field("kColorStall", &S::kColorStall)
        .field("kColorRed", &S::kColorRed)
        .field("kColorGreen", &S::kColorGreen)
        .field("kColorBlue", &S::kColorBlue)
        .field("overspeed_tmp_z_filter", &S::overspeed_tmp_z_filter);

    // The second chain goes through state and holds what the simulation works out as it runs:
    // surface counts, forces and filtered values. Several differ from a setting above by a few
    // letters, such as overspeed_tmp_z_filter, the setting, and overspeed_tmp_z_filtered, the
    // running value, so check which chain a name belongs to before moving or copying a line.
    t.state("airdensity", &S::airdensity)
        .state("kdrag", &S::kdrag)
        .state("klift", &S::klift)
        .state("distanceToGround", &S::distanceToGround)
        .state("yPositionOfGround", &S::yPositionOfGround)
        .state("stalled_surfaces", &S::stalled_surfaces)
        .state("laminar_surfaces", &S::laminar_surfaces)
        .state("analysis_surfaces", &S::analysis_surfaces)
        .state("total_surfaces", &S::total_surfaces)
        .state("stall", &S::stall)
        .state("kineticsPropwash_internal", &S::kineticsPropwash_internal)
        .state("max_magnitude", &S::max_magnitude)
        .state("neg_windspeed", &S::neg_windspeed)
        .state("kineticsGroundEffectForce", &S::kineticsGroundEffectForce)
        .state("total_engine_force", &S::total_engine_force)
        .state("prop_v", &S::prop_v)
        .state("prop_vn", &S::prop_vn)
        .state("prop_vnd", &S::prop_vnd)
        .state("engine_force_common_filtered", &S::engine_force_common_filtered)
        .state("engine_force_pitch_filtered", &S::engine_force_pitch_filtered)
        .state("engine_force_roll_filtered", &S::engine_force_roll_filtered)
        .state("engine_force_yaw_filtered", &S::engine_force_yaw_filtered)
        .state("engine_force_dumper_filtered", &S::engine_force_dumper_filtered)
        .state("overspeed_tmp_z_filtered", &S::overspeed_tmp_z_filtered);
}

} // namespace vyr
