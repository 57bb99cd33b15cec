#pragma once
// The one sound mixer: groups with exposed decibel parameters, a listener volume, and voices
// playing clips on a fixed set of channels. Silent (headless, or with no sound device) until a
// device is opened; the silent output still times every voice as if it sounded.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioBackend;

// Handle of a playing sound; empty when a play was refused. Ids are never reused, so once a voice
// has finished its id matches nothing: IsPlaying is false and every other call ignores it.
struct VoiceId {
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(VoiceId, VoiceId) = default;
};

enum class AudioOutput { Silent, Device };

class AudioMixer {
public:
    static constexpr int kChannelCount = 64;
    static constexpr float kSilenceDb = -80.0f;  // at or below: silence
    static constexpr float kMaxDb = 20.0f;

    static AudioMixer& Instance();
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Silent (headless) or the sound device; when no device opens the mixer stays silent and
    // logs one trace line. Either way every voice playing before is stopped. Close before SDL_Quit.
    void Open(AudioOutput output);
    void Close();
    bool IsSilent() const;

    static float DbToLinear(float dB);
    static float LinearToDb(float linear);

    // Exposed parameters "MasterVol", "MusicVol", "SFXUIVol", "SFXVol", clamped to -80..20 dB.
    bool SetFloat(const std::string& name, float dB);
    bool GetFloat(const std::string& name, float& dB) const;
    // Linear gain of a group ("Master", "Music", "SFX", "UI") through its chain into Master;
    // "" is no group (gain 1); nullopt for an unknown name.
    std::optional<float> GroupGain(const std::string& group) const;

    void SetListenerVolume(float volume);  // 0..1, scales everything
    float ListenerVolume() const { return listenerVolume_; }

    // Plays on a free channel; when every channel is busy the oldest one-shot is cut. `group` is
    // one of the groups or "" for none. Volume is clamped to 0..1, pitch to 0.05..3.
    VoiceId Play(const AudioClip& clip, const std::string& group, float volume, float pitch, bool loop);
    void Stop(VoiceId voice);
    void StopAll();
    void SetVolume(VoiceId voice, float volume);
    // Keeps the voice's place in the clip and goes on at the new pitch.
    void SetPitch(VoiceId voice, float pitch);
    bool IsPlaying(VoiceId voice) const;
    // Voice volume x group chain x listener; 0 when the voice is not playing.
    float EffectiveVolume(VoiceId voice) const;

    // Once per frame: frees the channels of voices that have finished.
    void Tick();

    // The clock voices are timed by, in seconds: real time unless the frame loop sets its own
    // (headless runs step time themselves); an empty function restores real time. Stops every
    // voice, whose times belong to the old clock.
    void SetClock(std::function<double()> now);

private:
    AudioMixer();

    struct Voice {
        VoiceId id;
        std::shared_ptr<const AudioClip> clip;
        int group = -1;
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        double startedAt = 0.0;    // clock time when the voice was last (re)started
        double startOffset = 0.0;  // clip seconds it was at then
    };

    std::optional<int> FindGroup(const std::string& name) const;
    float GroupChainGain(int group) const;
    float GainOf(const Voice& voice) const;
    void ApplyAllGains();
    int ChannelOf(VoiceId voice) const;  // -1 when not playing
    std::optional<int> FreeChannel(const std::string& clipName);
    void Release(int channel);
    void ReapFinished();
    double Now() const { return clock_(); }

    std::unique_ptr<AudioBackend> backend_;
    std::array<std::optional<Voice>, kChannelCount> channels_;
    std::vector<float> parameters_;
    float listenerVolume_ = 1.0f;
    uint64_t nextVoice_ = 1;
    std::function<double()> clock_;
};

}  // namespace engine
