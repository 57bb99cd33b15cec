// The sound device through SDL2_mixer channels. Each clip is decoded once, on first play, into
// the device's own format; pitch is a resampled copy cached per clip and pitch step.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kBufferFrames = 1024;
constexpr int kBytesPerFrame = kOutputChannels * static_cast<int>(sizeof(int16_t));
// Pitches are cached in hundredths: fine enough to hear no step, coarse enough that random
// pitch per shot does not grow the cache without bound.
constexpr int kPitchSteps = 100;

// 1.0 becomes 100 and 0.126 becomes 13. The floor of 1 keeps the resampling step above zero, as
// Resample divides by it.
int PitchKey(float pitch) { return std::max(1, static_cast<int>(std::lround(pitch * kPitchSteps))); }

// Interleaved samples in the device format, with a chunk that plays them in place.
struct Pcm {
    std::vector<int16_t> samples;
    Mix_Chunk chunk{};

    size_t Frames() const { return samples.size() / kOutputChannels; }
    // The chunk points into the vector's own storage, so bind again after any change to the
    // samples. The leading 0 tells SDL_mixer that the buffer is not its own to free.
    void Bind() { chunk = Mix_Chunk{0, reinterpret_cast<Uint8*>(samples.data()), Bytes(samples.size()), MIX_MAX_VOLUME}; }
    static Uint32 Bytes(size_t sampleCount) { return static_cast<Uint32>(sampleCount * sizeof(int16_t)); }
};

// Linear interpolation, moving `step` source frames for each output frame: 1000 frames become 500
// at step 2 and 2000 at step 0.5.
std::vector<int16_t> Resample(const std::vector<int16_t>& source, double step) {
    size_t frames = source.size() / kOutputChannels;
    auto outFrames = static_cast<size_t>(std::ceil(static_cast<double>(frames) / step));
    std::vector<int16_t> out(outFrames * kOutputChannels);
    for (size_t i = 0; i < outFrames; ++i) {
        double position = static_cast<double>(i) * step;
        // Both indices stop at the last frame, so the tail repeats it instead of reading past the
        // end. With no frames, frames - 1 would wrap, but outFrames is then 0 and the loop never
        // runs.
        size_t index = std::min(static_cast<size_t>(position), frames - 1);
        size_t next = std::min(index + 1, frames - 1);
        double fraction = position - static_cast<double>(index);
        for (int c = 0; c < kOutputChannels; ++c) {
            double a = source[index * kOutputChannels + c];
            double b = source[next * kOutputChannels + c];
            out[i * kOutputChannels + c] = static_cast<int16_t>(std::lround(a + fraction * (b - a)));
        }
    }
    return out;
}

