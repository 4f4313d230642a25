#pragma once
// The parts an aircraft found among its children when it started: lists of part components and
// of records built from object names, the centre of mass and the body bounds, and the settings of
// that search. Lists have a fixed 100 slots with a separate count; parts beyond the 100th of a
// kind are left out.

#include "flight/DriveParams.h"
#include "flight/PivotParams.h"
#include "flight/SurfaceParams.h"
#include "flight/TrailParams.h"
#include "platform/engine/math/Vector3.h"

#include <array>
#include <string>
#include <vector>

namespace vyr {

class GameObject;
class GAircraft;
class GSurface;
class GPivot;
class GDrive;
class GTrail;

struct AircraftPartLists {
    // A surface read from a child's name ("wing_surface_id:leftwing_").
    struct LabeledSurfaceDesc : SurfaceParams {
        GameObject* gameObject = nullptr; // the child the record was made for
    };
    // A drive read from a child's name ("..._drive_..." or "..._engine_...").
    struct LabeledSurfaceDriveDesc : DriveParams {
        GameObject* gameObject = nullptr; // the child the record was made for
    };
    // A pivot read from a child's name ("..._pivot_...").
    struct LabeledSurfacePivotDesc : PivotParams {
        GameObject* gameObject = nullptr; // the child the record was made for
    };
    // An engine sound marker or a camera position read from a child's name.
    struct LabeledSurfaceMiscDesc {
        GameObject* gameObject = nullptr; // the child the record was made for
        bool lospeed = false;             // plays the engine's low-speed sound
        bool hispeed = false;             // plays the engine's high-speed sound
        bool cameraPosition = false;      // a place the aircraft camera can sit
        bool cameraCanRotate = true;      // the camera may turn there ("_camera_", not "_fixed")
        std::string pivotId;              // named value whose rpm the sound marker follows
        float rpmThreshold = 360;         // turns per minute where low and high sounds cross
    };
    // A trail read from a child's name ("..._trail_...").
    struct LabeledSurfaceTrailDesc : TrailParams {
        GameObject* gameObject = nullptr; // the child the record was made for
    };
    // One band of a vibrator's noise: an oscillation re-armed when its time runs out.
    struct VibratorSubvibratorDesc {
        float totalTime = 0;     // seconds the current oscillation lasts
        float remainingTime = 0; // seconds left of it
        float frequency = 0;     // hertz
        float amplitude = 0;     // share of the vibrator's maximum amplitude
    };
    // A source of band-limited random shaking addressed by a small id.
    struct VibratorDesc {
        float maxTime = 15;                      // seconds a band lasts at most
        float minFrequency = 0.15f;              // hertz, lowest band frequency
        float maxFrequency = 750;                // hertz, highest band frequency
        float expFrequency = 2.5f;               // exponent skewing frequencies towards the low end
        float maxAmplitude = 1;                  // largest amplitude of a band
        float amplitudeToFrequencyRatio = 0.15f; // how much lower bands may swing wider
        float saturationAt = 0.5f;               // sum of bands where the output saturates
        int subvibratorsCount = 0;               // bands in use
        std::vector<VibratorSubvibratorDesc> subvibrators; // subvibratorsCount bands
    };

    // Slots of every part list.
    static constexpr int surfaces_maxcount = 100;
    static constexpr int labeled_surfaces_maxcount = 100;
    static constexpr int surfacepivots_maxcount = 100;
    static constexpr int labeled_surfacepivots_maxcount = 100;
    static constexpr int labeled_surfacemisc_maxcount = 100;
    static constexpr int surfacedrives_maxcount = 100;
    static constexpr int labeled_surfacedrives_maxcount = 100;
    static constexpr int surfacetrails_maxcount = 100;
    static constexpr int labeled_surfacetrails_maxcount = 100;

    // The lists: components are the scene's (the lists only point at them), records are owned
    // here. Only the first *_count slots are in use.
    std::array<GSurface*, surfaces_maxcount> surfaces{};
    int surfaces_count = 0;
    std::array<LabeledSurfaceDesc, labeled_surfaces_maxcount> labeled_surfaces;
    int labeled_surfaces_count = 0;
    std::array<GPivot*, surfacepivots_maxcount> surfacepivots{};
    int surfacepivots_count = 0;
    std::array<LabeledSurfacePivotDesc, labeled_surfacepivots_maxcount> labeled_surfacepivots;
    int labeled_surfacepivots_count = 0;
    std::array<LabeledSurfaceMiscDesc, labeled_surfacemisc_maxcount> labeled_surfacemisc;
    int labeled_surfacemisc_count = 0;
    std::array<GDrive*, surfacedrives_maxcount> surfacedrives{};
    int surfacedrives_count = 0;
    std::array<LabeledSurfaceDriveDesc, labeled_surfacedrives_maxcount> labeled_surfacedrives;
    int labeled_surfacedrives_count = 0;
    std::array<GTrail*, surfacetrails_maxcount> surfacetrails{};
    int surfacetrails_count = 0;
    std::array<LabeledSurfaceTrailDesc, labeled_surfacetrails_maxcount> labeled_surfacetrails;
    int labeled_surfacetrails_count = 0;

    Vector3 center; // metres, the rigid body's centre of mass in the aircraft's local frame
    // Metres, aircraft-local: the box around every surface's position (the start sequence opens
    // it to ±1e9 before the search and settles it after).
    float body_min_x = 0;
    float body_max_x = 0;
    float body_min_y = 0;
    float body_max_y = 0;
    float body_min_z = 0;
    float body_max_z = 0;

    bool globalDebugNodes = true;           // the assembly and flight debug lines are written
    bool globalRenderPhysicSurfaces = true; // part objects stay visible (false hides them)
    // Local points whose world distance (over the simulation scale) is a part's size along each
    // of its axes, in metres.
    Vector3 calcXScale_xp{0.5f, 0, 0};
    Vector3 calcXScale_xn{-0.5f, 0, 0};
    Vector3 calcYScale_yp{0, 0.5f, 0};
    Vector3 calcYScale_yn{0, -0.5f, 0};
    Vector3 calcZScale_zp{0, 0, 0.5f};
    Vector3 calcZScale_zn{0, 0, -0.5f};
    float globalSimulationScale = 1; // world units per simulated metre (a scaled-down model)

    // The first aircraft that started (set by the start sequence, cleared when it ends); the
    // name parsers log numbers and texts through it.
    inline static GAircraft* singleton = nullptr;
};

} // namespace vyr
