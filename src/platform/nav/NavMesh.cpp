#include "platform/nav/NavMesh.h"

#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSettings.h"
#include "platform/physics/PhysicsWorld.h"

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <cfloat>
#include <cmath>

namespace vyr {

namespace {

// Search nodes of one path query: enough for a walk across the whole city.
constexpr int MaxQueryNodes = 4096;
// These limits also size the buffers allocated in the constructor, so the counts passed to Detour
// match the memory behind them.
constexpr int MaxPathPolys = 1024;
constexpr int MaxPathCorners = 256;
constexpr int MaxRayPolys = 256;
// How far (metres, half-sizes of a box) a point meant to lie on the mesh may be off it: a path's
// ends and the start of a walk.
constexpr float SnapExtents[3] = {2.0f, 4.0f, 2.0f};

// Detour lets a polygon through when its flags share a bit with the include flags. A mask of -1
// becomes 0xffff, and a mask of 0 matches nothing.
dtQueryFilter filterFor(int areaMask) {
    dtQueryFilter filter;
    filter.setIncludeFlags((unsigned short)(areaMask & 0xffff));
    filter.setExcludeFlags(0);
    return filter;
}

Vector3 toVector(const float* v) {
    return {v[0], v[1], v[2]};
}

// Area 3 gives bit 8, the same form as the area masks callers pass in. A reference the mesh does
// not know gives 0.
int areaBitOf(const dtNavMesh& mesh, dtPolyRef ref) {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusFailed(mesh.getTileAndPolyByRef(ref, &tile, &poly)))
        return 0;
    return 1 << poly->getArea();
}

// The polygon nearest a point in straight-line distance, over every polygon the search box
// touches (Detour's own nearest-polygon rule prefers polygons right below the point).
class NearestPoly final : public dtPolyQuery {
public:
    NearestPoly(const dtNavMeshQuery& query, const float* point)
        : query_(query)
        , point_(point) {}

    // Detour may deliver the polygons in several batches, so the best result lives in members and
    // carries over between calls. On equal distance the first one found stays.
    void process(const dtMeshTile*, dtPoly**, dtPolyRef* refs, int count) override {
        for (int i = 0; i < count; ++i) {
            float closest[3];
            if (dtStatusFailed(query_.closestPointOnPoly(refs[i], point_, closest, nullptr)))
                continue;
            const float d = dtVdistSqr(point_, closest);
            if (d < bestDistanceSqr) {
                bestDistanceSqr = d;
                best = refs[i];
                dtVcopy(bestPoint, closest);
            }
        }
    }

    dtPolyRef best = 0;
    float bestPoint[3] = {};
    float bestDistanceSqr = FLT_MAX;

private:
    const dtNavMeshQuery& query_;
    const float* point_;
};

} // namespace

NavMesh::NavMesh(World& world)
    : world_(world)
    , query_(nullptr, dtFreeNavMeshQuery)
    , pathPolys_(MaxPathPolys)
    , pathCorners_(size_t(MaxPathCorners) * 3)
    , rayPolys_(MaxRayPolys) {
    world_.addSystem(this);
    world_.services().set<NavMesh>(this);
    sceneLoadedId_ =
        world_.scenes().sceneLoaded.subscribe([this](const std::string&, int) { bake(); });
    // Agents enabled before this service existed are picked up here. They get a crowd slot only
    // once a mesh has been baked.
    std::vector<NavMeshAgent*> awake;
    world_.findObjectsOfType(awake);
    for (NavMeshAgent* agent : awake)
        if (agent->isActiveAndEnabled())
            crowd_.add(*agent);
}

// The scene callback captures this object and goes first. Detaching then clears the agents'
// pointers to the crowd and frees it while the mesh still exists. The service entry is cleared
// only if it still names this instance.
NavMesh::~NavMesh() {
    world_.scenes().sceneLoaded.unsubscribe(sceneLoadedId_);
    crowd_.detachAll();
    if (world_.services().get<NavMesh>() == this)
        world_.services().set<NavMesh>(nullptr);
    world_.removeSystem(this);
}

