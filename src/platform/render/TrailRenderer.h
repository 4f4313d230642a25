#pragma once
// A ribbon that follows its object: the minigame block's streak, tracer smoke. It records the
// object's world position as it moves (in scaled time, so the pause freezes it), forgets points
// older than `time` seconds and draws the run from the object back to the oldest point.

#include "platform/engine/TypeRegistry.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector3.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

#include <string>
#include <vector>

namespace vyr {

class TrailRenderer : public Renderer {
public:
    static void reflect(TypeBuilder<TrailRenderer>& t);

    float time = 5.0f;                 // seconds a recorded point lives
    float minVertexDistance = 0.1f;    // metres the object moves before a new point is kept
    bool emitting = true;              // false: no new points; the recorded ones age away
    float startWidth = 0.5f;           // metres across at the object
    float endWidth = 0.0f;             // metres across where points are about to expire
    Color startColor = Color::white(); // vertex colour at the object
    Color endColor = Color::white();   // vertex colour where points are about to expire
    // Scene data: the shader of the material made at wake when code gave none (the colours are
    // the vertices').
    std::string shader = "Unlit/Transparent";

    // Forgets every recorded point.
    void clear();
    // Recorded points, oldest first (the live head at the object is not one of them).
    int positionCount() const { return int(count_); }
    Vector3 getPosition(int index) const;

    // The drawn points: the object while emitting, then the recorded ones newest first, each
    // with its age as a share of `time`.
    void pathPoints(std::vector<Vector3>& points, std::vector<float>& params) const;
    // Fills mesh with the ribbon as seen from cameraPosition: world positions less origin, the
    // point it is then drawn at.
    void buildMesh(Vector3 cameraPosition, Mesh& mesh, Vector3 origin = Vector3::zero());

    Bounds worldBounds() const override;
    void submit(RenderQueue& queue) override;

protected:
    void awake() override;
    void lateUpdate() override;
    // A trail switched back on starts afresh instead of bridging the gap to where it was.
    void onRendererEnable() override { clear(); }

private:
    struct Point {
        Vector3 position; // metres, world space
        double born;      // scaled seconds of the world clock
    };
    const Point& at(size_t i) const { return ring_[(first_ + i) % ring_.size()]; }
    void push(const Point& p);

    // Ring of recorded points, oldest at first_; grows (doubling) only while a trail gets
    // longer than it has ever been.
    std::vector<Point> ring_;
    size_t first_ = 0;                   // slot of the oldest point
    size_t count_ = 0;                   // points recorded
    std::vector<Vector3> scratchPoints_; // reused: points of the ribbon being built
    std::vector<float> scratchParams_;   // reused: age share of each point
    Mesh mesh_;                          // the last ribbon built, drawn by the backend
};

} // namespace vyr
