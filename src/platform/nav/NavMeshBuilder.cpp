#include "platform/nav/NavMeshBuilder.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <fmt/core.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

namespace vyr {

void NavMeshDeleter::operator()(dtNavMesh* mesh) const {
    dtFreeNavMesh(mesh);
}

namespace {

constexpr int MaxVertsPerPoly = 6;
// Regions smaller than this many cells are merged into a neighbour: fewer slivers of polygons.
constexpr int MergeRegionCells = 400;
// Detour's polygon references are 32 bits: tile bits + polygon bits may not pass 22, and a tile
// needs room for at least 1024 polygons.
constexpr int MaxTileBits = 12;
constexpr int RefBits = 22;
// A triangle whose normal is within this of horizontal (as the y of the unit normal) is a wall:
// it neither begins nor ends a solid.
constexpr float WallSlope = 0.01f;
// The solid fill tells a box resting on the ground from a thin plate at this fraction of a cell.
constexpr int MaxFineSteps = 8;
// Metres of height within which a triangle counts as level.
constexpr float LevelTolerance = 1e-4f;
// Threads a bake uses at most: the city's bake stops gaining beyond this.
constexpr int MaxBakeThreads = 8;

struct RcFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RcPtr = std::unique_ptr<T, RcFree>;

// Keeps Recast's own error line so a failed step can say why.
class BakeContext final : public rcContext {
public:
    BakeContext()
        : rcContext(true) {}
    std::string lastError;

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR)
            lastError.assign(msg, size_t(len));
    }
};

int ceilLog2(int v) {
    int bits = 0;
    while ((1 << bits) < v)
        ++bits;
    return bits;
}

bool checkSource(const NavMeshSource& source, std::string& error) {
    if (source.indices.size() % 3 != 0) {
        error = fmt::format("navigation mesh: {} triangle indices, expected a multiple of 3",
                            source.indices.size());
        return false;
    }
    const int vertexCount = int(source.vertices.size());
    for (size_t i = 0; i < source.indices.size(); ++i) {
        const int index = source.indices[i];
        if (index < 0 || index >= vertexCount) {
            error = fmt::format("navigation mesh: triangle {} uses vertex {} of {}", i / 3, index,
                                vertexCount);
            return false;
        }
    }
    for (size_t i = 0; i < source.vertices.size(); ++i) {
        const Vector3 v = source.vertices[i];
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
            error = fmt::format("navigation mesh: vertex {} is not a finite point", i);
            return false;
        }
    }
    if (!source.areas.empty() && int(source.areas.size()) != source.triangleCount()) {
        error = fmt::format("navigation mesh: {} areas for {} triangles", source.areas.size(),
                            source.triangleCount());
        return false;
    }
    for (size_t i = 0; i < source.areas.size(); ++i) {
        if (source.areas[i] > 15 && source.areas[i] != NavMeshSource::NotWalkable) {
            error = fmt::format("navigation mesh: triangle {} has area {}, expected 0..15 or "
                                "not walkable",
                                i, int(source.areas[i]));
            return false;
        }
    }
    return true;
}

// Everything one bake shares between its tiles (read-only while they bake).
struct Bake {
    explicit Bake(const NavMeshBuildSettings& s)
        : settings(s) {}

    const NavMeshBuildSettings& settings;
    std::vector<float> verts;         // the soup's vertices, flat
    std::vector<unsigned char> areas; // per triangle: Recast area (our area + 1) or not walkable
    std::vector<signed char> facing;  // per triangle: +1 faces up, -1 down, 0 a wall
    float bmin[3] = {};               // metres: the soup's box, with headroom above
    float bmax[3] = {};
    int walkableHeight = 0; // cells
    int walkableClimb = 0;  // cells
    int walkableRadius = 0; // cells
    int border = 0;         // cells around a tile that are rasterised but not kept
    float tileWorld = 0;    // metres per tile side
    int maxPolysPerTile = 0;
    int fineSteps = 1; // solid-fill heightfield cells per bake cell upwards
};

