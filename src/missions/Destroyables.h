#pragma once
// The wreck of an enemy base: when it becomes active its parts fly apart from a blast below it,
// each with an explosion effect, and are cleared away 10 seconds later.

#include "platform/engine/Component.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/physics/RigidBody.h"

#include <vector>

namespace vyr {

class Destroyables : public Component {
public:
    static void reflect(TypeBuilder<Destroyables>& t);

    // Metres below this object's position that the blast is centred.
    static constexpr float blastDepth = 2;
    // Seconds the flying parts last.
    static constexpr float partLifetime = 10;

    TemplateRef ExplosionEffect;            // copied onto every part that comes loose
    std::vector<Ref<GameObject>> BodyParts; // the pieces that fly apart
    float upwardsModifier = 1;              // metres the push's centre is lowered (lifts parts)
    ForceMode forceMode = ForceMode::Force; // how ForceApplied is read
    float ForceApplied = 150;               // strength of the blast (N, or per forceMode)
    float Radius = 50;                      // metres; parts beyond are not pushed

    // Parts without a body come loose (body, effect, detached, box collider); every part with a
    // body is pushed by the blast and removed 10 seconds later.
    void ApplyExplosion(float force, float radius);

protected:
    void start() override;

private:
    // The operation's form: the blast with ForceApplied and Radius.
    void applyConfiguredExplosion() { ApplyExplosion(ForceApplied, Radius); }
};

} // namespace vyr
