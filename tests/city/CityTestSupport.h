#pragma once
// What the city tests share: the test world with the project's layers, physics, navigation and
// animation, into which the real VyrCity template (or a city object reading
// a layout from a scratch asset folder) is placed, and the plan read from the shipped layout.

#include "city/CityPlan.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/math/Bounds.h"
#include "platform/nav/NavMesh.h"
#include "support/PhysicsTestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vyr::test {

// The shipped layout, read once.
const CityPlan& shippedPlan();

class CityWorld : public PhysicsTestWorld {
public:
    // Loads the project settings from the assets of `assetRoot` (the shipped assets by default).
    explicit CityWorld(const std::string& assetRoot = VYR_TEST_ASSETS);
    // A copy of the VyrCity template named "City", awake.
    GameObject& placeCity();

    GameObject* find(const std::string& path) const { return world.find(path); }
    // Every object under `root`, depth first, the root included.
    static void collect(GameObject& root, std::vector<GameObject*>& out);
    // The object's world box from its renderer (its primitive's unit box otherwise).
    static Bounds boundsOf(GameObject& o);

    NavMesh nav{world};
    AnimationSystem animation{world};
};

// The road nodes the builder cuts the route into: every stretch's nodes, corner to corner.
int nodeCount(const CityPlan::Route& route);

// True when the two boxes overlap on the map (x and z) by more than `margin` metres.
bool overlapOnMap(const Bounds& a, const Bounds& b, float margin = 0.01f);

} // namespace vyr::test