// What one baking thread reuses from tile to tile.
struct TileScratch {
    BakeContext ctx;
    // The triangles overlapping the tile: walls, facing up, facing down.
    std::vector<int> wallTris;
    std::vector<unsigned char> wallAreas;
    std::vector<int> upTris;
    std::vector<unsigned char> upAreas;
    std::vector<int> downTris;
    std::vector<unsigned char> downAreas;
    std::vector<int> slopedTris;
    std::vector<unsigned char> slopedAreas;
};

// Marks each triangle walkable or not by its slope. Either side may face up: physics meshes
// collide on both sides. Which way it faces (by its outward winding) tells the solid fill where a
// solid begins and ends.
void classifyTriangles(const NavMeshSource& source, Bake& bake) {
    const float minUp = std::cos(bake.settings.agentSlope * mathf::Deg2Rad);
    const int count = source.triangleCount();
    bake.areas.resize(size_t(count));
    bake.facing.resize(size_t(count));
    for (int t = 0; t < count; ++t) {
        const Vector3 a = source.vertices[size_t(source.indices[3 * t])];
        const Vector3 b = source.vertices[size_t(source.indices[3 * t + 1])];
        const Vector3 c = source.vertices[size_t(source.indices[3 * t + 2])];
        const Vector3 n = Vector3::cross(b - a, c - a);
        const float length = n.magnitude();
        const bool walkable = length > 1e-12f && std::fabs(n.y) >= minUp * length;
        bake.facing[size_t(t)] =
            n.y > WallSlope * length ? 1 : (n.y < -WallSlope * length ? -1 : 0);
        const int area = source.areas.empty() ? 0 : source.areas[size_t(t)];
        bake.areas[size_t(t)] = walkable && area != NavMeshSource::NotWalkable
                                    ? (unsigned char)(area + 1)
                                    : (unsigned char)RC_NULL_AREA;
    }
}

// The triangles whose footprint overlaps each tile with its border, as offsets into one list.
void binTriangles(const NavMeshSource& source, const Bake& bake, int tilesX, int tilesZ,
                  std::vector<int>& offsets, std::vector<int>& tris) {
    const float pad = float(bake.border) * bake.settings.cellSize;
    const int count = source.triangleCount();
    std::vector<int> range(size_t(count) * 4);
    offsets.assign(size_t(tilesX * tilesZ + 1), 0);
    for (int t = 0; t < count; ++t) {
        float minX = INFINITY, maxX = -INFINITY, minZ = INFINITY, maxZ = -INFINITY;
        for (int k = 0; k < 3; ++k) {
            const Vector3 v = source.vertices[size_t(source.indices[3 * t + k])];
            minX = std::min(minX, v.x);
            maxX = std::max(maxX, v.x);
            minZ = std::min(minZ, v.z);
            maxZ = std::max(maxZ, v.z);
        }
        auto tileOf = [&](float coord, float origin, int tiles) {
            return std::clamp(int(std::floor((coord - origin) / bake.tileWorld)), 0, tiles - 1);
        };
        int* r = &range[size_t(t) * 4];
        r[0] = tileOf(minX - pad, bake.bmin[0], tilesX);
        r[1] = tileOf(maxX + pad, bake.bmin[0], tilesX);
        r[2] = tileOf(minZ - pad, bake.bmin[2], tilesZ);
        r[3] = tileOf(maxZ + pad, bake.bmin[2], tilesZ);
        for (int z = r[2]; z <= r[3]; ++z)
            for (int x = r[0]; x <= r[1]; ++x)
                ++offsets[size_t(z * tilesX + x + 1)];
    }
    for (size_t i = 1; i < offsets.size(); ++i)
        offsets[i] += offsets[i - 1];
    tris.resize(size_t(offsets.back()));
    std::vector<int> fill(offsets.begin(), offsets.end() - 1);
    for (int t = 0; t < count; ++t) {
        const int* r = &range[size_t(t) * 4];
        for (int z = r[2]; z <= r[3]; ++z)
            for (int x = r[0]; x <= r[1]; ++x)
                tris[size_t(fill[size_t(z * tilesX + x)]++)] = t;
    }
}

