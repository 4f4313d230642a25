#pragma once
// What the aircraft keeps for its surfaces and drives: the global aerodynamic settings, the
// results of the last step (air density, ground distance, stall share), the propeller wash the
// drives hand to the surfaces, and the working copies one surface or drive is computed with.

#include "flight/AeroEnums.h"
#include "flight/FlightEnums.h"
#include "flight/SurfaceFace.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Ref.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector3.h"

#include <array>
#include <string>

namespace vyr {

class LineRenderer;

struct AircraftAeroState {
    // --- surface settings
    float globalDragMultiplier = 10; // scales every drag force (dimensionless)
    float globalLiftMultiplier = 10; // scales every lift force (dimensionless)
    // What a face left at the default behaviour does.
    TSurfaceBehaviourType globalDefaultBehaviour = TSurfaceBehaviourType::default_behaviour;
    bool globalAnalysisLaminarEnabled = true;         // faces may weaken as the flow turns away
    float globalAnalysisLaminarStallMultiplier = 1;   // depth of that weakening (0..1)
    float globalAnalysisLaminarStallExponent = 1.65f; // curve of the weakening over the band
    // The shape a face set to its parent's shape takes.
    TSurfaceShapeType globalShapeDefaultSurface = TSurfaceShapeType::plane;
    std::string globalShapeDefaultSurfaceParameter; // the text that shape came from
    float globalDefaultLaminarLimitAngle = 15;      // degrees off the face axis still laminar
    float globalDefaultTurbulentLimitAngle = 35;    // degrees off the axis fully turbulent
    float globalDefaultStallLimitAngle = 33;        // degrees off the axis counted as stalled
    bool globalApplyForceVectors = true;  // surfaces push the body (off: forces shown only)
    bool globalRenderForceVectors = true; // draw each surface's force line
    bool globalDebugMore = true;          // let surfaces with their debug flag log
    TSurfaceMethod kineticsSurfaceMethod = TSurfaceMethod::deltaFilteredWithPropwash;
    float kineticsSurfaceDeltaFilter = 0;     // share of the current position in the previous one
    float kineticsPropwashLimit = 0.25f;      // cap of one drive's wash weight at a surface
    float kineticsPropwashMultiplier = 1.05f; // gain of the wash (dimensionless)
    bool kineticsFiltersEnabled = true;       // the force limits below apply
    float kineticsDragFilter = 1;             // share of this step's drag in the stored one
    float kineticsLiftFilter = 1;             // share of this step's lift in the stored one
    float kineticsDragForceByMassUnitLimit = 1000000; // N per kg of aircraft, largest drag
    float kineticsLiftForceByMassUnitLimit = 1000000; // N per kg of aircraft, largest lift
    TGroundEffectType kineticsGroundEffect = TGroundEffectType::none;
    // Layers the ground probe sees: every layer but 0, 1, 2 and 4.
    LayerMask kineticsGroundEffectLayermask = LayerMask(-24);
    float kineticsGroundEffectProbeMinDistance = 0.01f; // metres below the centre of mass
    float kineticsGroundEffectProbeMaxDistance = 20;    // metres: no ground effect above
    float kineticsGroundEffectMaxValue = 10;            // strongest ground effect factor
    float kineticsGroundEffectCoeficient = 0.01f;       // base of the fall-off with height
    float kineticsGroundEffectCoeficientDistance = 10;  // metres of height per fall-off step
    // Debug line colours: a stalled face, and the thin axis X, Y, Z.
    Color kColorStall{1, 1, 0.6f, 0.25f};
    Color kColorRed{0.9f, 0.2f, 0.2f, 0.25f};
    Color kColorGreen{0.2f, 0.9f, 0.2f, 0.25f};
    Color kColorBlue{0.2f, 0.2f, 0.9f, 0.25f};

