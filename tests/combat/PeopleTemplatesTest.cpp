// The shipped people: each walks the city on its own, is hurt as the design sets out, leaves the
// shared dead body behind, and runs without a single warning.

#include "combat/AICharacterControl.h"
#include "combat/PeopleTestSupport.h"
#include "platform/kits/traffic/Despawner.h"
#include "platform/nav/NavMeshAgent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace vyr::test {
namespace {

class PeopleTemplates : public PeopleTest, public testing::WithParamInterface<std::string> {};

TEST_P(PeopleTemplates, WalksTheMeshWithTheDesignedBrainAndNoWarnings) {
    captured.clear();
    GameObject* person = place(GetParam(), {0, 0, 0});
    ASSERT_NE(person, nullptr);
    EXPECT_EQ(person->tag(), "Human") << "bullets reach only people tagged so";
    const auto* brain = person->getComponent<AICharacterControl>();
    ASSERT_NE(brain, nullptr);
    EXPECT_FLOAT_EQ(brain->totalHealth, 100);
    EXPECT_FLOAT_EQ(brain->blockTime, 2);
    EXPECT_FLOAT_EQ(brain->ragdollForce, 50);
    EXPECT_FLOAT_EQ(brain->coolTime, 5);
    EXPECT_EQ(brain->DeadBody.name, "Ragdoll");
    EXPECT_NE(brain->DeadBody.get(), nullptr);
    EXPECT_FALSE(brain->SkinParts.empty());
    const Despawner* despawner = person->getComponent<Despawner>();
    ASSERT_NE(despawner, nullptr);
    EXPECT_FALSE(despawner->vehicle);

    const Vector3 start = person->transform().position();
    float farthest = 0;
    for (int i = 0; i < 8 * 60; ++i) {
        frames(1);
        farthest = std::max(farthest, (person->transform().position() - start).magnitude());
        ASSERT_NEAR(person->transform().position().y, 0, 0.3f) << "off the ground at frame " << i;
    }
    EXPECT_GT(farthest, 3) << "it wanders";
    EXPECT_TRUE(person->getComponent<NavMeshAgent>()->isOnNavMesh());
    EXPECT_TRUE(captured.warnings().empty()) << captured.warnings().front();
}

INSTANTIATE_TEST_SUITE_P(AICharacterControl, PeopleTemplates,
                         testing::Values("Pedestrian", "StreetFighter", "PoliceOfficer"));

} // namespace
} // namespace vyr::test