// Rasterises a level triangle (a box's top or bottom) into hf: its height is one span, so only
// its footprint needs working out, row by row, which is several times cheaper than Recast's
// clipping of every cell. A cell is covered when its inside meets the triangle.
bool rasterizeLevel(rcContext& ctx, const float* a, const float* b, const float* c,
                    unsigned char area, rcHeightfield& hf) {
    const float* v[3] = {a, b, c};
    const float y = std::max({a[1], b[1], c[1]});
    const float ich = 1.0f / hf.ch;
    const int top = int(std::ceil((y - hf.bmin[1]) * ich));
    if (top < 0 || y > hf.bmax[1])
        return true;
    const auto smax = (unsigned short)std::clamp(top, 1, RC_SPAN_MAX_HEIGHT);
    const auto smin = (unsigned short)std::clamp(
        int(std::floor((std::min({a[1], b[1], c[1]}) - hf.bmin[1]) * ich)), 0, smax - 1);
    const float ics = 1.0f / hf.cs;
    const float minZ = std::min({a[2], b[2], c[2]}), maxZ = std::max({a[2], b[2], c[2]});
    const int z0 = std::max(0, int(std::floor((minZ - hf.bmin[2]) * ics)));
    const int z1 = std::min(hf.height - 1, int(std::ceil((maxZ - hf.bmin[2]) * ics)) - 1);
    for (int z = z0; z <= z1; ++z) {
        // The triangle's x-range within the row's strip: corners inside it, and where the edges
        // cross its two borders.
        const float lo = hf.bmin[2] + float(z) * hf.cs, hi = lo + hf.cs;
        float minX = INFINITY, maxX = -INFINITY;
        for (int i = 0; i < 3; ++i) {
            const float* p = v[i];
            const float* q = v[(i + 1) % 3];
            if (p[2] >= lo && p[2] <= hi) {
                minX = std::min(minX, p[0]);
                maxX = std::max(maxX, p[0]);
            }
            for (float border : {lo, hi}) {
                if ((p[2] - border) * (q[2] - border) < 0) {
                    const float x = p[0] + (q[0] - p[0]) * (border - p[2]) / (q[2] - p[2]);
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                }
            }
        }
        if (!(maxX > minX))
            continue;
        const int x0 = std::max(0, int(std::floor((minX - hf.bmin[0]) * ics)));
        const int x1 = std::min(hf.width - 1, int(std::ceil((maxX - hf.bmin[0]) * ics)) - 1);
        for (int x = x0; x <= x1; ++x)
            if (!rcAddSpan(&ctx, hf, x, z, smin, smax, area, 0))
                return false;
    }
    return true;
}

// Faces that point up or down: level ones by their footprint, sloped ones through Recast.
bool rasterizeFaces(rcContext& ctx, const float* verts, int vertexCount,
                    const std::vector<int>& tris, const std::vector<unsigned char>& areas,
                    rcHeightfield& hf, std::vector<int>& sloped,
                    std::vector<unsigned char>& slopedAreas) {
    sloped.clear();
    slopedAreas.clear();
    for (size_t t = 0; t < areas.size(); ++t) {
        const float* a = &verts[3 * tris[3 * t]];
        const float* b = &verts[3 * tris[3 * t + 1]];
        const float* c = &verts[3 * tris[3 * t + 2]];
        if (std::max({a[1], b[1], c[1]}) - std::min({a[1], b[1], c[1]}) < LevelTolerance) {
            if (!rasterizeLevel(ctx, a, b, c, areas[t], hf))
                return false;
        } else {
            sloped.insert(sloped.end(), &tris[3 * t], &tris[3 * t] + 3);
            slopedAreas.push_back(areas[t]);
        }
    }
    return sloped.empty() ||
           rcRasterizeTriangles(&ctx, verts, vertexCount, sloped.data(), slopedAreas.data(),
                                int(slopedAreas.size()), hf, 0);
}

