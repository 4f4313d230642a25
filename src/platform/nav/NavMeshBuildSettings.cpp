/*
 * Checks a bake's settings in a fixed order and stops at the first failure, composing a message
 * from the field's name, its value and the range expected.
 */
#include "platform/nav/NavMeshBuildSettings.h"

#include <fmt/core.h>

#include <cmath>

namespace vyr {

// The comparisons are written as negated passes because NaN fails every comparison and so gets
// rejected too; isfinite catches infinity where a field has no upper limit. The final check
// relates two fields: a height of 2 with cellHeight 1.5 fails, since 2 is less than 3. On success
// error is left untouched, so the caller clears it beforehand.
bool NavMeshBuildSettings::validate(std::string& error) const {
    auto bad = [&error](const char* what, float value, const char* expected) {
        error = fmt::format("navigation mesh: {} is {}, expected {}", what, value, expected);
        return false;
    };
    if (!(agentRadius >= 0 && std::isfinite(agentRadius)))
        return bad("agentRadius", agentRadius, "a finite value >= 0");
    if (!(agentHeight > 0 && std::isfinite(agentHeight)))
        return bad("agentHeight", agentHeight, "a finite value > 0");
    if (!(agentClimb >= 0 && std::isfinite(agentClimb)))
        return bad("agentClimb", agentClimb, "a finite value >= 0");
    if (!(agentSlope >= 0 && agentSlope < 90))
        return bad("agentSlope", agentSlope, "degrees in [0, 90)");
    if (!(cellSize >= 0.01f && cellSize <= 10))
        return bad("cellSize", cellSize, "metres in [0.01, 10]");
    if (!(cellHeight >= 0.01f && cellHeight <= 10))
        return bad("cellHeight", cellHeight, "metres in [0.01, 10]");
    if (tileSize < 16 || tileSize > 1024)
        return bad("tileSize", float(tileSize), "cells in [16, 1024]");
    if (!(minRegionArea >= 0 && std::isfinite(minRegionArea)))
        return bad("minRegionArea", minRegionArea, "a finite value >= 0");
    if (!(maxEdgeLength >= 0 && std::isfinite(maxEdgeLength)))
        return bad("maxEdgeLength", maxEdgeLength, "a finite value >= 0");
    // The bake keeps heights in whole cells; a headroom under two cells leaves no room at all.
    if (agentHeight < 2 * cellHeight)
        return bad("agentHeight", agentHeight, "at least two cellHeight");
    return true;
}

} // namespace vyr
