#pragma once
// A polyline drawn as a camera-facing ribbon: the aircraft's debug force lines and smoke trails,
// laser sights, mission paths. Game code sets the points each step; the ribbon is rebuilt for
// each camera that draws it, in buffers kept from frame to frame.

#include "platform/engine/TypeRegistry.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector3.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

#include <span>
#include <string>
#include <vector>

namespace vyr {

class LineRenderer : public Renderer {
public:
    static void reflect(TypeBuilder<LineRenderer>& t);

    float startWidth = 0.1f;           // metres across at the first point
    float endWidth = 0.1f;             // metres across at the last point
    Color startColor = Color::white(); // vertex colour at the first point
    Color endColor = Color::white();   // vertex colour at the last point
    bool useWorldSpace = true;         // false: points are in the object's local space
    // Scene data: the shader of the material made at wake when code gave none (the colours are
    // the vertices').
    std::string shader = "Unlit/Transparent";

    int positionCount() const { return int(positions_.size()); }
    // Grows with points at the origin or drops the last ones; negative counts as 0.
    void setPositionCount(int count);
    // Out-of-range indices are ignored with a warning (once per object).
    void setPosition(int index, Vector3 position);
    Vector3 getPosition(int index) const;
    // Replaces every point; the count follows the list.
    void setPositions(std::span<const Vector3> positions);
    const std::vector<Vector3>& positions() const { return positions_; }

    // The points in world space, whichever space they are kept in.
    void worldPositions(std::vector<Vector3>& out) const;
    // Fills mesh with the ribbon as seen from cameraPosition: world positions less origin, the
    // point it is then drawn at.
    void buildMesh(Vector3 cameraPosition, Mesh& mesh, Vector3 origin = Vector3::zero());

    Bounds worldBounds() const override;
    void submit(RenderQueue& queue) override;

protected:
    void awake() override;

private:
    void warnBadIndex(int index) const;

    std::vector<Vector3> positions_;     // metres, world or local space as useWorldSpace says
    std::vector<Vector3> scratchPoints_; // reused: world points of the ribbon being built
    std::vector<float> scratchParams_;   // reused: share of the length at each point
    Mesh mesh_;                          // the last ribbon built, drawn by the backend
};

} // namespace vyr