// Rasterises a tile's triangles and fills every solid from its bottom face up to the top face
// above it. Recast only marks surfaces: without the fill, the ground inside a closed collider (a
// building standing on the street) would be walkable under its roof. Faces that point up or down
// are rasterised on heightfields finer upwards, which tell a box resting on the ground (its
// bottom where the ground's top is) from a thin plate, then join the bake's heightfield in whole
// cells, rounded as a direct rasterisation would round them; walls go there directly.
bool rasterize(const NavMeshSource& source, const Bake& bake, TileScratch& scratch,
               const rcConfig& cfg, const int* tris, int count, rcHeightfield& solid) {
    scratch.wallTris.clear();
    scratch.wallAreas.clear();
    scratch.upTris.clear();
    scratch.upAreas.clear();
    scratch.downTris.clear();
    scratch.downAreas.clear();
    for (int i = 0; i < count; ++i) {
        const size_t t = size_t(tris[i]);
        const int* corners = &source.indices[3 * t];
        std::vector<int>& list = bake.facing[t] > 0   ? scratch.upTris
                                 : bake.facing[t] < 0 ? scratch.downTris
                                                      : scratch.wallTris;
        std::vector<unsigned char>& areas = bake.facing[t] > 0   ? scratch.upAreas
                                            : bake.facing[t] < 0 ? scratch.downAreas
                                                                 : scratch.wallAreas;
        list.insert(list.end(), corners, corners + 3);
        areas.push_back(bake.areas[t]);
    }
    const float* verts = bake.verts.data();
    const int vertexCount = int(source.vertices.size());
    if (!rcRasterizeTriangles(&scratch.ctx, verts, vertexCount, scratch.wallTris.data(),
                              scratch.wallAreas.data(), int(scratch.wallAreas.size()), solid,
                              cfg.walkableClimb))
        return false;
    if (scratch.upTris.empty() && scratch.downTris.empty())
        return true;

    const float fineCh = cfg.ch / float(bake.fineSteps);
    RcPtr<rcHeightfield> bottoms(rcAllocHeightfield());
    RcPtr<rcHeightfield> tops(rcAllocHeightfield());
    if (!bottoms || !tops ||
        !rcCreateHeightfield(&scratch.ctx, *bottoms, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                             cfg.cs, fineCh) ||
        !rcCreateHeightfield(&scratch.ctx, *tops, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs,
                             fineCh))
        return false;
    // No merging of areas here: each face keeps its own.
    if (!rasterizeFaces(scratch.ctx, verts, vertexCount, scratch.downTris, scratch.downAreas,
                        *bottoms, scratch.slopedTris, scratch.slopedAreas) ||
        !rasterizeFaces(scratch.ctx, verts, vertexCount, scratch.upTris, scratch.upAreas, *tops,
                        scratch.slopedTris, scratch.slopedAreas))
        return false;
    const unsigned steps = unsigned(bake.fineSteps);
    auto add = [&](int x, int z, unsigned smin, unsigned smax, unsigned area) {
        const auto lo = (unsigned short)(smin / steps);
        const auto hi = (unsigned short)std::max((smax + steps - 1) / steps, lo + 1u);
        return rcAddSpan(&scratch.ctx, solid, x, z, lo, hi, (unsigned char)area, cfg.walkableClimb);
    };
    for (int z = 0; z < cfg.height; ++z) {
        for (int x = 0; x < cfg.width; ++x) {
            const int column = x + z * cfg.width;
            const rcSpan* top = tops->spans[column];
            for (const rcSpan* bottom = bottoms->spans[column]; bottom; bottom = bottom->next) {
                // The first top face strictly above this bottom face closes the solid; a bottom
                // with none above is a lone surface.
                while (top && top->smax <= bottom->smax) {
                    if (!add(x, z, top->smin, top->smax, top->area))
                        return false;
                    top = top->next;
                }
                const rcSpan* face = top ? top : bottom;
                if (!add(x, z, bottom->smin, face->smax, face->area))
                    return false;
            }
            for (; top; top = top->next)
                if (!add(x, z, top->smin, top->smax, top->area))
                    return false;
        }
    }
    return true;
}

