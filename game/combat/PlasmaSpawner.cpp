/*
 * Fires test shots on mouse clicks and clears away the finished ones. Update turns a left click
 * straight into a copy of the template and a right click into a burst run by two nested routines,
 * while FixedUpdate keeps the parent turned. Copy enters each shot in the shots list, from which
 * LateUpdate removes those that are done.
 */
#include "game/combat/PlasmaSpawner.h"

#include <cmath>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace fleet {

void PlasmaSpawner::Start() {
    mainCamera = engine::Camera::main();
    if (burstFire && transform().childCount() > 0) secondFirePoint = &transform().GetChild(0)->gameObject();
}

void PlasmaSpawner::FixedUpdate() { FaceThePointer(); }

void PlasmaSpawner::FaceThePointer() {
    engine::Transform* turret = transform().parent();
    if (!turret || !mainCamera) return;
    const engine::Vector3 from = mainCamera->WorldToScreenPoint(turret->position());
    const engine::Vector2 pointer = engine::Input::mousePosition();
    // A pointer 100 pixels to the right of the turret and 100 above it gives atan2(100, 100),
    // which is 45 degrees.
    const float radians = std::atan2(pointer.y - from.y, pointer.x - from.x);
    turret->SetRotation(engine::Quaternion::FromZ(radians * kRad2Deg));
}

void PlasmaSpawner::Update() {
    if (!projectile) return;
    if (engine::Input::GetMouseButtonDown(0)) Copy(transform().position(), transform().rotation());
    else if (engine::Input::GetMouseButtonDown(1)) StartRoutine(FireProjectile());
}

// Copies that have switched themselves off are done with: nothing pools them.
void PlasmaSpawner::LateUpdate() {
    std::erase_if(shots, [](const engine::Handle<engine::GameObject>& shot) {
        // An empty handle is dropped first because the next test dereferences it.
        if (!shot) return true;
        if (shot->activeSelf()) return false;
        engine::Destroy(shot.get());
        return true;
    });
}

engine::Routine PlasmaSpawner::FireProjectile() {
    // The upper bound is excluded, so n is 9, 10 or 11, and counting down to 1 makes the last shot
    // an odd one.
    const int n = engine::Random::Range(kMinBurst, kMaxBurstExcluded);
    for (int k = n; k >= 1; --k) {
        StartRoutine(FireOneProjectile(k));
        co_await engine::WaitForSeconds(engine::Random::Range(kMinBurstGap, kMaxBurstGap));
    }
}

// Odd shots leave from the turret's own point, even ones from the second barrel where it has one.
engine::Routine PlasmaSpawner::FireOneProjectile(int k) {
    co_await wait;
    const bool ownBarrel = k % 2 == 1 || !secondFirePoint;
    InstantiateProjectile(ownBarrel ? transform() : secondFirePoint->transform());
}

void PlasmaSpawner::InstantiateProjectile(const engine::Transform& firePoint) {
    // Tested again here because the template may have gone during the burst's waits.
    if (!projectile) return;
    engine::GameObject* shot = Copy(firePoint.position(), firePoint.rotation());
    shot->transform().Rotate({0.0f, 0.0f, engine::Random::Range(-kSpreadDegrees, kSpreadDegrees)});
    shot->SetActive(true);
}

engine::GameObject* PlasmaSpawner::Copy(engine::Vector3 position, engine::Quaternion rotation) {
    engine::GameObject* shot = engine::Instantiate(*projectile, position, rotation, nullptr);
    shots.emplace_back(shot);
    return shot;
}

}  // namespace fleet