// Gain 0.5 gives 64 of 128. Groups can be raised above 0 dB, so gains over 1 do occur and are
// capped at full volume.
int MixVolume(float gain) {
    return std::clamp(static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
}

class SdlAudioBackend : public AudioBackend {
public:
    explicit SdlAudioBackend(int channelCount) : views_(channelCount) {}

    ~SdlAudioBackend() override {
        // Playback has to end first: the channels read straight from the sample buffers in clips_
        // and views_, which are destroyed after this body.
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    bool IsSilent() const override { return false; }

    bool Start(int channel, const AudioClip& clip, float pitch, bool loop, double offset, float gain,
               double) override {
        // Halted before anything else because the channel may still be reading its rotated buffer,
        // which ChunkFrom overwrites.
        Mix_HaltChannel(channel);
        Pcm* pcm = PitchedCopy(clip, pitch);
        if (!pcm || pcm->Frames() == 0) return false;
        // Passes the rounded pitch the copy was made with, not the requested one: 1.234 plays the
        // 1.23 copy, and the start frame must be measured in that copy.
        Mix_Chunk* chunk = ChunkFrom(channel, *pcm, loop, offset, static_cast<double>(PitchKey(pitch)) / kPitchSteps);
        if (!chunk) return false;
        // Set before playing so that the first mixed buffer already has the right gain.
        Mix_Volume(channel, MixVolume(gain));
        if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
            Log::Error("AudioMixer: cannot play " + clip.name() + " (" + Mix_GetError() + ")");
            return false;
        }
        return true;
    }

    void Stop(int channel) override { Mix_HaltChannel(channel); }
    void SetGain(int channel, float gain) override { Mix_Volume(channel, MixVolume(gain)); }
    bool IsSounding(int channel, double) const override { return Mix_Playing(channel) != 0; }

private:
    // A voice that starts part-way (after a pitch change) plays from a view into the copy; a loop
    // gets a copy rotated to that point, so it keeps wrapping without a gap.
    struct ChannelView {
        Mix_Chunk chunk{};
        Pcm rotated;
    };

    using PitchedCopies = std::map<int, std::unique_ptr<Pcm>>;

    Mix_Chunk* ChunkFrom(int channel, Pcm& pcm, bool loop, double offset, double pitch) {
        size_t frames = pcm.Frames();
        // The offset is in seconds of the unpitched clip, while the copy is shorter or longer by
        // the pitch: 2 s at pitch 2 is frame 44100.
        auto start = static_cast<size_t>(std::clamp(std::lround(offset * kFrequency / pitch), 0L, static_cast<long>(frames)));
        if (start == 0) return &pcm.chunk;
        ChannelView& view = views_[channel];
        if (loop) {
            // Frames A B C D started at 2 become C D A B, so the loop's wrap falls where the clip
            // naturally continues. A start equal to the length gives the clip from its beginning.
            view.rotated.samples.assign(pcm.samples.begin() + static_cast<long>(start * kOutputChannels), pcm.samples.end());
            view.rotated.samples.insert(view.rotated.samples.end(), pcm.samples.begin(),
                                        pcm.samples.begin() + static_cast<long>(start * kOutputChannels));
            view.rotated.Bind();
            return &view.rotated.chunk;
        }
        if (start >= frames) return nullptr;
        view.chunk = pcm.chunk;
        // Shares the copy's samples and moves only the window: starting at frame 100 skips 400
        // bytes and shortens the length by as much.
        view.chunk.abuf += start * kBytesPerFrame;
        view.chunk.alen -= static_cast<Uint32>(start * kBytesPerFrame);
        return &view.chunk;
    }

    Pcm* PitchedCopy(const AudioClip& clip, float pitch) {
        PitchedCopies* copies = Decoded(clip);
        if (!copies) return nullptr;
        int key = PitchKey(pitch);
        // Adding a pitch leaves the others in place: each Pcm sits behind its own pointer, so
        // chunks already playing stay valid.
        auto& slot = (*copies)[key];
        if (!slot) {
            const Pcm& base = *copies->at(kPitchSteps);
            slot = std::make_unique<Pcm>();
            slot->samples = Resample(base.samples, static_cast<double>(key) / kPitchSteps);
            slot->Bind();
        }
        return slot.get();
    }

    PitchedCopies* Decoded(const AudioClip& clip) {
        // Ordering by owner keeps a key usable after its clip is gone, and a new clip at the same
        // address is not taken for the old one.
        std::weak_ptr<const AudioClip> owner = clip.weak_from_this();
        if (auto it = clips_.find(owner); it != clips_.end()) return &it->second;
        // Swept only when a new clip is about to be decoded. A mixer Voice holds a shared pointer
        // to its clip, so one in use does not expire.
        std::erase_if(clips_, [](const auto& entry) { return entry.first.expired(); });
        Mix_Chunk* decoded = Mix_LoadWAV(clip.path().string().c_str());
        if (!decoded) {
            Log::Error("AudioMixer: cannot decode " + clip.name() + " (" + Mix_GetError() + ")");
            return nullptr;
        }
        auto base = std::make_unique<Pcm>();
        // Mix_LoadWAV has already converted to the device format, so the bytes can be read as
        // 16-bit samples. They are copied, and the decoded chunk is freed at once.
        auto* first = reinterpret_cast<const int16_t*>(decoded->abuf);
        base->samples.assign(first, first + decoded->alen / sizeof(int16_t));
        Mix_FreeChunk(decoded);
        base->Bind();
        PitchedCopies& copies = clips_[owner];
        // Pitch 1.0 is the decoded original and must be present: PitchedCopy resamples the other
        // pitches from it.
        copies.emplace(kPitchSteps, std::move(base));
        return &copies;
    }

    std::map<std::weak_ptr<const AudioClip>, PitchedCopies, std::owner_less<>> clips_;
    std::vector<ChannelView> views_;
};

}  // namespace

std::unique_ptr<AudioBackend> OpenDeviceBackend(int channelCount, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // Ogg support is optional: without it WAV clips still play.
    Mix_Init(MIX_INIT_OGG);
    // No format changes allowed: SDL converts, so every decoded clip is 16-bit stereo at 44.1 kHz.
    if (Mix_OpenAudioDevice(kFrequency, AUDIO_S16SYS, kOutputChannels, kBufferFrames, nullptr, 0) != 0) {
        error = Mix_GetError();
        // Undoes the steps above in reverse, as no backend exists yet whose destructor would.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL_mixer starts with 8 channels; the mixer's channel numbers are valid only once there are
    // this many.
    Mix_AllocateChannels(channelCount);
    return std::make_unique<SdlAudioBackend>(channelCount);
}

}  // namespace engine
