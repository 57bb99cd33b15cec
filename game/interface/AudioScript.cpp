/*
 * Brings the stored sound levels into the mixer and the page's controls at start, and stores each
 * later change. Start silences the listener before it touches a level and leaves SoundBackOn to
 * lift the silence after a short wait in real time. The setters convert to decibels for the mixer
 * alone, so a stored level can go straight back to its slider.
 */
#include "game/interface/AudioScript.h"

#include <climits>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "game/interface/StoredOptions.h"

namespace fleet {

namespace {

using engine::AudioMixer;
using engine::Settings;

constexpr const char* kName = "AudioScript";
constexpr float kFullLevel = 1.0f;

}  // namespace

float AudioScript::LevelToDb(float level) { return AudioMixer::LinearToDb(level); }

bool AudioScript::IsLevel(float level) {
    // NaN fails both comparisons, so it is refused along with levels outside the range.
    if (level >= 0.0f && level <= kFullLevel) return true;
    engine::Log::Error("AudioScript: a level of " + std::to_string(level) + " is not between 0 and 1");
    return false;
}

float AudioScript::StoredLevel(const std::string& key) {
    if (auto stored = StoredFloat(kName, key, 0.0f, kFullLevel)) return *stored;
    Settings::SetFloat(key, kFullLevel);
    return kFullLevel;
}

void AudioScript::Start() {
    AudioMixer& mixer = AudioMixer::Instance();
    mixer.SetListenerVolume(0.0f);
    musicVolume = StoredLevel(kMusicVol);
    if (musicSlider) musicSlider->SetValue(musicVolume);
    mixer.SetFloat(kMusicVol, LevelToDb(musicVolume));
    SFXVolume = StoredLevel(kSFXUIVol);
    if (SFXSlider) SFXSlider->SetValue(SFXVolume);
    mixer.SetFloat(kSFXUIVol, LevelToDb(SFXVolume));
    // The full integer range is allowed because only kMuted has an effect: 0, 7 or no stored value
    // all leave the master at 0 dB, which is unchanged gain.
    const int master = StoredInt(kName, kMasterVol, INT_MIN, INT_MAX).value_or(kSoundOn);
    mixer.SetFloat(kMasterVol, master == kMuted ? AudioMixer::kSilenceDb : 0.0f);
    if (ToggleEnebleAudio) ToggleEnebleAudio->SetIsOn(master != kMuted);
    StartRoutine(SoundBackOn());
}

engine::Routine AudioScript::SoundBackOn() {
    co_await engine::WaitForSecondsRealtime(kSilentSeconds);
    AudioMixer::Instance().SetListenerVolume(1.0f);
}

void AudioScript::MusicVol(float level) {
    if (!IsLevel(level)) return;
    AudioMixer::Instance().SetFloat(kMusicVol, LevelToDb(level));
    Settings::SetFloat(kMusicVol, level);
}

void AudioScript::SFXVol(float level) {
    if (!IsLevel(level)) return;
    AudioMixer::Instance().SetFloat(kSFXUIVol, LevelToDb(level));
    Settings::SetFloat(kSFXUIVol, level);
}

void AudioScript::MuteUnmuteAudio(bool soundOn) {
    AudioMixer::Instance().SetFloat(kMasterVol, soundOn ? 0.0f : AudioMixer::kSilenceDb);
    // The stored number is the reverse of the argument: sound on is kept as 0, sound off as 1.
    Settings::SetInt(kMasterVol, soundOn ? kSoundOn : kMuted);
}

}  // namespace fleet
