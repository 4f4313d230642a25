#include "combat/FightwithPlayer.h"

#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/kits/shooter/CharacterHealth.h"
#include "platform/physics/Collider.h"

namespace vyr {
namespace {

constexpr int attackKinds = 3; // the animator's AttackType values: left, right, kick

void switchCollider(const Ref<Collider>& collider, bool on, const char* message) {
    log::info("{}", message);
    if (Collider* c = collider.get())
        c->setEnabled(on);
}

} // namespace

void FightwithPlayer::reflect(TypeBuilder<FightwithPlayer>& t) {
    t.field("leftHandCollider", &FightwithPlayer::leftHandCollider)
        .field("rightHandCollider", &FightwithPlayer::rightHandCollider)
        .field("RightlegCollider", &FightwithPlayer::RightlegCollider)
        .field("attackRange", &FightwithPlayer::attackRange)
        .field("attackInterval", &FightwithPlayer::attackInterval)
        .state("untilNextSwing", &FightwithPlayer::untilNextSwing_)
        .op("EnableLeftCollider", &FightwithPlayer::EnableLeftCollider)
        .op("EnableRightCollider", &FightwithPlayer::EnableRightCollider)
        .op("EnableLegCollider", &FightwithPlayer::EnableLegCollider)
        .op("disbleLeftCollider", &FightwithPlayer::disbleLeftCollider)
        .op("disableRightCollider", &FightwithPlayer::disableRightCollider)
        .op("disableLegCollider", &FightwithPlayer::disableLegCollider);
}

void FightwithPlayer::EnableLeftCollider() {
    switchCollider(leftHandCollider, true, "Enable Left Hand Collider");
}
void FightwithPlayer::EnableRightCollider() {
    switchCollider(rightHandCollider, true, "Enable Right Hand Collider");
}
void FightwithPlayer::EnableLegCollider() {
    switchCollider(RightlegCollider, true, "Enable leg Hand Collider");
}
void FightwithPlayer::disbleLeftCollider() {
    switchCollider(leftHandCollider, false, "Disable Left Hand Collider");
}
void FightwithPlayer::disableRightCollider() {
    switchCollider(rightHandCollider, false, "Disable Right Hand Collider");
}
void FightwithPlayer::disableLegCollider() {
    switchCollider(RightlegCollider, false, "Disable Leg Collider");
}

void FightwithPlayer::awake() {
    // Fists and feet hurt only during a blow, whatever the scene says.
    for (const Ref<Collider>* c : {&leftHandCollider, &rightHandCollider, &RightlegCollider})
        if (Collider* collider = c->get())
            collider->setEnabled(false);
    animator_ = gameObject().getComponentInChildren<Animator>(true);
}

void FightwithPlayer::start() {
    if (GameObject* player = world().findWithTag("Player")) {
        player_ = &player->transform();
        playerHealth_ = player->getComponentInChildren<CharacterHealth>(true);
    }
    if (!animator_)
        log::warnOnce("FightwithPlayer.animator", "{}: no animator; the fighter never swings",
                      gameObject().path());
}

bool FightwithPlayer::playerInReach() const {
    const Transform* player = player_.get();
    if (!animator_ || !player || animator_->currentStateName() == "Dead")
        return false;
    if (const CharacterHealth* health = playerHealth_.get(); health && health->isDead())
        return false;
    Vector3 toPlayer = player->position() - transform().position();
    toPlayer.y = 0;
    return toPlayer.sqrMagnitude() <= attackRange * attackRange;
}

void FightwithPlayer::update() {
    untilNextSwing_ -= time().deltaTime();
    if (untilNextSwing_ > 0 || !playerInReach())
        return;
    untilNextSwing_ = attackInterval;
    animator_->setInteger("AttackType", nextAttack_);
    animator_->setTrigger("Attack");
    nextAttack_ = (nextAttack_ + 1) % attackKinds;
}

void FightwithPlayer::lateUpdate() {
    // After the walk has turned the body this frame: a blow lands where the player is.
    if (!playerInReach())
        return;
    Vector3 toPlayer = player_.get()->position() - transform().position();
    toPlayer.y = 0;
    if (toPlayer.sqrMagnitude() > 1e-6f)
        transform().setRotation(Quaternion::lookRotation(toPlayer));
}

} // namespace vyr
