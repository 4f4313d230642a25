#pragma once
// The aircraft-wide choices of the surface aerodynamics: how a surface's airflow speed is
// measured, and which kind of ground effect the aircraft feels near the ground.

namespace vyr {

// How a surface's velocity through the air is measured every step.
enum class TSurfaceMethod : int {
    rigidbodyGetPointVelocity = 0,             // the body's velocity at the surface
    rigidbodyGetPointVelocityWithPropwash = 1, // the same, plus the propeller wash
    deltaFiltered = 2,                         // the surface's own displacement over the step
    deltaFilteredWithPropwash = 3,             // the same, plus the propeller wash
};

// The ground effect model: how the ground under an aircraft changes its surfaces' lift.
enum class TGroundEffectType : int {
    none = 0,
    airplane = 1,
    airplanesoft = 2,
    airplanesoft2 = 3,
    helicopter = 4,
    helicoptersoft = 5,
    hovercraft = 6,
};

// Gives the two enumerations their value names for scene data, the console and the dump.
void registerAeroEnums();

} // namespace vyr
