/*
 * Turns the component's state into mixer calls: one main voice that each Play replaces, and a list
 * of one-shot voices that may overlap. It holds voice ids only, so a sound that ended or was cut
 * by the mixer needs no callback; its id simply stops matching. Disabling the component stops both
 * kinds. A module registered here ticks the mixer in the late frame and stops every voice on
 * reset.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

namespace {
// Keeps the mixer's clock and bookkeeping going once a frame, and silences a torn-down world.
class AudioModule : public EngineModule {
public:
    const char* Name() const override { return "Audio"; }
    void OnLateFrame() override { AudioMixer::Instance().Tick(); }
    void OnReset() override { AudioMixer::Instance().StopAll(); }
};
ModuleRegistrar audioSourceRegistrar([] { return std::make_unique<AudioModule>(); });
}  // namespace

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    auto& mixer = AudioMixer::Instance();
    mixer.Stop(voice_);
    voice_ = {};
    for (VoiceId v : oneShots_) mixer.Stop(v);
    oneShots_.clear();
}

void AudioSource::Play() {
    if (!gameObject().activeInHierarchy()) return;
    auto& mixer = AudioMixer::Instance();
    mixer.Stop(voice_);
    voice_ = {};
    if (!clip) return;
    voice_ = mixer.Play(*clip, outputGroup, EffectiveVolume(), pitch, loop);
}

void AudioSource::Stop() {
    AudioMixer::Instance().Stop(voice_);
    voice_ = {};
}

void AudioSource::Pause() { Stop(); }
void AudioSource::UnPause() { Play(); }

bool AudioSource::isPlaying() const { return AudioMixer::Instance().IsPlaying(voice_); }

void AudioSource::PlayOneShot(const Asset<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot || !gameObject().activeInHierarchy()) return;
    auto& mixer = AudioMixer::Instance();
    // Pruning before each new shot keeps the list to voices still sounding, so it does not grow
    // with the number of shots played.
    std::erase_if(oneShots_, [&](VoiceId v) { return !mixer.IsPlaying(v); });
    VoiceId v = mixer.Play(*oneShot, outputGroup, EffectiveVolume() * volumeScale, pitch, false);
    if (v) oneShots_.push_back(v);
}

void AudioSource::SetVolume(float v) {
    volume = v;
    // Reaches the main voice only; one-shots keep the volume they started with.
    AudioMixer::Instance().SetVolume(voice_, EffectiveVolume());
}

void AudioSource::SetPitch(float p) {
    pitch = p;
    AudioMixer::Instance().SetPitch(voice_, p);
}

}  // namespace engine
