// The Recast pipeline, one single-tile mesh per bake. The yards and shores the
// game bakes are small, so one tile holds them; the grid size is bounded so a
// wrong cell size is refused instead of exhausting memory.
#include "NavBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace platform {

namespace {

// Cells of the voxel grid beyond which a bake is refused (a 2,048 x 2,048 yard).
constexpr long long kMaxCells = 2048LL * 2048LL;
// Polygon flag every walkable polygon carries; the queries include it.
constexpr unsigned short kWalkFlag = 1;

// The deleters pair each Recast object with its own rcFree call, because Recast allocates through
// its own allocator and plain delete would not match. Held in unique_ptr, the intermediate results
// are released on whichever early return build takes.
struct HeightfieldFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactFree {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContoursFree {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshFree {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailFree {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Leaves mesh null, which is what NavMesh::bake tests for failure.
NavBuilder::Result fail(std::string why) {
    NavBuilder::Result r;
    r.error = std::move(why);
    return r;
}

} // namespace

// Checks run in order and stop at the first bad field. The build divides by cellSize and
// cellHeight, so these two must be known to be positive before any grid arithmetic.
std::string NavBuilder::checkSettings(const NavBakeSettings& s) {
    // The finite test is needed beside the comparison, since infinity is above 0 too.
    auto positive = [](float v) { return std::isfinite(v) && v > 0.0f; };
    if (!positive(s.cellSize)) {
        return fmt::format("cellSize: must be above 0 (is {})", s.cellSize);
    }
    if (!positive(s.cellHeight)) {
        return fmt::format("cellHeight: must be above 0 (is {})", s.cellHeight);
    }
    if (!std::isfinite(s.agentRadius) || s.agentRadius < 0.0f) {
        return fmt::format("agentRadius: must be 0 or more (is {})", s.agentRadius);
    }
    if (!positive(s.agentHeight)) {
        return fmt::format("agentHeight: must be above 0 (is {})", s.agentHeight);
    }
    if (!std::isfinite(s.maxClimb) || s.maxClimb < 0.0f) {
        return fmt::format("maxClimb: must be 0 or more (is {})", s.maxClimb);
    }
    // The slope becomes a cosine threshold on a triangle's upward normal. At 90 degrees that
    // threshold is about 0, and nearly vertical faces would count as ground.
    if (!std::isfinite(s.maxSlope) || s.maxSlope < 0.0f || s.maxSlope >= 90.0f) {
        return fmt::format("maxSlope: must be from 0 to below 90 degrees (is {})", s.maxSlope);
    }
    if (!positive(s.maxAgentRadius)) {
        return fmt::format("maxAgentRadius: must be above 0 (is {})", s.maxAgentRadius);
    }
    // A full crowd grows by doubling its capacity, and 0 doubled stays 0.
    if (s.agentCapacity < 1) {
        return fmt::format("agentCapacity: must be 1 or more (is {})", s.agentCapacity);
    }
    return {};
}

// Each stage reads the result of the one before, so their order is fixed; a stage that fails
// returns its own message and no mesh. On success the caller owns the returned mesh, and the
// Recast intermediates are gone by then.
NavBuilder::Result NavBuilder::build(const std::vector<Vec3>& walkable,
                                     const std::vector<Vec3>& obstacles, const NavBakeSettings& s) {
    if (std::string bad = checkSettings(s); !bad.empty()) {
        return fail(bad);
    }
    if (walkable.size() < 3) {
        return fail("nothing walkable: no walkable NavGeometry in the scene");
    }

    // Bounds of all geometry; obstacles outside the ground still count, so that
    // a wall on the edge of the ground cuts it.
    float bmin[3] = {walkable[0].x, walkable[0].y, walkable[0].z};
    float bmax[3] = {bmin[0], bmin[1], bmin[2]};
    auto grow = [&](const std::vector<Vec3>& tris) {
        for (const Vec3& v : tris) {
            for (int k = 0; k < 3; ++k) {
                bmin[k] = std::min(bmin[k], v[k]);
                bmax[k] = std::max(bmax[k], v[k]);
            }
        }
    };
    grow(walkable);
    grow(obstacles);
    for (int k = 0; k < 3; ++k) {
        if (!std::isfinite(bmin[k]) || !std::isfinite(bmax[k])) {
            return fail("geometry: a NavGeometry has a position or size that is not a number");
        }
    }
    // Room above the highest ground for agents to stand.
    bmax[1] += s.agentHeight;

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.maxSlope;
    // From here sizes are in cells, rounded against the agent: height and radius up, climb down.
    // With cellSize and cellHeight 0.3, a height of 2.0 is 6.67 and becomes 7, a climb of 0.5 is
    // 1.67 and becomes 1, and a radius of 0.5 becomes 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    // 12 world units expressed in cells: 24 at a cellSize of 0.5.
    cfg.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
    cfg.maxSimplificationError = 1.3f;
    // Both areas count cells, so their world size follows cellSize. At 0.5 a cell covers 0.25
    // square units: isolated regions under 2 square units are dropped, and regions under 100 are
    // merged into neighbours where possible.
    cfg.minRegionArea = 8;
    cfg.mergeRegionArea = 20 * 20;
    // Detour accepts at most 6 vertices per polygon; a higher value would make dtCreateNavMeshData
    // fail.
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = s.cellSize * 6.0f;
    cfg.detailSampleMaxError = s.cellHeight;
    std::copy(bmin, bmin + 3, cfg.bmin);
    std::copy(bmax, bmax + 3, cfg.bmax);
    // One tile and no border: the erosion shrinks the ground's outer edge by the
    // agent radius like any other edge.
    cfg.borderSize = 0;
    // Width counts cells along x and height along z, not y. Each is rounded to the nearest whole
    // number: 10 units at cellSize 0.3 give 33.
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    if (static_cast<long long>(cfg.width) * cfg.height > kMaxCells) {
        return fail(fmt::format("cellSize: {} gives a grid of {} x {} cells over the geometry, "
                                "more than {}; raise it",
                                s.cellSize, cfg.width, cfg.height, kMaxCells));
    }
    // A zero side makes the product 0 and passes the limit above, so it needs its own test. An
    // extent of 0.1 at cellSize 0.3 rounds to 0 cells.
    if (cfg.width < 1 || cfg.height < 1) {
        return fail("geometry: the walkable ground has no extent");
    }

    rcContext ctx(false);
    std::unique_ptr<rcHeightfield, HeightfieldFree> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                       cfg.cs, cfg.ch)) {
        return fail("heightfield: out of memory");
    }
    // Draws one triangle list into the shared heightfield. Triangles start as RC_NULL_AREA and
    // only ground within the slope limit is marked walkable, so obstacles fill space without
    // offering a surface. The lists share no vertices, hence the plain 0, 1, 2... indices.
    auto rasterize = [&](const std::vector<Vec3>& tris, bool ground) {
        const int nt = static_cast<int>(tris.size() / 3);
        std::vector<int> idx(static_cast<std::size_t>(nt) * 3);
        for (std::size_t i = 0; i < idx.size(); ++i) {
            idx[i] = static_cast<int>(i);
        }
        std::vector<unsigned char> areas(static_cast<std::size_t>(nt), RC_NULL_AREA);
        // Reads the vectors as one float array, so Vec3 must stay three packed floats and the list
        // must not be empty.
        const float* verts = &tris[0].x;
        if (ground) {
            rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nt * 3, idx.data(), nt,
                                    areas.data());
        }
        return rcRasterizeTriangles(&ctx, verts, nt * 3, idx.data(), areas.data(), nt, *solid,
                                    cfg.walkableClimb);
    };
    // The size test keeps an empty obstacle list away from the access to the first vertex.
    if (!rasterize(walkable, true) || (obstacles.size() >= 3 && !rasterize(obstacles, false))) {
        return fail("rasterize: the triangles could not be rasterized");
    }
    // This filter can make spans walkable again, while the next two only take walkability away, so
    // it runs first. An obstacle whose top is within walkableClimb cells of walkable ground below
    // it therefore becomes a step, not a barrier.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactFree> chf(rcAllocCompactHeightfield());
    if (!chf ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
        return fail("compact heightfield: out of memory");
    }
    // The compact heightfield holds its own copy of the spans, so the large voxel grid can go
    // before the later stages allocate.
    solid.reset();
    // Moves the walkable border inwards so that the mesh describes where an agent's centre may be.
    // With a radius of 2 cells, a passage 4 cells wide disappears and one of 5 keeps a single row.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) {
        return fail("erosion: out of memory");
    }
    // The region builder floods along the distance field, so the field must be computed after the
    // erosion and before the regions.
    if (!rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
        return fail("regions: could not be built");
    }
    std::unique_ptr<rcContourSet, ContoursFree> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) {
        return fail("contours: could not be built");
    }
    std::unique_ptr<rcPolyMesh, PolyMeshFree> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) {
        return fail("polygons: could not be built");
    }
    std::unique_ptr<rcPolyMeshDetail, DetailFree> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist,
                                         cfg.detailSampleMaxError, *dmesh)) {
        return fail("height detail: could not be built");
    }
    // Earlier stages succeed on an empty result, so it is caught here, before Detour refuses it
    // with a less fitting message.
    if (pmesh->npolys == 0) {
        return fail("nothing walkable: the ground is narrower than an agent after the obstacles "
                    "and edges are cut away (agentRadius)");
    }
    // Detour's default filter passes polygons with at least one flag set, so a polygon left at 0
    // cannot be found or crossed.
    for (int i = 0; i < pmesh->npolys; ++i) {
        pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;
    }

    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // Detour takes these three in world units, unlike the cell counts in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.maxClimb;
    std::copy(pmesh->bmin, pmesh->bmin + 3, params.bmin);
    std::copy(pmesh->bmax, pmesh->bmax + 3, params.bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    // The tree speeds up box lookups such as findNearestPoly.
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        return fail(fmt::format("detour: the mesh of {} polygons has too many vertices for one "
                                "tile; raise cellSize",
                                pmesh->npolys));
    }
    dtNavMesh* mesh = dtAllocNavMesh();
    if (mesh == nullptr) {
        dtFree(data);
        return fail("detour: out of memory");
    }
    // The flag hands data to the mesh, which frees it along with the tile. This happens only when
    // init succeeds; after a failure the buffer is still ours and is freed separately.
    if (dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        dtFreeNavMesh(mesh);
        return fail("detour: the mesh data was refused");
    }
    Result r;
    r.mesh = mesh;
    r.polygons = pmesh->npolys;
    return r;
}

} // namespace platform
