/*
 * Gives the object's AudioSource the music clip, looping at volume 0.65, and plays it; in the
 * tutorial scene, or without a source or a clip, Start returns before anything is set.
 */
#include "game/interface/BackgroundMusic.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "game/state/FirstMonoScript.h"

namespace fleet {

void BackgroundMusic::Start() {
    if (FirstMonoScript::activeSceneName == kTutorialScene) return;
    auto* player = GetComponent<engine::AudioSource>();
    if (!player) {
        engine::Log::Error("BackgroundMusic: no sound player on " + gameObject().name());
        return;
    }
    engine::Asset<engine::AudioClip> music(kMusic);
    if (!music) return;
    player->SetClip(music);
    player->loop = true;
    player->SetVolume(kVolume);
    player->Play();
}

}  // namespace fleet