// Without settings in the scene, both masks cover everything, so each collected collider counts as
// walkable and no obstacle pass runs. A missing physics service keeps the previous mesh.
bool NavMesh::bake() {
    const NavMeshSettings* scene = world_.findObjectOfType<NavMeshSettings>();
    const NavMeshBuildSettings settings = scene ? scene->buildSettings() : NavMeshBuildSettings{};
    const LayerMask everything = LayerMask::everything();
    const LayerMask walkable = scene ? scene->walkableLayers : everything;
    const LayerMask obstacles = scene ? scene->obstacleLayers : everything;
    PhysicsWorld* physics = world_.services().get<PhysicsWorld>();
    if (!physics) {
        lastError_ = "navigation mesh: no physics service to take the scene's colliders from";
        if (log::firstTime("navigation: no physics"))
            log::warn("{}", lastError_);
        return false;
    }
    sceneSource_.clear();
    physics->collectStaticTriangles(walkable, sceneSource_.vertices, sceneSource_.indices);
    sceneSource_.areas.assign(size_t(sceneSource_.triangleCount()), uint8_t(WalkableArea));
    LayerMask blocking;
    // A layer in both masks counts as walkable and is not collected twice. Walkable 011 and
    // obstacles 110 leave 100 as blocking.
    blocking.bits = obstacles.bits & ~walkable.bits;
    if (blocking.bits != 0) {
        collected_.clear();
        collectedIndices_.clear();
        physics->collectStaticTriangles(blocking, collected_, collectedIndices_);
        // Collected indices start at 0 for their own vertices, so they are shifted behind the
        // walkable ones: after 100 vertices, index 2 becomes 102. The base has to be taken before
        // the insertion.
        const int base = int(sceneSource_.vertices.size());
        sceneSource_.vertices.insert(sceneSource_.vertices.end(), collected_.begin(),
                                     collected_.end());
        for (int i : collectedIndices_)
            sceneSource_.indices.push_back(base + i);
        // resize fills only the added entries, so the walkable triangles keep their area and the
        // obstacles behind them are marked unwalkable.
        sceneSource_.areas.resize(size_t(sceneSource_.triangleCount()), NavMeshSource::NotWalkable);
    }
    if (!bake(sceneSource_, settings)) {
        log::error("{} (scene {})", lastError_, world_.scenes().activeSceneName());
        return false;
    }
    log::info("navigation mesh: {} polygons in {} tiles from {} triangles", polygonCount_,
              tileCount_, sceneSource_.triangleCount());
    return true;
}

// Listeners of baked are called only after the new mesh is in place. A failure in either step
// leaves the old mesh in use, with the reason in lastError_.
bool NavMesh::bake(const NavMeshSource& source, const NavMeshBuildSettings& settings) {
    NavMeshBakeResult result;
    if (!NavMeshBuilder::bake(source, settings, result, lastError_))
        return false;
    if (!adopt(result, settings))
        return false;
    baked.invoke();
    return true;
}

bool NavMesh::adopt(NavMeshBakeResult& result, const NavMeshBuildSettings& settings) {
    NavMeshPtr mesh = std::move(result.mesh);
    decltype(query_) query(dtAllocNavMeshQuery(), dtFreeNavMeshQuery);
    if (!query || dtStatusFailed(query->init(mesh.get(), MaxQueryNodes))) {
        lastError_ = "navigation mesh: Detour could not set up its queries";
        return false;
    }
    // The crowd lets go of the old mesh before it is freed.
    crowd_.setMesh(nullptr, settings.agentRadius);
    query_ = std::move(query);
    mesh_ = std::move(mesh);
    settings_ = settings;
    polygonCount_ = result.polygonCount;
    tileCount_ = result.tileCount;
    lastError_.clear();
    measureBounds();
    crowd_.setMesh(mesh_.get(), settings.agentRadius);
    return true;
}

