#pragma once
// The navigation mesh of the running scene, as a service: baked from the scene's static colliders
// once the scene has loaded (or on request), asked for nearest walkable points, straight walks
// and paths, and running the crowd that moves every NavMeshAgent once per frame.

#include "platform/engine/EngineSystem.h"
#include "platform/engine/Event.h"
#include "platform/engine/math/Vector3.h"
#include "platform/nav/NavCrowd.h"
#include "platform/nav/NavMeshBuildSettings.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshHit.h"
#include "platform/nav/NavMeshPath.h"
#include "platform/nav/NavMeshSource.h"

#include <memory>
#include <string>
#include <vector>

class dtNavMeshQuery;

namespace vyr {

class World;

class NavMesh final : public EngineSystem {
public:
    // Area masks have one bit per area; plain ground is area 0, so its mask is 1.
    static constexpr int AllAreas = -1;
    static constexpr int WalkableArea = 0;

    // Adds itself as the world's system and NavMesh service, takes in the agents already
    // awake, and bakes whenever a scene has loaded.
    explicit NavMesh(World& world);
    ~NavMesh() override;
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Bakes the scene: colliders without a dynamic body on its NavMeshSettings' walkable layers
    // are ground, those on its obstacle layers only stand in the way; the settings' numbers (or
    // the defaults) shape the mesh. False when the physics service is absent or the bake fails;
    // a failed bake keeps the mesh there was and logs why.
    bool bake();
    // Bakes a triangle soup. On failure the old mesh stays and lastError() says why.
    bool bake(const NavMeshSource& source, const NavMeshBuildSettings& settings);
    // Drops the mesh; agents leave the crowd until the next bake.
    void clear();

    bool hasMesh() const { return mesh_ != nullptr; }
    int polygonCount() const { return polygonCount_; }
    int tileCount() const { return tileCount_; }
    const NavMeshBuildSettings& settings() const { return settings_; }
    const std::string& lastError() const { return lastError_; }

    // The walkable point of an area in areaMask nearest to source, at most maxDistance metres
    // away (a sphere, not a box).
    bool samplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask) const;
    // Walks straight from start (snapped onto the mesh) toward end over areas in areaMask. True
    // when an edge of the mesh stops the walk (hit is that point and its edge normal); false when
    // end is reached (hit is end). A start off the mesh is stopped at once.
    bool raycast(Vector3 start, Vector3 end, NavMeshHit& hit, int areaMask) const;
    // A path from source to target, both snapped onto the mesh. False with an Invalid path when
    // either end is off the mesh; a target out of reach gives a Partial path.
    bool calculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path);
    // The mesh as triangles (metres, world space): for bounds of the walkable city and debug
    // drawing. areas, when given, gets one area per triangle.
    void calculateTriangulation(std::vector<Vector3>& vertices, std::vector<int>& indices,
                                std::vector<int>* areas = nullptr) const;
    // The box around the triangulation's vertices, measured once per bake, so the city's people
    // can draw wander targets over it without building the triangles each time. False without
    // a mesh.
    bool bounds(Vector3& minPoint, Vector3& maxPoint) const;

    // Raised after each successful bake.
    Event<> baked;

    NavCrowd& crowd() { return crowd_; }

    // The crowd moves right after input, before the fixed steps and Update, with the frame's
    // scaled time: Update then reads this frame's positions and velocities, and destinations set
    // in Update are planned at the start of the next frame.
    int order() const override { return int(SystemOrder::Navigation); }
    void beginFrame(float unscaledDeltaTime) override;
    void sceneUnloaded() override;

private:
    // Takes a baked mesh in; false (the old mesh kept) when Detour cannot query it.
    bool adopt(NavMeshBakeResult& result, const NavMeshBuildSettings& settings);
    void measureBounds();

    World& world_;
    SubscriptionId sceneLoadedId_ = 0;
    NavMeshPtr mesh_;
    std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> query_;
    NavMeshBuildSettings settings_;
    int polygonCount_ = 0;
    int tileCount_ = 0;
    bool hasBounds_ = false;
    Vector3 boundsMin_, boundsMax_;
    std::string lastError_;
    NavCrowd crowd_;
    NavMeshSource sceneSource_; // reused by scene bakes
    std::vector<Vector3> collected_;
    std::vector<int> collectedIndices_;
    std::vector<unsigned int> pathPolys_;        // reused by calculatePath
    std::vector<float> pathCorners_;             // reused by calculatePath, x y z per corner
    mutable std::vector<unsigned int> rayPolys_; // reused by raycast
};

} // namespace vyr
