/*
 * Runs one background object from the moment it is switched on until it hides itself. OnEnable
 * draws a new heading and size, plus drift and spin for an asteroid, and starts a routine that
 * watches the distance to the camera. Leaving the view and straying too far both end in
 * DisableObject, which lowers the pool's count in the spawner so that the top-up can show another.
 */
#include "game/sector/Deco.h"

#include <initializer_list>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/sector/BuyShipButton.h"

namespace fleet {

static engine::ResetHook resetDecoStatics([] {
    Deco::decoSpawner.reset();
    Deco::cam.reset();
});

namespace {

constexpr int kMostTurn = 359;

}  // namespace

void Deco::OnEnable() {
    transform().Rotate({0.0f, 0.0f, float(engine::Random::RangeInclusive(0, kMostTurn))});
    if (isAsteroid) {
        rotateSpeed = engine::Random::Range(kMinSpin, kMaxSpin);
        speed = engine::Random::Range(kMinDrift, kMaxDrift);
    }
    const float x = engine::Random::Range(minScale, maxScale);
    const float y = engine::Random::Range(minScale, maxScale);
    SetDrawnScale({x, y, 1.0f});
    StartRoutine(CheckIfFar());
}

// Some background layers are scaled up with the picture they carry; a decoration's size is its own.
void Deco::SetDrawnScale(engine::Vector3 scale) {
    // The layer's world scale is divided out: under a layer scaled 2, a drawn size of 3 is stored
    // as 1.5. A zero axis would divide by zero, so the old scale then stays.
    const engine::Transform* layer = transform().parent();
    const engine::Vector3 outer = layer ? layer->lossyScale() : engine::Vector3{1.0f, 1.0f, 1.0f};
    if (outer.x == 0.0f || outer.y == 0.0f || outer.z == 0.0f) return;
    transform().SetLocalScale({scale.x / outer.x, scale.y / outer.y, scale.z / outer.z});
}

void Deco::Update() {
    if (!isAsteroid) return;
    const float dt = engine::Time::deltaTime();
    transform().SetPosition(transform().position() + transform().right() * (speed * dt));
    // Only the child turns; turning the object itself would bend the drift, which follows its
    // right axis.
    if (transform().childCount() > 0) transform().GetChild(0)->Rotate({0.0f, 0.0f, -rotateSpeed * dt});
}

void Deco::OnBecameVisible() { isVisible = true; }

void Deco::OnBecameInvisible() {
    if (isVisible) DisableObject();
}

engine::Routine Deco::CheckIfFar() {
    while (true) {
        co_await engine::WaitForSeconds(kCheckSeconds);
        // The squared limit is about 283 units. An object kept by a nearby warship is tried again
        // two seconds later.
        if (cam && (transform().position() - cam->transform().position()).sqrMagnitude() > kFarFromCameraSqr)
            DisableObject();
    }
}

void Deco::DisableObject() {
    // Hidden already: it left its pool's count when it was hidden.
    if (!gameObject().activeSelf()) return;
    if (NearAWarship()) return;
    isVisible = false;
    gameObject().SetActive(false);
    if (!decoSpawner) return;
    int& shown = isAsteroid ? decoSpawner->activeAsteroids : decoSpawner->activeDecos;
    --shown;
}

bool Deco::NearAWarship() const {
    for (const auto* slot : {&BuyShipButton::ship1SC, &BuyShipButton::ship2SC, &BuyShipButton::ship3SC}) {
        // An empty slot reads as 30000, above the 25000 limit (about 158 units), so it keeps
        // nothing in place.
        const float distanceSqr =
            *slot ? ((*slot)->transform().position() - transform().position()).sqrMagnitude() : kEmptySlotSqr;
        if (distanceSqr <= kNearShipSqr) return true;
    }
    return false;
}

}  // namespace fleet