// Bakes one tile into Detour tile data (owned by the caller, dtFree), or null with an empty
// error when nothing in it is walkable.
unsigned char* bakeTile(const NavMeshSource& source, const Bake& bake, TileScratch& scratch, int tx,
                        int tz, const int* tileTris, int tileTriCount, int& dataSize,
                        int& polyCount, std::string& error) {
    const NavMeshBuildSettings& s = bake.settings;
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentSlope;
    cfg.walkableHeight = bake.walkableHeight;
    cfg.walkableClimb = bake.walkableClimb;
    cfg.walkableRadius = bake.walkableRadius;
    cfg.maxEdgeLen = int(s.maxEdgeLength / s.cellSize);
    cfg.maxSimplificationError = 0.9f; // cells: borders hug the walls to within a cell
    cfg.minRegionArea = int(s.minRegionArea / (s.cellSize * s.cellSize));
    cfg.mergeRegionArea = MergeRegionCells;
    cfg.maxVertsPerPoly = MaxVertsPerPoly;
    cfg.tileSize = s.tileSize;
    cfg.borderSize = bake.border;
    cfg.width = cfg.tileSize + 2 * cfg.borderSize;
    cfg.height = cfg.width;
    cfg.detailSampleDist = s.cellSize * 6;
    cfg.detailSampleMaxError = s.cellHeight;
    const float pad = float(cfg.borderSize) * cfg.cs;
    cfg.bmin[0] = bake.bmin[0] + float(tx) * bake.tileWorld - pad;
    cfg.bmin[1] = bake.bmin[1];
    cfg.bmin[2] = bake.bmin[2] + float(tz) * bake.tileWorld - pad;
    cfg.bmax[0] = bake.bmin[0] + float(tx + 1) * bake.tileWorld + pad;
    cfg.bmax[1] = bake.bmax[1];
    cfg.bmax[2] = bake.bmin[2] + float(tz + 1) * bake.tileWorld + pad;

    auto fail = [&](const char* step) {
        error = fmt::format("navigation mesh: tile ({}, {}): {} failed{}{}", tx, tz, step,
                            scratch.ctx.lastError.empty() ? "" : ": ", scratch.ctx.lastError);
        return nullptr;
    };
    dataSize = 0;
    polyCount = 0;
    if (tileTriCount == 0)
        return nullptr;

    RcPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&scratch.ctx, *solid, cfg.width, cfg.height, cfg.bmin,
                                       cfg.bmax, cfg.cs, cfg.ch))
        return fail("heightfield");
    if (!rasterize(source, bake, scratch, cfg, tileTris, tileTriCount, *solid))
        return fail("rasterising");
    rcFilterLowHangingWalkableObstacles(&scratch.ctx, cfg.walkableClimb, *solid);
    // No ledge filter: erosion already keeps agents a radius from drops, and the filter costs a
    // sixth of the bake for one more cell of margin.
    rcFilterWalkableLowHeightSpans(&scratch.ctx, cfg.walkableHeight, *solid);

    RcPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&scratch.ctx, cfg.walkableHeight, cfg.walkableClimb,
                                           *solid, *chf))
        return fail("compacting");
    solid.reset();
    if (!rcErodeWalkableArea(&scratch.ctx, cfg.walkableRadius, *chf))
        return fail("eroding");
    // Layer regions: nearly as fast as monotone ones and without their long slivers, which
    // suits tiles of streets and blocks.
    if (!rcBuildLayerRegions(&scratch.ctx, *chf, cfg.borderSize, cfg.minRegionArea))
        return fail("regions");

    RcPtr<rcContourSet> contours(rcAllocContourSet());
    if (!contours ||
        !rcBuildContours(&scratch.ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return fail("contours");
    if (contours->nconts == 0)
        return nullptr;
    RcPtr<rcPolyMesh> polys(rcAllocPolyMesh());
    if (!polys || !rcBuildPolyMesh(&scratch.ctx, *contours, cfg.maxVertsPerPoly, *polys))
        return fail("polygons");
    RcPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&scratch.ctx, *polys, *chf, cfg.detailSampleDist,
                                          cfg.detailSampleMaxError, *detail))
        return fail("detail mesh");
    chf.reset();
    contours.reset();
    if (polys->npolys == 0)
        return nullptr;
    if (polys->npolys > bake.maxPolysPerTile) {
        error = fmt::format("navigation mesh: tile ({}, {}) has {} polygons, at most {} fit; "
                            "lower tileSize",
                            tx, tz, polys->npolys, bake.maxPolysPerTile);
        return nullptr;
    }
    // Back from Recast's areas (0 = not walkable) to ours; the flags carry the area as one bit,
    // so a query's area mask is Detour's include mask as it stands.
    for (int i = 0; i < polys->npolys; ++i) {
        const int area = int(polys->areas[i]) - 1;
        polys->areas[i] = (unsigned char)area;
        polys->flags[i] = (unsigned short)(1u << area);
    }

    dtNavMeshCreateParams params{};
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentClimb;
    params.tileX = tx;
    params.tileY = tz;
    params.tileLayer = 0;
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        error = fmt::format("navigation mesh: tile ({}, {}): Detour refused the tile data", tx, tz);
        return nullptr;
    }
    polyCount = polys->npolys;
    return data;
}

