#pragma once
// What the mixer asks of an output: sound a clip on one of its channels, silence it, set its
// gain, tell whether it still sounds. The mixer owns all bookkeeping above that.
#include <memory>
#include <string>

namespace engine {

class AudioClip;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual bool IsSilent() const = 0;
    // Replaces whatever the channel was playing. `offset` is in clip seconds; a loop wraps to the
    // clip's start. `now` is the mixer clock. False when the clip cannot be played.
    virtual bool Start(int channel, const AudioClip& clip, float pitch, bool loop, double offset, float gain,
                       double now) = 0;
    virtual void Stop(int channel) = 0;
    virtual void SetGain(int channel, float gain) = 0;
    virtual bool IsSounding(int channel, double now) const = 0;
};

std::unique_ptr<AudioBackend> MakeSilentBackend(int channelCount);
// Opens the default sound device through SDL2_mixer; nullptr with *error set when none opens.
std::unique_ptr<AudioBackend> OpenDeviceBackend(int channelCount, std::string& error);

}  // namespace engine
