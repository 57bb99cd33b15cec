// The output used headless and without a device: nothing is decoded or heard, but every voice
// keeps the duration it would have, so timing logic behaves as with sound.
#include <limits>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"

namespace engine {
namespace {

class SilentAudioBackend : public AudioBackend {
public:
    explicit SilentAudioBackend(int channelCount) : endTimes_(channelCount, kIdle) {}

    bool IsSilent() const override { return true; }

    bool Start(int channel, const AudioClip& clip, float pitch, bool loop, double offset, float,
               double now) override {
        endTimes_[channel] = loop ? std::numeric_limits<double>::infinity() : now + (clip.length() - offset) / pitch;
        return true;
    }

    void Stop(int channel) override { endTimes_[channel] = kIdle; }
    void SetGain(int, float) override {}
    bool IsSounding(int channel, double now) const override { return now < endTimes_[channel]; }

private:
    static constexpr double kIdle = -std::numeric_limits<double>::infinity();
    std::vector<double> endTimes_;
};

}  // namespace

std::unique_ptr<AudioBackend> MakeSilentBackend(int channelCount) {
    return std::make_unique<SilentAudioBackend>(channelCount);
}

}  // namespace engine