struct TileOutput {
    unsigned char* data = nullptr; // Detour tile data, dtFree'd unless the mesh takes it
    int size = 0;
    int polygons = 0;
    std::string error;
};

// Bakes every tile on a few threads: tiles share nothing but the read-only bake, and the city's
// 361 tiles take a second and more on one core.
void bakeTiles(const NavMeshSource& source, const Bake& bake, int tilesX,
               const std::vector<int>& offsets, const std::vector<int>& binned,
               std::vector<TileOutput>& outputs) {
    const int count = int(outputs.size());
    std::atomic<int> next{0};
    std::atomic<bool> failed{false};
    auto work = [&] {
        TileScratch scratch;
        for (int cell = next++; cell < count && !failed; cell = next++) {
            TileOutput& out = outputs[size_t(cell)];
            const int first = offsets[size_t(cell)];
            out.data =
                bakeTile(source, bake, scratch, cell % tilesX, cell / tilesX, binned.data() + first,
                         offsets[size_t(cell + 1)] - first, out.size, out.polygons, out.error);
            if (!out.error.empty())
                failed = true;
        }
    };
    const int threads =
        std::clamp(int(std::thread::hardware_concurrency()), 1, std::min(MaxBakeThreads, count));
    std::vector<std::thread> helpers;
    for (int i = 1; i < threads; ++i)
        helpers.emplace_back(work);
    work();
    for (std::thread& t : helpers)
        t.join();
}

} // namespace

