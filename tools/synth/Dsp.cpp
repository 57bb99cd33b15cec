/*
 * Generates, shapes and mixes audio held as float buffers at one fixed sample rate. Oscillators,
 * filters and the noise source keep state and are called once per sample in time order, while the
 * envelopes and sweeps are pure functions of time. The buffer helpers then scale, fade, mix or
 * rotate finished sound in place, and the reverb and delay add echoes from circular buffers.
 */
#include "Dsp.h"

#include <algorithm>
#include <cmath>

namespace synth {

int Frames(double seconds) { return static_cast<int>(std::lround(seconds * kSampleRate)); }

double TimeOf(int frame) { return static_cast<double>(frame) / kSampleRate; }

// Note 69 is 440 Hz and 12 notes double it, so 84 gives about 1046.5 Hz.
double NoteHz(double midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0); }

uint64_t Rng::Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The top 53 bits fill a double's precision exactly, so the result never rounds up to 1.0.
double Rng::Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

double Rng::Signed() { return Uniform() * 2.0 - 1.0; }

namespace {

// Smooths the step of a naive waveform over one sample either side of the discontinuity.
double PolyBlep(double phase, double step) {
    // Just after the jump the result runs from -1 to 0. A saw at phase 0 is -1 before correction
    // and 0 after it, halfway up the jump.
    if (phase < step) {
        double x = phase / step;
        return x + x - x * x - 1.0;
    }
    if (phase > 1.0 - step) {
        double x = (phase - 1.0) / step;
        return x * x + x + x + 1.0;
    }
    return 0.0;
}

// Table sine: the libm call dominated rendering time; linear interpolation over 4096 points is
// far below 16-bit resolution.
constexpr int kSineTableSize = 4096;

double TableSine(double phase) {
    static const std::vector<double> table = [] {
        // The extra entry lets index + 1 be read at the last position; phase must stay in [0, 1).
        std::vector<double> values(kSineTableSize + 1);
        for (int i = 0; i <= kSineTableSize; ++i) values[i] = std::sin(kTwoPi * i / kSineTableSize);
        return values;
    }();
    double position = phase * kSineTableSize;
    auto index = static_cast<int>(position);
    double fraction = position - index;
    return table[index] + fraction * (table[index + 1] - table[index]);
}

}  // namespace

float Oscillator::Next(double hz) {
    // The upper bound is half the sample rate, and it makes the single subtraction below enough to
    // wrap the phase. Zero or negative hz nearly stops the phase instead of running it backwards.
    double step = std::clamp(hz / kSampleRate, 1e-9, 0.5);
    double value = 0.0;
    switch (shape_) {
        case Shape::Sine: value = TableSine(phase_); break;
        case Shape::Saw: value = 2.0 * phase_ - 1.0 - PolyBlep(phase_, step); break;
        case Shape::Square: {
            value = phase_ < 0.5 ? 1.0 : -1.0;
            value += PolyBlep(phase_, step);
            // The square also falls at phase 0.5; shifting by half a cycle puts that edge at 0,
            // and subtracting fits its downward direction.
            value -= PolyBlep(std::fmod(phase_ + 0.5, 1.0), step);
            break;
        }
        case Shape::Triangle: value = 1.0 - 4.0 * std::abs(phase_ - 0.5); break;
    }
    phase_ += step;
    if (phase_ >= 1.0) phase_ -= 1.0;
    return static_cast<float>(value);
}

float Svf::Process(float x, double cutoffHz) {
    // The tangent is the costly part; sweeps change slowly enough to reuse it between samples.
    double cutoff = std::clamp(cutoffHz, 10.0, kSampleRate * 0.45);
    // lastCutoff_ starts at -1, which makes the threshold negative, so the first call computes g_.
    // Near 1000 Hz, changes up to 2 Hz reuse it.
    if (std::abs(cutoff - lastCutoff_) > lastCutoff_ * 0.002) {
        g_ = std::tan(kPi * cutoff / kSampleRate);
        lastCutoff_ = cutoff;
    }
    // Solves both integrators for the current sample together, so the feedback has no one-sample
    // delay; ic1_ and ic2_ carry the state onwards.
    double a1 = 1.0 / (1.0 + g_ * (g_ + k_));
    double a2 = g_ * a1;
    double a3 = g_ * a2;
    double v3 = x - ic2_;
    double v1 = a1 * ic1_ + a2 * v3;
    double v2 = ic2_ + a2 * ic1_ + a3 * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    switch (mode_) {
        case Mode::LowPass: return static_cast<float>(v2);
        case Mode::HighPass: return static_cast<float>(x - k_ * v1 - v2);
        case Mode::BandPass: return static_cast<float>(v1);
    }
    return 0.0f;
}

// The share of the gap to the input closed per sample: 3000 Hz gives about 0.35.
OnePole::OnePole(double cutoffHz) : a_(1.0 - std::exp(-kTwoPi * cutoffHz / kSampleRate)) {}

float OnePole::LowPass(float x) {
    y_ += a_ * (x - y_);
    return static_cast<float>(y_);
}

double Sweep(double from, double to, double seconds, double t) {
    // Equal times give equal ratios: 1800 to 220 passes about 629 at half time. Both ends must be
    // nonzero with the same sign.
    double u = std::clamp(t / seconds, 0.0, 1.0);
    return from * std::pow(to / from, u);
}

