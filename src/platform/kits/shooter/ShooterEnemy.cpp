/*
 * Each frame the brain settles on a target, measures the distance on the ground, decides whether
 * it is engaged, and only then feeds movement to the controller and aim and trigger to the
 * weapons. Every change between fighting and not fighting goes through engage, which also informs
 * the roaming components. Death arrives from outside the frame loop, through the health event
 * subscribed to in awake, and stops update for good.
 */
#include "platform/kits/shooter/ShooterEnemy.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/kits/shooter/CharacterHealth.h"
#include "platform/kits/shooter/EnemyRoaming.h"
#include "platform/kits/shooter/ThirdPersonController.h"
#include "platform/kits/shooter/WeaponManager.h"

namespace vyr {

namespace {

// Seconds between looks for a target that is missing (not spawned yet, or gone).
constexpr float targetSearchInterval = 1.0f;

} // namespace

void ShooterEnemy::reflect(TypeBuilder<ShooterEnemy>& t) {
    t.field("target", &ShooterEnemy::target)
        .field("targetTag", &ShooterEnemy::targetTag)
        .field("detectionRange", &ShooterEnemy::detectionRange)
        .field("loseRange", &ShooterEnemy::loseRange)
        .field("shootRange", &ShooterEnemy::shootRange)
        .field("keepDistance", &ShooterEnemy::keepDistance)
        .field("meleeRange", &ShooterEnemy::meleeRange)
        .field("aimTolerance", &ShooterEnemy::aimTolerance)
        .field("reactionTime", &ShooterEnemy::reactionTime)
        .field("aimHeight", &ShooterEnemy::aimHeight)
        .state("isDead", &ShooterEnemy::isDead_)
        .state("engaged", &ShooterEnemy::engaged_);
}

Event<ShooterEnemy&>& ShooterEnemy::anyEnemyDied() {
    // Built at the first call and kept until the program ends, so a subscriber with a shorter life
    // has to unsubscribe itself.
    static Event<ShooterEnemy&> event;
    return event;
}

void ShooterEnemy::awake() {
    health_ = getComponent<CharacterHealth>();
    controller_ = getComponent<ThirdPersonController>();
    weapons_ = getComponent<WeaponManager>();
    if (CharacterHealth* h = health_.get())
        deathSubscription_ = h->died.subscribe([this](CharacterHealth&) { onDeath(); });
}

void ShooterEnemy::onDestroy() {
    // The subscribed callback holds a pointer to this enemy; left in place, it would be called on
    // a destroyed object if the health component outlives it.
    if (CharacterHealth* h = health_.get())
        h->died.unsubscribe(deathSubscription_);
}

Transform* ShooterEnemy::findTarget() {
    if (Transform* t = target.get())
        return t;
    // Searching the world by tag is limited to once per interval, and only while the target is
    // missing.
    if (time().time() < nextTargetSearch_)
        return nullptr;
    nextTargetSearch_ = time().time() + targetSearchInterval;
    if (GameObject* found = world().findWithTag(targetTag))
        target = &found->transform();
    return target.get();
}

void ShooterEnemy::engage(bool on) {
    // update calls this every frame; passing on only real changes gives roamers one call per
    // switch and keeps engagedTime_ from restarting each frame.
    if (engaged_ == on)
        return;
    engaged_ = on;
    engagedTime_ = 0;
    std::vector<Component*> components;
    gameObject().getComponents(components);
    for (Component* c : components)
        if (auto* roamer = dynamic_cast<EnemyRoaming*>(c))
            roamer->roamingActive(!on);
    if (!on) {
        // update stops feeding the controller and weapons once the fight is over, so the last
        // movement and a held trigger are cleared here.
        if (controller_) {
            controller_->setMoveInput(Vector3::zero(), false);
            controller_->setLookDirection(Vector3::zero());
        }
        if (weapons_)
            weapons_->setAttackHeld(false);
    }
}

void ShooterEnemy::update() {
    if (isDead_)
        return;
    Transform* t = findTarget();
    const CharacterHealth* targetHealth =
        t ? t->gameObject().getComponent<CharacterHealth>() : nullptr;
    // A dead target counts as none, but the reference stays, so a revived one can be fought again.
    if (targetHealth && targetHealth->isDead())
        t = nullptr;
    Vector3 toTarget = t ? t->position() - transform().position() : Vector3::zero();
    toTarget.y = 0;
    const float distance = t ? toTarget.magnitude() : 0;
    // Two ranges keep the enemy from flickering at one border: with the defaults it engages at 15
    // m, at 20 m merely carries on with whatever it was doing, and gives up beyond 25 m. Having no
    // target always disengages, so past the next check t is set.
    if (!t || distance > loseRange)
        engage(false);
    else if (distance <= detectionRange)
        engage(true);
    if (!engaged_)
        return;

    engagedTime_ += time().deltaTime();
    // Almost on top of the target there is no usable direction, so the enemy keeps facing the way
    // it does.
    const Vector3 direction = distance > 1e-4f ? toTarget / distance : transform().forward();
    const bool ranged = weapons_ && weapons_->holdsRangedWeapon();
    Vector3 move;
    // Between the limits move stays zero: with the defaults a gunman closes in beyond 12 m, backs
    // off under 5 m and stands in between.
    if (ranged && distance > shootRange)
        move = direction;
    else if (ranged && distance < keepDistance)
        move = -direction;
    else if (!ranged && distance > meleeRange)
        move = direction;
    if (controller_) {
        controller_->setMoveInput(move, false);
        controller_->setLookDirection(direction);
    }
    if (!weapons_)
        return;
    const bool facing = Vector3::angle(transform().forward(), direction) <= aimTolerance;
    // The extra 0.3 m lets blows go on when the target drifts slightly past the distance at which
    // the approach stops: by default up to 1.6 m instead of 1.3 m.
    const bool inReach = ranged ? distance <= shootRange : distance <= meleeRange + 0.3f;
    weapons_->setAimPoint(t->position() + Vector3::up() * aimHeight);
    weapons_->setAttackHeld(facing && inReach && engagedTime_ >= reactionTime);
}

void ShooterEnemy::onDeath() {
    if (isDead_)
        return;
    // Comes before the controller is disabled, so the movement is zeroed and the trigger released
    // first.
    engage(false);
    isDead_ = true;
    if (controller_)
        controller_->setEnabled(false);
    died.invoke(*this);
    anyEnemyDied().invoke(*this);
}

} // namespace vyr
