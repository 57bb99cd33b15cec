/*
 * Plays clips as voices on a fixed set of channels and drives a backend that makes the sound. Play
 * claims a channel, and the id it returns is looked up again by each later call, so an id whose
 * voice has ended simply finds nothing. A voice's gain is its own volume times its group chain
 * times the listener volume, and a change to any of these is sent to the backend at once. Playback
 * position is worked out from the clock, the start time and the pitch.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr float kMinPitch = 0.05f;
constexpr float kMaxPitch = 3.0f;
constexpr float kSilenceLinear = 1e-4f;  // -80 dB

// These values index both kParameterNames and parameters_, so the names must stay in the same
// order.
enum Parameter { kMasterVol, kMusicVol, kSFXUIVol, kSFXVol, kParameterCount };
const char* const kParameterNames[kParameterCount] = {"MasterVol", "MusicVol", "SFXUIVol", "SFXVol"};

constexpr int kNone = -1;

// `parent` is an index into kGroups, and kNone ends the chain or marks an unused parameter slot.
struct GroupSpec {
    const char* name;
    int parent;
    std::array<int, 2> parameters;
};

// Music, SFX and UI route into Master; "SFXUIVol" drives both SFX and UI, "SFXVol" SFX alone.
constexpr GroupSpec kGroups[] = {
    {"Master", kNone, {kMasterVol, kNone}},
    {"Music", 0, {kMusicVol, kNone}},
    {"SFX", 0, {kSFXUIVol, kSFXVol}},
    {"UI", 0, {kSFXUIVol, kNone}},
};

// NaN counts as the lower bound.
float ClampOrLow(float value, float low, float high) { return value > low ? std::min(value, high) : low; }

std::function<double()> RealTimeClock() {
    // Counts seconds from the moment the clock is made; a steady clock does not jump when the
    // system time is changed.
    return [start = std::chrono::steady_clock::now()] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
}

}  // namespace

AudioMixer& AudioMixer::Instance() {
    static AudioMixer mixer;
    return mixer;
}

// Starts on the silent backend, so calls work before Open. Parameters start at 0 dB, which is a
// gain of 1.
AudioMixer::AudioMixer()
    : backend_(MakeSilentBackend(kChannelCount)), parameters_(kParameterCount, 0.0f), clock_(RealTimeClock()) {}

AudioMixer::~AudioMixer() {
    // Stopping voices calls the backend, so this must come before the reset.
    StopAll();
    backend_.reset();
}

void AudioMixer::Open(AudioOutput output) {
    // Voices are not carried over to the new backend; they end here, while the old one still
    // exists to stop them.
    StopAll();
    backend_.reset();
    if (output == AudioOutput::Device) {
        std::string error;
        backend_ = OpenDeviceBackend(kChannelCount, error);
        // A failed open leaves backend_ null, and the fall-through to the silent backend below
        // restores it.
        if (backend_) return;
        Log::Trace("AudioMixer: no sound device (" + error + "), sound is silent");
    }
    backend_ = MakeSilentBackend(kChannelCount);
}

void AudioMixer::Close() { Open(AudioOutput::Silent); }

bool AudioMixer::IsSilent() const { return backend_->IsSilent(); }

// Each 20 dB is a factor of ten: 0 dB gives 1 and -20 dB gives 0.1. At kSilenceDb or below the
// result is exactly 0, not just very small.
float AudioMixer::DbToLinear(float dB) { return dB <= kSilenceDb ? 0.0f : std::pow(10.0f, dB / 20.0f); }

float AudioMixer::LinearToDb(float linear) {
    // The cut-off also catches zero and negative input, for which log10 has no finite result.
    return linear <= kSilenceLinear ? kSilenceDb : std::max(kSilenceDb, 20.0f * std::log10(linear));
}

bool AudioMixer::SetFloat(const std::string& name, float dB) {
    auto it = std::find(std::begin(kParameterNames), std::end(kParameterNames), name);
    if (it == std::end(kParameterNames)) {
        Log::Error("AudioMixer: unknown parameter " + name);
        return false;
    }
    // std::clamp lets NaN through, and it would then spread to the gain of every voice under this
    // parameter.
    if (std::isnan(dB)) {
        Log::Error("AudioMixer: " + name + " set to NaN");
        return false;
    }
    parameters_[it - std::begin(kParameterNames)] = std::clamp(dB, kSilenceDb, kMaxDb);
    ApplyAllGains();
    return true;
}

bool AudioMixer::GetFloat(const std::string& name, float& dB) const {
    auto it = std::find(std::begin(kParameterNames), std::end(kParameterNames), name);
    if (it == std::end(kParameterNames)) {
        Log::Error("AudioMixer: unknown parameter " + name);
        return false;
    }
    dB = parameters_[it - std::begin(kParameterNames)];
    return true;
}

std::optional<int> AudioMixer::FindGroup(const std::string& name) const {
    // An empty name is valid and means no group, so only the voice and listener volumes apply. An
    // unknown name gives nullopt instead.
    if (name.empty()) return kNone;
    for (int i = 0; i < static_cast<int>(std::size(kGroups)); ++i)
        if (name == kGroups[i].name) return i;
    return std::nullopt;
}

float AudioMixer::GroupChainGain(int group) const {
    float gain = 1.0f;
    // Walks from the group up to Master, multiplying every parameter on the way. With SFXUIVol and
    // SFXVol both at -20 dB and Master at 0 dB, SFX gets 0.1 x 0.1 x 1 = 0.01.
    for (int g = group; g != kNone; g = kGroups[g].parent)
        for (int parameter : kGroups[g].parameters)
            if (parameter != kNone) gain *= DbToLinear(parameters_[parameter]);
    return gain;
}

std::optional<float> AudioMixer::GroupGain(const std::string& group) const {
    auto index = FindGroup(group);
    if (!index) return std::nullopt;
    return GroupChainGain(*index);
}

void AudioMixer::SetListenerVolume(float volume) {
    listenerVolume_ = ClampOrLow(volume, 0.0f, 1.0f);
    ApplyAllGains();
}

float AudioMixer::GainOf(const Voice& voice) const {
    return voice.volume * GroupChainGain(voice.group) * listenerVolume_;
}

void AudioMixer::ApplyAllGains() {
    for (int channel = 0; channel < kChannelCount; ++channel)
        if (channels_[channel]) backend_->SetGain(channel, GainOf(*channels_[channel]));
}

VoiceId AudioMixer::Play(const AudioClip& clip, const std::string& group, float volume, float pitch, bool loop) {
    // Checked before a channel is claimed, since claiming one may cut off another sound.
    auto groupIndex = FindGroup(group);
    if (!groupIndex) {
        Log::Error("AudioMixer: unknown group " + group + " for " + clip.name());
        return {};
    }
    auto channel = FreeChannel(clip.name());
    if (!channel) return {};
    Voice voice;
    voice.id = VoiceId{nextVoice_++};
    // Shares ownership so the clip outlives the caller's pointer; shared_from_this throws if no
    // shared_ptr owns the clip.
    voice.clip = clip.shared_from_this();
    voice.group = *groupIndex;
    voice.volume = ClampOrLow(volume, 0.0f, 1.0f);
    voice.pitch = ClampOrLow(pitch, kMinPitch, kMaxPitch);
    voice.loop = loop;
    voice.startedAt = Now();
    // The voice is stored only once the backend has accepted it; on failure the channel stays
    // empty and the caller gets an empty id.
    if (!backend_->Start(*channel, clip, voice.pitch, loop, 0.0, GainOf(voice), voice.startedAt)) return {};
    channels_[*channel] = std::move(voice);
    return channels_[*channel]->id;
}

std::optional<int> AudioMixer::FreeChannel(const std::string& clipName) {
    // Clears finished voices first, so that a playing sound is cut only when no channel is really
    // free.
    ReapFinished();
    int oldestOneShot = kNone;
    for (int channel = 0; channel < kChannelCount; ++channel) {
        const auto& voice = channels_[channel];
        if (!voice) return channel;
        // Ids rise with every Play, so the smallest is the oldest. With a loop as 7 and one-shots
        // as 9 and 8, the channel of 8 is taken; loops are never cut.
        if (!voice->loop && (oldestOneShot == kNone || voice->id.value < channels_[oldestOneShot]->id.value))
            oldestOneShot = channel;
    }
    if (oldestOneShot == kNone) {
        Log::Warning("AudioMixer: every channel holds a loop, " + clipName + " not played");
        return std::nullopt;
    }
    backend_->Stop(oldestOneShot);
    Release(oldestOneShot);
    return oldestOneShot;
}

int AudioMixer::ChannelOf(VoiceId voice) const {
    if (!voice) return kNone;
    for (int channel = 0; channel < kChannelCount; ++channel)
        if (channels_[channel] && channels_[channel]->id == voice) return channel;
    return kNone;
}

void AudioMixer::Release(int channel) { channels_[channel].reset(); }

void AudioMixer::Stop(VoiceId voice) {
    int channel = ChannelOf(voice);
    if (channel == kNone) return;
    backend_->Stop(channel);
    Release(channel);
}

void AudioMixer::StopAll() {
    for (int channel = 0; channel < kChannelCount; ++channel) {
        if (!channels_[channel]) continue;
        backend_->Stop(channel);
        Release(channel);
    }
}

void AudioMixer::SetVolume(VoiceId voice, float volume) {
    int channel = ChannelOf(voice);
    if (channel == kNone) return;
    channels_[channel]->volume = ClampOrLow(volume, 0.0f, 1.0f);
    backend_->SetGain(channel, GainOf(*channels_[channel]));
}

void AudioMixer::SetPitch(VoiceId id, float pitch) {
    int channel = ChannelOf(id);
    if (channel == kNone) return;
    Voice& voice = *channels_[channel];
    float newPitch = ClampOrLow(pitch, kMinPitch, kMaxPitch);
    // Compared after clamping, so a request that changes nothing does not restart the sound.
    if (newPitch == voice.pitch) return;
    double now = Now();
    double length = voice.clip->length();
    // Clip seconds played so far: started at 10 with offset 0 and pitch 2, at 11.5 the position is
    // 3.0. A 2-second loop wraps that to 1.0.
    double position = voice.startOffset + (now - voice.startedAt) * voice.pitch;
    if (voice.loop) {
        position = length > 0.0 ? std::fmod(position, length) : 0.0;
    } else if (position >= length) {
        // A one-shot already past its end is dropped, as there is nothing left to restart.
        backend_->Stop(channel);
        Release(channel);
        return;
    }
    // Pitch, start time and offset must change together: the next position is counted from here at
    // the new pitch, while the time already played stays in the offset.
    voice.pitch = newPitch;
    voice.startedAt = now;
    voice.startOffset = position;
    if (!backend_->Start(channel, *voice.clip, newPitch, voice.loop, position, GainOf(voice), now)) Release(channel);
}

bool AudioMixer::IsPlaying(VoiceId voice) const {
    int channel = ChannelOf(voice);
    // Asks the backend as well, so a finished voice reads as not playing even before ReapFinished
    // frees its channel.
    return channel != kNone && backend_->IsSounding(channel, Now());
}

float AudioMixer::EffectiveVolume(VoiceId voice) const {
    return IsPlaying(voice) ? GainOf(*channels_[ChannelOf(voice)]) : 0.0f;
}

void AudioMixer::ReapFinished() {
    double now = Now();
    // No Stop is needed, because the backend already reports these channels as no longer sounding.
    for (int channel = 0; channel < kChannelCount; ++channel)
        if (channels_[channel] && !backend_->IsSounding(channel, now)) Release(channel);
}

void AudioMixer::Tick() { ReapFinished(); }

void AudioMixer::SetClock(std::function<double()> now) {
    // Start times were taken from the old clock and mean nothing on the new one, so every voice
    // ends first. An empty function brings back real time.
    StopAll();
    clock_ = now ? std::move(now) : RealTimeClock();
}

}  // namespace engine
