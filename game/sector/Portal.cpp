/*
 * Animates a twirl and dissolve on the object's material, with one timed blend for opening and one
 * for closing. Enabling starts the first; Close starts the second and deactivates the object when
 * it ends.
 */
#include "game/sector/Portal.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace fleet {

void Portal::Awake() {
    rend = GetComponent<engine::Renderer>();
    if (!rend) engine::Log::Error("Portal: no renderer on " + gameObject().Path());
}

void Portal::OnEnable() { StartRoutine(OpenPortal()); }

void Portal::Close() { StartRoutine(ClosePortal()); }

engine::Routine Portal::OpenPortal() {
    co_await Run({kClosedTwirl, kOpenTwirl, kClosedDissolve, kOpenDissolve});
}

engine::Routine Portal::ClosePortal() {
    co_await Run({kOpenTwirl, kEndTwirl, kOpenDissolve, kClosedDissolve});
    gameObject().SetActive(false);
}

engine::Routine Portal::Run(Blend blend) {
    for (float t = 0.0f; t < kDuration;) {
        t += engine::Time::deltaTime();
        // Progress is capped so the last step lands exactly on the end values: 2.99 s plus a 0.02
        // s frame gives 3.01 / 3, cut to 1.
        Apply(blend, std::min(t / kDuration, 1.0f));
        co_await engine::NextFrame{};
    }
}

void Portal::Apply(const Blend& blend, float progress) {
    if (!rend) return;
    engine::Material& material = rend->materialInstance();
    material.SetFloat(engine::Material::kTwirl, blend.twirlFrom + (blend.twirlTo - blend.twirlFrom) * progress);
    material.SetFloat(engine::Material::kDissolve,
                      blend.dissolveFrom + (blend.dissolveTo - blend.dissolveFrom) * progress);
}

}  // namespace fleet
