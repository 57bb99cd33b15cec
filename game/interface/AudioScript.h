#pragma once
// The sound section of the options page: the music level, the effects-and-interface level and the
// sound switch, kept in the stored settings as linear levels and applied to the mixer in
// decibels. A scene that holds one starts silent for a moment while the levels are applied.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace fleet {

class AudioScript : public engine::Component {
    ENGINE_COMPONENT(AudioScript, engine::Component)
public:
    static inline const std::string kMasterVol = "MasterVol";
    static inline const std::string kMusicVol = "MusicVol";
    static inline const std::string kSFXUIVol = "SFXUIVol";
    // "MasterVol" holding this mutes everything.
    static constexpr int kMuted = 1;
    static constexpr int kSoundOn = 0;
    static constexpr float kSilentSeconds = 0.1f;

    ENGINE_FIELD(engine::Handle<engine::Slider>, musicSlider);
    ENGINE_FIELD(engine::Handle<engine::Slider>, SFXSlider);
    // The sound-on switch.
    ENGINE_FIELD(engine::Handle<engine::Toggle>, ToggleEnebleAudio);
    // The levels last read.
    ENGINE_FIELD(float, musicVolume, 1.0f);
    ENGINE_FIELD(float, SFXVolume, 1.0f);

    // A level of 0 is silence (-80 dB), not minus infinity.
    static float LevelToDb(float level);

    void MusicVol(float level);
    ENGINE_METHOD(MusicVol);
    void SFXVol(float level);
    ENGINE_METHOD(SFXVol);
    void MuteUnmuteAudio(bool soundOn);
    ENGINE_METHOD(MuteUnmuteAudio);

    void Start() override;

private:
    // The stored level, or 1 stored when there is none.
    static float StoredLevel(const std::string& key);
    static bool IsLevel(float level);
    engine::Routine SoundBackOn();
};

}  // namespace fleet
