/*
 * Turns a held trigger into timed shots with a countdown that update lowers each frame. Whenever
 * it reaches zero and rounds remain, fire spends a round, shows and sounds the shot, places the
 * projectile and copies the gun's damage, filter and owner settings onto it before launching it.
 * Aim, owner and trigger are set from outside and stay in force until changed, except that
 * disabling the gun releases the trigger.
 */
#include "platform/kits/shooter/ShooterWeapon.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/kits/shooter/ProjectileControl.h"
#include "platform/render/ParticleSystem.h"

#include <algorithm>

namespace vyr {

void ShooterWeapon::reflect(TypeBuilder<ShooterWeapon>& t) {
    t.field("projectile", &ShooterWeapon::projectile)
        .field("muzzle", &ShooterWeapon::muzzle)
        .field("secondsBetweenShots", &ShooterWeapon::secondsBetweenShots)
        .field("ammo", &ShooterWeapon::ammo)
        .field("unlimitedAmmo", &ShooterWeapon::unlimitedAmmo)
        .field("projectileSpeed", &ShooterWeapon::projectileSpeed)
        .field("minDamage", &ShooterWeapon::minDamage)
        .field("maxDamage", &ShooterWeapon::maxDamage)
        .field("dropOffStart", &ShooterWeapon::dropOffStart)
        .field("dropOffEnd", &ShooterWeapon::dropOffEnd)
        .field("hitLayer", &ShooterWeapon::hitLayer)
        .field("ignoreTags", &ShooterWeapon::ignoreTags)
        .field("muzzleFlash", &ShooterWeapon::muzzleFlash)
        .field("flashParticles", &ShooterWeapon::flashParticles)
        .field("shotSound", &ShooterWeapon::shotSound)
        .state("triggerHeld", &ShooterWeapon::triggerHeld_)
        .state("shotsFired", &ShooterWeapon::shotsFired_)
        .op("SetTriggerHeld", &ShooterWeapon::setTriggerHeld)
        .op("AddAmmo", &ShooterWeapon::AddAmmo);
}

void ShooterWeapon::setTriggerHeld(bool held) {
    triggerHeld_ = held;
}

void ShooterWeapon::setOwner(Transform* owner) {
    owner_ = owner;
}

void ShooterWeapon::AddAmmo(int rounds) {
    // A negative count takes rounds away, down to 0 at the lowest: 30 rounds and -50 leave 0.
    ammo = std::max(0, ammo + rounds);
}

void ShooterWeapon::onDisable() {
    // A gun put away while firing would otherwise start shooting by itself when it is enabled
    // again.
    triggerHeld_ = false;
}

void ShooterWeapon::update() {
    const float dt = time().deltaTime();
    if (!triggerHeld_) {
        // The rate holds across a release: a new press fires once the last interval is over.
        cooldown_ = std::max(0.0f, cooldown_ - dt);
        return;
    }
    cooldown_ -= dt;
    // Shots due this frame leave together; the interval carries over so the rate is exact.
    while (cooldown_ <= 0 && (unlimitedAmmo || ammo > 0)) {
        fire();
        // With an interval of 0.25 s, 0.1 s left and a frame of 0.4 s, the countdown goes to -0.3,
        // then -0.05 after one shot and 0.2 after a second. The floor of 1 ms makes the loop end
        // even for an interval of 0.
        cooldown_ += std::max(secondsBetweenShots, 1e-3f);
    }
    // Holding the trigger on an empty gun would otherwise build up a debt that leaves as one burst
    // when rounds are added.
    cooldown_ = std::max(cooldown_, 0.0f);
}

void ShooterWeapon::fire() {
    if (!unlimitedAmmo)
        --ammo;
    ++shotsFired_;
    const Transform& from = muzzle ? *muzzle : transform();
    const Vector3 position = from.position();
    const Vector3 toAim = aimPoint_ - position;
    // An aim point within 1 mm of the muzzle gives no usable direction, so the shot leaves along
    // the muzzle's forward.
    const Vector3 direction =
        aimed_ && toAim.sqrMagnitude() > 1e-6f ? toAim.normalized() : from.forward();
    if (muzzleFlash)
        muzzleFlash->emit(flashParticles);
    if (shotSound)
        shotSound->play();
    const Template* shotTemplate = projectile.get();
    // By now the round is spent and flash and sound have played, so a gun without a projectile
    // still seems to fire.
    if (!shotTemplate)
        return;
    GameObject* shot =
        world().instantiate(*shotTemplate, position, Quaternion::lookRotation(direction));
    if (!shot)
        return;
    ProjectileControl* p = shot->getComponent<ProjectileControl>();
    if (!p)
        return;
    // With no owner set, the top of the gun's own hierarchy stands in, which spares whoever
    // carries it from the shots.
    Transform* owner = owner_ ? owner_.get() : &transform().root();
    p->shooterTransform = owner;
    p->damageSender = owner;
    p->ignoreTags = ignoreTags;
    p->hitLayer = hitLayer;
    // Replaces the start that the projectile's awake took from its transform, so the drop-off is
    // measured from the muzzle.
    p->startPosition = position;
    p->dropOffStart = dropOffStart;
    p->dropOffEnd = dropOffEnd;
    p->minDamage = minDamage;
    p->maxDamage = maxDamage;
    p->launch(direction * projectileSpeed);
}

} // namespace vyr
