#pragma once
// Small building blocks for the sound generator: every function is deterministic, so the same
// sources always give byte-identical files.
#include <cstdint>
#include <functional>
#include <vector>

namespace synth {

inline constexpr int kSampleRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2.0 * kPi;

using Mono = std::vector<float>;

struct Stereo {
    Mono left;
    Mono right;
};

int Frames(double seconds);
double TimeOf(int frame);
double NoteHz(double midiNote);

// splitmix64: tiny, fast and stable across compilers.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint64_t Next();
    double Uniform();           // [0, 1)
    double Signed();            // [-1, 1)

private:
    uint64_t state_;
};

// Band-limited oscillators driven by an accumulating phase (0..1), so frequency can sweep freely.
class Oscillator {
public:
    enum class Shape { Sine, Saw, Square, Triangle };
    explicit Oscillator(Shape shape, double phase = 0.0) : shape_(shape), phase_(phase) {}
    float Next(double hz);

private:
    Shape shape_;
    double phase_;
};

// Topology-preserving state-variable filter; cheap to modulate per sample.
class Svf {
public:
    enum class Mode { LowPass, HighPass, BandPass };
    Svf(Mode mode, double resonanceQ) : mode_(mode), k_(1.0 / resonanceQ) {}
    float Process(float x, double cutoffHz);

private:
    Mode mode_;
    double k_;
    double ic1_ = 0.0;
    double ic2_ = 0.0;
    double lastCutoff_ = -1.0;
    double g_ = 0.0;
};

// Fixed one-pole low-pass for gentle tone shaping.
class OnePole {
public:
    explicit OnePole(double cutoffHz);
    float LowPass(float x);

private:
    double a_;
    double y_ = 0.0;
};

// Exponential sweep from `from` to `to` over `seconds`, held at `to` afterwards.
double Sweep(double from, double to, double seconds, double t);
// Linear attack then exponential decay with time constant `decay`.
double Pluck(double t, double attack, double decay);
// Linear attack, flat sustain, linear release; zero outside [0, attack + hold + release].
double Envelope(double t, double attack, double hold, double release);

float SoftClip(float x);

void MixInto(Mono& target, const Mono& source, int offsetFrames, float gain);
float Peak(const Mono& samples);
void Scale(Mono& samples, float gain);
void NormalizePeak(Mono& samples, float peak);
// Short raised-cosine fades so a buffer starts and ends at exact silence.
void FadeEdges(Mono& samples, double fadeInSeconds, double fadeOutSeconds);

// Treats the buffer as one period of a loop: runs a filter across it twice so the result wraps
// without a seam.
Mono CircularFilter(const Mono& input, const std::function<float(float)>& filter);
// Rotates a loop so it starts at its quietest zero crossing; keeps it seamless and click-free.
void RotateToZeroCrossing(Mono& loop);

// Freeverb-style room: parallel combs into series all-passes, decorrelated per channel.
class Reverb {
public:
    Reverb(double roomSize, double damping, int stereoSpread);
    void Process(const Mono& inLeft, const Mono& inRight, Stereo& out, float wet);

private:
    struct Comb {
        std::vector<float> buffer;
        size_t index = 0;
        float filterStore = 0.0f;
    };
    struct AllPass {
        std::vector<float> buffer;
        size_t index = 0;
    };
    struct Channel {
        std::vector<Comb> combs;
        std::vector<AllPass> allPasses;
    };
    float ProcessChannel(Channel& channel, float input);

    Channel left_;
    Channel right_;
    float feedback_;
    float damping_;
};

// Feedback delay with its own low-pass in the loop, for the arpeggio echoes.
void PingPongDelay(Stereo& signal, double delaySeconds, float feedback, float mix);

}  // namespace synth
