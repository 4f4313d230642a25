/*
 * Poses a three-part windsock from the wind at its own position. The parts are looked up once at
 * start; each update then low-passes the negated wind, derives one stand-up angle from its
 * strength and writes that angle out as the scaler's stretch and the node's tilt, while the pivot
 * takes the wind's direction. If a part is missing, the clock still advances but nothing is posed
 * and the wind is not sampled.
 */
#include "flight/accessories/GSWindMeterAux.h"

#include "flight/accessories/GWindBasic.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/engine/math/Mathf.h"

#include <cmath>

namespace vyr {

namespace {

// Depth-first search: a child's whole subtree is searched before its next sibling, so with
// duplicate names the first in that order wins. The root itself is not tested.
GameObject* findBelow(Transform& root, const std::string& name) {
    for (Transform* c : root.children()) {
        if (c->gameObject().name() == name)
            return &c->gameObject();
        if (GameObject* found = findBelow(*c, name))
            return found;
    }
    return nullptr;
}

} // namespace

void GSWindMeterAux::reflect(TypeBuilder<GSWindMeterAux>& t) {
    t.state("t", &GSWindMeterAux::t)
        .field("searchPivotObjectName", &GSWindMeterAux::searchPivotObjectName)
        .field("searchScalerObjectName", &GSWindMeterAux::searchScalerObjectName)
        .field("searchNodeObjectName", &GSWindMeterAux::searchNodeObjectName)
        .state("pivot", &GSWindMeterAux::pivot)
        .state("scaler", &GSWindMeterAux::scaler)
        .state("node", &GSWindMeterAux::node)
        .field("pangle1", &GSWindMeterAux::pangle1)
        .field("pangle2", &GSWindMeterAux::pangle2)
        .field("pangle3", &GSWindMeterAux::pangle3)
        .state("vangle", &GSWindMeterAux::vangle)
        .field("vscale", &GSWindMeterAux::vscale)
        .field("globalSimulationScale", &GSWindMeterAux::globalSimulationScale)
        .state("neg_windspeed_filtered", &GSWindMeterAux::neg_windspeed_filtered)
        .field("neg_windspeed_filter", &GSWindMeterAux::neg_windspeed_filter)
        .state("scalerScale", &GSWindMeterAux::scalerScale)
        .state("nodeEulerAngles", &GSWindMeterAux::nodeEulerAngles)
        .state("pivotRotation", &GSWindMeterAux::pivotRotation);
}

void GSWindMeterAux::start() {
    auto find = [this](const std::string& name) {
        GameObject* o = findBelow(transform(), name);
        return o ? o : world().findByName(name);
    };
    pivot = find(searchPivotObjectName);
    scaler = find(searchScalerObjectName);
    node = find(searchNodeObjectName);
    if (scaler)
        scalerScale = scaler->transform().localScale();
    if (node)
        nodeEulerAngles = node->transform().localEulerAngles();
    if (pivot)
        pivotRotation = pivot->transform().rotation();
}

void GSWindMeterAux::update() {
    t += time().fixedDeltaTime();
    if (!pivot || !scaler || !node)
        return;
    const Vector3 w = GWindBasic::windAt(transform().position(), time());
    const float f = neg_windspeed_filter;
    // The division turns world units into metres, so the scale must not be zero. With a filter of
    // 0.01 the sock covers half of a sudden change in about 69 updates, since 0.99 to the 69th is
    // about 0.5.
    neg_windspeed_filtered = neg_windspeed_filtered * (1 - f) - w / globalSimulationScale * f;
    const float m = neg_windspeed_filtered.magnitude();
    // Each term fades in as the wind rises and all vanish in calm air.
    vangle = 0;
    // The exponent runs from minus infinity in calm air towards 0 in a gale, so a base above 1
    // gives a weight from 0 to 1. At 10 m/s, base 1.3 gives 0.77 and a slow swing of about 54 to
    // 69 degrees. Zero wind is kept out of the division.
    if (m > 0) {
        const float e = -10 / m;
        vangle = std::pow(pangle1, e) * (10 * std::sin(2 * t) + 80) +
                 std::pow(pangle2, e) * 6 * std::sin(10 * t) +
                 std::pow(pangle3, e) * 3 * std::sin(100 * t);
    }
    const float a = vangle * mathf::Deg2Rad;
    scalerScale = {1, 1, std::sin(a) + vscale};
    scaler->transform().setLocalScale(scalerScale);
    // A hanging sock (0 degrees) tilts the node by 50, a fully raised one (90 degrees) by -5.
    nodeEulerAngles = {std::cos(a) * 55 - 5, 0, 0};
    node->transform().setLocalEulerAngles(nodeEulerAngles);
    // A zero vector has no direction to look along, so the pivot then keeps its last rotation.
    if (neg_windspeed_filtered.sqrMagnitude() > 0) {
        pivotRotation = Quaternion::lookRotation(-neg_windspeed_filtered);
        pivot->transform().setRotation(pivotRotation);
    }
}

} // namespace vyr
