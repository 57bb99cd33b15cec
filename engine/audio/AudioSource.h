#pragma once
// A sound player on an object: one clip that plays, loops or stops, and one-shots that overlap.
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"

namespace engine {

class AudioSource : public Component {
    ENGINE_COMPONENT(AudioSource, Component)
public:
    ENGINE_FIELD(Asset<AudioClip>, clip);
    // The mixer group: "Music", "SFX" or "UI".
    ENGINE_FIELD(std::string, outputGroup, "SFX");
    ENGINE_FIELD(float, volume, 1.0f);
    ENGINE_FIELD(float, pitch, 1.0f);
    ENGINE_FIELD(bool, loop, false);
    ENGINE_FIELD(bool, playOnAwake, false);
    ENGINE_FIELD(bool, mute, false);

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const;
    void PlayOneShot(const Asset<AudioClip>& oneShot, float volumeScale = 1.0f);
    void SetVolume(float v);
    void SetPitch(float p);
    void SetClip(const Asset<AudioClip>& c) { clip = c; }

    void OnEnable() override;
    void OnDisable() override;

private:
    float EffectiveVolume() const { return mute ? 0.0f : volume; }
    VoiceId voice_;
    std::vector<VoiceId> oneShots_;
};

}  // namespace engine