void NavMesh::measureBounds() {
    std::vector<Vector3> vertices;
    std::vector<int> indices;
    calculateTriangulation(vertices, indices);
    hasBounds_ = !vertices.empty();
    if (!hasBounds_)
        return;
    boundsMin_ = boundsMax_ = vertices.front();
    for (const Vector3& v : vertices) {
        boundsMin_ = Vector3::min(boundsMin_, v);
        boundsMax_ = Vector3::max(boundsMax_, v);
    }
}

bool NavMesh::bounds(Vector3& minPoint, Vector3& maxPoint) const {
    if (!mesh_ || !hasBounds_)
        return false;
    minPoint = boundsMin_;
    maxPoint = boundsMax_;
    return true;
}

void NavMesh::clear() {
    crowd_.setMesh(nullptr, settings_.agentRadius);
    query_.reset();
    mesh_.reset();
    polygonCount_ = 0;
    tileCount_ = 0;
    hasBounds_ = false;
}

void NavMesh::beginFrame(float) {
    // The world's own delta is used instead of the parameter, and a frame in which it is zero does
    // not move the crowd.
    const float dt = world_.time().deltaTime();
    if (dt > 0)
        crowd_.update(dt);
}

void NavMesh::sceneUnloaded() {
    clear();
}

bool NavMesh::samplePosition(Vector3 source, NavMeshHit& hit, float maxDistance,
                             int areaMask) const {
    hit = NavMeshHit{};
    // Written as a negated comparison so that a NaN distance is refused along with negative ones.
    if (!query_ || !(maxDistance >= 0))
        return false;
    const dtQueryFilter filter = filterFor(areaMask);
    const float point[3] = {source.x, source.y, source.z};
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    NearestPoly nearest(*query_, point);
    query_->queryPolygons(point, extents, &filter, &nearest);
    // The search covers a box, whose corners reach farther than the allowed distance. With a
    // maximum of 2, a point off by 1.8 along both x and z lies inside the box but 2.55 away, and
    // is refused.
    if (!nearest.best || nearest.bestDistanceSqr > maxDistance * maxDistance)
        return false;
    hit.position = toVector(nearest.bestPoint);
    hit.normal = Vector3::up();
    hit.distance = std::sqrt(nearest.bestDistanceSqr);
    hit.mask = areaBitOf(*mesh_, nearest.best);
    hit.hit = true;
    return true;
}

// True means the walk is blocked. Having no mesh, or no polygon near the start, also counts as
// blocked, with the hit left at the start.
bool NavMesh::raycast(Vector3 start, Vector3 end, NavMeshHit& hit, int areaMask) const {
    hit = NavMeshHit{};
    hit.position = start;
    hit.hit = true;
    if (!query_)
        return true;
    const dtQueryFilter filter = filterFor(areaMask);
    const float from[3] = {start.x, start.y, start.z};
    const float to[3] = {end.x, end.y, end.z};
    dtPolyRef startRef = 0;
    float onMesh[3];
    query_->findNearestPoly(from, SnapExtents, &filter, &startRef, onMesh);
    if (!startRef)
        return true;
    hit.position = toVector(onMesh);
    hit.mask = areaBitOf(*mesh_, startRef);

    dtRaycastHit ray{};
    ray.path = rayPolys_.data();
    ray.maxPath = MaxRayPolys;
    query_->raycast(startRef, onMesh, to, &filter, 0, &ray);
    // Detour reports FLT_MAX when nothing stops the ray. The end is then returned as given,
    // without being moved to the height of the mesh.
    if (ray.t == FLT_MAX) {
        hit.position = end;
        hit.distance = Vector3::distance(toVector(onMesh), end);
        hit.hit = false;
        return false;
    }
    float at[3];
    // t is the fraction of the way to the wall: 0.25 on an 8 metre walk stops after 2 metres.
    dtVlerp(at, onMesh, to, ray.t);
    // The walk is flat; the point's height comes from the last polygon it crossed.
    if (ray.pathCount > 0) {
        float height = at[1];
        if (dtStatusSucceed(
                query_->getPolyHeight(rayPolys_[size_t(ray.pathCount - 1)], at, &height)))
            at[1] = height;
    }
    hit.position = toVector(at);
    hit.normal = toVector(ray.hitNormal);
    hit.distance = Vector3::distance(toVector(onMesh), hit.position);
    return true;
}

