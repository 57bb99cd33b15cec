/*
 * Plays a pooled explosion's sound and ends it by timer: enabling starts both, and disabling
 * readies the object for reuse.
 */
#include "game/combat/Explosion.h"

#include "engine/core/Random.h"

namespace fleet {

void Explosion::Awake() {
    localScale = transform().localScale();
    audioSource = GetComponent<engine::AudioSource>();
    for (engine::ParticleSystem* ps : GetComponentsInChildren<engine::ParticleSystem>(true)) PSRS.emplace_back(ps);
}

void Explosion::OnEnable() {
    Invoke("DisableThis", disableThisAfter);
    float volume = engine::Random::Range(minVolume, maxVolume);
    if (audioSource && audioSource->clip) audioSource->PlayOneShot(audioSource->clip, volume);
}

void Explosion::OnDisable() {
    transform().SetLocalScale(localScale);
    // An explosion disabled early would otherwise leave its timer pending, which could cut short
    // its next use.
    CancelInvoke("DisableThis");
}

void Explosion::DisableThis() { gameObject().SetActive(false); }

}  // namespace fleet