    // --- surface results of the last step
    float airdensity = 0;                // kg/m³ at the aircraft's altitude
    float kdrag = 0;                     // drag factor: half the density times the drag multiplier
    float klift = 0;                     // lift factor: half the density times the lift multiplier
    float distanceToGround = 1e9f;       // metres from the ground probe down to the ground
    float yPositionOfGround = 0;         // metres, world height of the ground last seen
    float stalled_surfaces = 0;          // m² of analysed area whose flow stalled
    float laminar_surfaces = 0;          // m² of analysed area weighted by its laminar factor
    float analysis_surfaces = 0;         // m² of area under laminar analysis
    float total_surfaces = 0;            // m² of every face and lift term that acted
    float stall = 0;                     // stalled share of the analysed area, 0..1
    float kineticsPropwash_internal = 0; // m/s of propeller wash at the surface last computed
    float max_magnitude = 0.1f;          // newtons: running scale of the debug force lines
    float maxForceMagnitudeSeen = 0;     // newtons: largest single drag or lift so far
    Vector3 neg_windspeed;               // m/s: the air's velocity negated (wind and vibration)

    // --- working copies of the surface being computed (components and records alike)
    bool surfaceEnableThin = true;
    float cachedXScale = 1; // metres
    float cachedYScale = 1;
    float cachedZScale = 1;
    float cachedXSurface = 1; // m²
    float cachedYSurface = 1;
    float cachedZSurface = 1;
    // The faces with behaviours and coefficients resolved through the defaults and the shapes.
    std::array<FaceCoefficients, surface_faces::count> surfaceFaces;
    float tmp_coefficientExponent = 2;  // exponent of the flow speed
    float tmp_propWashFactor = 1;       // share of the wash this surface feels; drives reuse it
    Ref<LineRenderer> tmp_lineRenderer; // its debug force line

    // --- drives
    float prop_v = 0;   // m/s: blade tip speed
    float prop_a = 0;   // radians: blade angle (front blade for rotors)
    float prop_a_b = 0; // radians: back blade
    float prop_a_l = 0; // radians: left blade
    float prop_a_r = 0; // radians: right blade
    float prop_vn = 0;  // m/s: axial blade speed
    float prop_vnd = 0; // m/s: effective blade speed after the inflow
    float prop_s = 0;   // m²: blade area
    float prop_o = 0;   // blade force factor (N per (m/s)²)
    float tmp_x = 0;    // m/s: air velocity along the drive's right axis
    float tmp_y = 0;    // m/s: along its up axis
    float tmp_z = 0;    // m/s: along its forward axis
    float tmp_xz = 0;   // m/s: horizontal part, √(x² + z²)
    // Filtered forces of the helicopter model (N), shared by its drives, kept between steps.
    float engine_force_common_filtered = 0;
    float engine_force_pitch_filtered = 0;
    float engine_force_roll_filtered = 0;
    float engine_force_yaw_filtered = 0;
    float engine_force_dumper_filtered = 0;
    float overspeed_tmp_z_filtered = 0;   // m/s: filtered forward air speed of the rotor
    float overspeed_tmp_z_filter = 0.45f; // share of the new value per step
    float kineticsGroundEffectForce = 0;  // rotor ground effect of this step, rebuilt each step
    float total_engine_force = 0;         // sum of the drives' outputs this step

    // --- the labeled drives blowing wash this step, taken once for all surfaces
    struct WashSource {
        Vector3 position;           // metres, world
        Vector3 right, up, forward; // the drive's axes in the world
        float bladeWashSpeed = 0;   // m/s
    };
    std::array<WashSource, 100> washSources;
    int washSources_count = 0;

    // --- caches that keep the step free of allocation: the names drives publish their speed
    // under and sound markers read it from, rebuilt only when a name changes.
    std::array<std::string, 100> driveRpmKeys;
    std::array<std::string, 100> labeledDriveRpmKeys;
    std::array<std::string, 100> miscRpmKeys;
};

} // namespace vyr
