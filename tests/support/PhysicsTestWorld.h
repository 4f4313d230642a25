#pragma once
// A test world with 3D physics: bodies and colliders step in the world's fixed steps and report
// their contacts, as in the game.

#include "platform/physics/PhysicsWorld.h"
#include "support/TestWorld.h"

namespace vyr::test {

class PhysicsTestWorld : public TestWorld {
public:
    PhysicsWorld physics{world};
};

} // namespace vyr::test