bool NavMeshBuilder::bake(const NavMeshSource& source, const NavMeshBuildSettings& settings,
                          NavMeshBakeResult& result, std::string& error) {
    error.clear();
    if (!settings.validate(error) || !checkSource(source, error))
        return false;

    Bake bake(settings);
    bake.walkableHeight = int(std::ceil(settings.agentHeight / settings.cellHeight));
    bake.walkableClimb = int(std::floor(settings.agentClimb / settings.cellHeight));
    bake.walkableRadius = int(std::ceil(settings.agentRadius / settings.cellSize));
    bake.border = bake.walkableRadius + 3;
    bake.tileWorld = float(settings.tileSize) * settings.cellSize;

    const int triCount = source.triangleCount();
    Vector3 lo{INFINITY, INFINITY, INFINITY};
    Vector3 hi{-INFINITY, -INFINITY, -INFINITY};
    for (int i : source.indices) {
        lo = Vector3::min(lo, source.vertices[size_t(i)]);
        hi = Vector3::max(hi, source.vertices[size_t(i)]);
    }
    if (triCount == 0)
        lo = hi = Vector3::zero();
    const Bounds sourceBounds((lo + hi) * 0.5f, hi - lo);
    // Headroom above the highest surface, so an agent on the top roof still has its height.
    hi.y += settings.agentHeight;
    const float box[6] = {lo.x, lo.y, lo.z, hi.x, hi.y, hi.z};
    std::copy(box, box + 3, bake.bmin);
    std::copy(box + 3, box + 6, bake.bmax);

    int gridW = 0, gridH = 0;
    rcCalcGridSize(bake.bmin, bake.bmax, settings.cellSize, &gridW, &gridH);
    const int tilesX = std::max(1, (gridW + settings.tileSize - 1) / settings.tileSize);
    const int tilesZ = std::max(1, (gridH + settings.tileSize - 1) / settings.tileSize);
    const int tileBits = ceilLog2(tilesX * tilesZ);
    if (tileBits > MaxTileBits) {
        error = fmt::format("navigation mesh: {} x {} tiles are too many (at most {}); raise "
                            "tileSize or cellSize",
                            tilesX, tilesZ, 1 << MaxTileBits);
        return false;
    }
    bake.maxPolysPerTile = 1 << (RefBits - tileBits);
    // Fine heights must fit Recast's span heights over the whole height of the scene.
    const float height = bake.bmax[1] - bake.bmin[1];
    bake.fineSteps = std::clamp(int(float(RC_SPAN_MAX_HEIGHT) * settings.cellHeight /
                                    std::max(height, settings.cellHeight)),
                                1, MaxFineSteps);

    NavMeshPtr mesh(dtAllocNavMesh());
    dtNavMeshParams params{};
    rcVcopy(params.orig, bake.bmin);
    params.tileWidth = bake.tileWorld;
    params.tileHeight = bake.tileWorld;
    params.maxTiles = 1 << tileBits;
    params.maxPolys = bake.maxPolysPerTile;
    if (!mesh || dtStatusFailed(mesh->init(&params))) {
        error = "navigation mesh: Detour could not set up the mesh";
        return false;
    }

    int tiles = 0;
    int polygons = 0;
    if (triCount > 0) {
        bake.verts.resize(source.vertices.size() * 3);
        for (size_t i = 0; i < source.vertices.size(); ++i) {
            bake.verts[3 * i] = source.vertices[i].x;
            bake.verts[3 * i + 1] = source.vertices[i].y;
            bake.verts[3 * i + 2] = source.vertices[i].z;
        }
        classifyTriangles(source, bake);
        std::vector<int> offsets;
        std::vector<int> binned;
        binTriangles(source, bake, tilesX, tilesZ, offsets, binned);
        std::vector<TileOutput> outputs(size_t(tilesX * tilesZ));
        bakeTiles(source, bake, tilesX, offsets, binned, outputs);
        // Added in tile order, so the mesh is the same whatever the number of threads.
        for (size_t cell = 0; cell < outputs.size(); ++cell) {
            TileOutput& out = outputs[cell];
            if (!out.error.empty() && error.empty())
                error = std::move(out.error);
            if (!out.data)
                continue;
            if (error.empty() &&
                dtStatusFailed(mesh->addTile(out.data, out.size, DT_TILE_FREE_DATA, 0, nullptr)))
                error = fmt::format("navigation mesh: Detour refused tile ({}, {})",
                                    int(cell) % tilesX, int(cell) / tilesX);
            else if (error.empty()) {
                ++tiles;
                polygons += out.polygons;
                continue;
            }
            dtFree(out.data);
        }
        if (!error.empty())
            return false;
    }

    result.mesh = std::move(mesh);
    result.tileCount = tiles;
    result.polygonCount = polygons;
    result.sourceBounds = sourceBounds;
    return true;
}

} // namespace vyr