double Pluck(double t, double attack, double decay) {
    // Zero before t = 0, so a sound can be delayed by subtracting its start time.
    if (t < 0.0) return 0.0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

double Envelope(double t, double attack, double hold, double release) {
    if (t < 0.0) return 0.0;
    if (t < attack) return t / attack;
    if (t < attack + hold) return 1.0;
    double r = (t - attack - hold) / release;
    return r < 1.0 ? 1.0 - r : 0.0;
}

float SoftClip(float x) { return std::tanh(x); }

void MixInto(Mono& target, const Mono& source, int offsetFrames, float gain) {
    for (size_t i = 0; i < source.size(); ++i) {
        // Signed 64-bit, so a negative offset gives a negative j; frames outside the target are
        // dropped and it never grows.
        long long j = offsetFrames + static_cast<long long>(i);
        if (j >= 0 && j < static_cast<long long>(target.size())) target[j] += gain * source[i];
    }
}

float Peak(const Mono& samples) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    return peak;
}

void Scale(Mono& samples, float gain) {
    for (float& s : samples) s *= gain;
}

void NormalizePeak(Mono& samples, float peak) {
    float current = Peak(samples);
    // A silent buffer is left alone, avoiding a division by zero.
    if (current > 0.0f) Scale(samples, peak / current);
}

void FadeEdges(Mono& samples, double fadeInSeconds, double fadeOutSeconds) {
    auto n = static_cast<int>(samples.size());
    int in = std::min(Frames(fadeInSeconds), n);
    int out = std::min(Frames(fadeOutSeconds), n);
    // The factor is 0 at i = 0, which makes the edge sample exactly zero.
    for (int i = 0; i < in; ++i) samples[i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * i / in));
    for (int i = 0; i < out; ++i)
        samples[n - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * i / out));
}

Mono CircularFilter(const Mono& input, const std::function<float(float)>& filter) {
    // This pass only brings the filter to its end-of-loop state; the second starts from there, so
    // its first sample follows on from the last.
    for (float s : input) filter(s);
    Mono output(input.size());
    for (size_t i = 0; i < input.size(); ++i) output[i] = filter(input[i]);
    return output;
}

void RotateToZeroCrossing(Mono& loop) {
    size_t best = 0;
    float bestSlope = 1e9f;
    for (size_t i = 0; i + 1 < loop.size(); ++i) {
        bool crosses = loop[i] <= 0.0f && loop[i + 1] > 0.0f;
        float slope = loop[i + 1] - loop[i];
        if (crosses && slope < bestSlope) {
            bestSlope = slope;
            // Starts on the first positive sample after the crossing; with no crossing best stays
            // 0 and the loop is unchanged.
            best = i + 1;
        }
    }
    std::rotate(loop.begin(), loop.begin() + static_cast<long>(best), loop.end());
}

namespace {

// Freeverb's tunings at 44.1 kHz.
constexpr int kCombLengths[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int kAllPassLengths[] = {556, 441, 341, 225};
constexpr float kAllPassFeedback = 0.5f;
constexpr float kInputGain = 0.015f;

}  // namespace

// A roomSize from 0 to 1 maps to a feedback of 0.7 to 0.98; at 1.0 or more the tail would not die
// away.
Reverb::Reverb(double roomSize, double damping, int stereoSpread)
    : feedback_(static_cast<float>(0.7 + 0.28 * roomSize)), damping_(static_cast<float>(damping)) {
    auto build = [](Channel& channel, int spread) {
        for (int length : kCombLengths) channel.combs.push_back({std::vector<float>(length + spread)});
        for (int length : kAllPassLengths)
            channel.allPasses.push_back({std::vector<float>(length + spread)});
    };
    build(left_, 0);
    build(right_, stereoSpread);
}

float Reverb::ProcessChannel(Channel& channel, float input) {
    float sum = 0.0f;
    for (auto& comb : channel.combs) {
        // Read before being overwritten, so the echo is exactly one buffer length old.
        float out = comb.buffer[comb.index];
        comb.filterStore = out * (1.0f - damping_) + comb.filterStore * damping_;
        comb.buffer[comb.index] = input * kInputGain + comb.filterStore * feedback_;
        if (++comb.index == comb.buffer.size()) comb.index = 0;
        sum += out;
    }
    for (auto& allPass : channel.allPasses) {
        float buffered = allPass.buffer[allPass.index];
        allPass.buffer[allPass.index] = sum + buffered * kAllPassFeedback;
        if (++allPass.index == allPass.buffer.size()) allPass.index = 0;
        sum = buffered - sum;
    }
    return sum;
}

// Adds to out, which must already hold as many frames as the input. The tail ends with the input,
// so pad the input to hear it out.
void Reverb::Process(const Mono& inLeft, const Mono& inRight, Stereo& out, float wet) {
    for (size_t i = 0; i < inLeft.size(); ++i) {
        float mono = 0.5f * (inLeft[i] + inRight[i]);
        out.left[i] += wet * ProcessChannel(left_, mono);
        out.right[i] += wet * ProcessChannel(right_, mono);
    }
}

// The delay must round to at least one frame. With feedback 0.5 and before the tone filter, an
// impulse returns left at 1, right at 0.5, then left at 0.25, one delay apart.
void PingPongDelay(Stereo& signal, double delaySeconds, float feedback, float mix) {
    auto length = static_cast<size_t>(Frames(delaySeconds));
    std::vector<float> left(length), right(length);
    constexpr double kEchoTone = 3000.0;
    OnePole toneLeft(kEchoTone), toneRight(kEchoTone);
    size_t index = 0;
    for (size_t i = 0; i < signal.left.size(); ++i) {
        float echoLeft = left[index];
        float echoRight = right[index];
        float input = 0.5f * (signal.left[i] + signal.right[i]);
        // Each echo crosses to the other side, darker than the last.
        left[index] = toneLeft.LowPass(input + echoRight * feedback);
        right[index] = toneRight.LowPass(echoLeft * feedback);
        if (++index == length) index = 0;
        signal.left[i] += mix * echoLeft;
        signal.right[i] += mix * echoRight;
    }
}

}  // namespace synth