// A partial path also returns true, so callers that need to arrive must look at path.status. False
// means there is no mesh, an end is too far from it, or the search failed.
bool NavMesh::calculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path) {
    path.clear();
    if (!query_)
        return false;
    const dtQueryFilter filter = filterFor(areaMask);
    const float from[3] = {source.x, source.y, source.z};
    const float to[3] = {target.x, target.y, target.z};
    dtPolyRef startRef = 0, endRef = 0;
    float startPt[3], endPt[3];
    query_->findNearestPoly(from, SnapExtents, &filter, &startRef, startPt);
    query_->findNearestPoly(to, SnapExtents, &filter, &endRef, endPt);
    if (!startRef || !endRef)
        return false;
    int polyCount = 0;
    const dtStatus found = query_->findPath(startRef, endRef, startPt, endPt, &filter,
                                            pathPolys_.data(), &polyCount, MaxPathPolys);
    if (dtStatusFailed(found) || polyCount == 0)
        return false;
    // The last polygon is compared as well as the status flag, so a path that stops anywhere but
    // the target's polygon counts as partial.
    const bool partial =
        dtStatusDetail(found, DT_PARTIAL_RESULT) || pathPolys_[size_t(polyCount - 1)] != endRef;
    // A partial path ends at the point of its last polygon nearest the target.
    if (partial)
        query_->closestPointOnPoly(pathPolys_[size_t(polyCount - 1)], endPt, endPt, nullptr);
    int cornerCount = 0;
    // The polygon chain becomes the corners where a walker has to turn, at most MaxPathCorners of
    // them, start and end included.
    query_->findStraightPath(startPt, endPt, pathPolys_.data(), polyCount, pathCorners_.data(),
                             nullptr, nullptr, &cornerCount, MaxPathCorners);
    for (int i = 0; i < cornerCount; ++i)
        path.corners.push_back(toVector(&pathCorners_[size_t(i) * 3]));
    path.status = partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
    return true;
}

// Each triangle adds three indices and, if asked for, one area, so areas[i] belongs to the indices
// from 3 * i on. Unused tile slots are skipped.
void NavMesh::calculateTriangulation(std::vector<Vector3>& vertices, std::vector<int>& indices,
                                     std::vector<int>* areas) const {
    vertices.clear();
    indices.clear();
    if (areas)
        areas->clear();
    if (!mesh_)
        return;
    const dtNavMesh& mesh = *mesh_;
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        if (!tile || !tile->header)
            continue;
        // The tile's polygon corners are shared by its polygons; detail vertices are each
        // polygon's own.
        const int tileBase = int(vertices.size());
        for (int v = 0; v < tile->header->vertCount; ++v)
            vertices.push_back(toVector(&tile->verts[v * 3]));
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            // An off-mesh connection is a link between two points and has no surface to draw.
            if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION)
                continue;
            const dtPolyDetail& detail = tile->detailMeshes[p];
            const int detailBase = int(vertices.size());
            for (int v = 0; v < detail.vertCount; ++v)
                vertices.push_back(toVector(&tile->detailVerts[(detail.vertBase + v) * 3]));
            for (int k = 0; k < detail.triCount; ++k) {
                // Detail triangles take four bytes each, three corners and a flag byte, hence the
                // stride of 4.
                const unsigned char* tri = &tile->detailTris[(detail.triBase + k) * 4];
                for (int c = 0; c < 3; ++c)
                    indices.push_back(tri[c] < poly.vertCount
                                          ? tileBase + poly.verts[tri[c]]
                                          : detailBase + (tri[c] - poly.vertCount));
                if (areas)
                    areas->push_back(poly.getArea());
            }
        }
    }
}

} // namespace vyr
