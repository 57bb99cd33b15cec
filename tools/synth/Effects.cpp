/*
 * Synthesises the game's sound effects from oscillators, filtered noise and envelopes. A recipe
 * sets up its sources, gives Render a function of time, and passes the result to Finish for a
 * one-shot or FinishLoop for a loop. Render calls that function once per frame in ascending order,
 * which matters because captured oscillators, filters and noise sources advance on each call. The
 * noise seeds are fixed, so a recipe gives the same sound on each run. EffectRecipes is the way
 * in, pairing names with recipes.
 */
#include "Effects.h"

#include <algorithm>
#include <cmath>

namespace synth {
namespace {

using Shape = Oscillator::Shape;
using Mode = Svf::Mode;

// Edge fades short enough to keep the attack, long enough to never click.
constexpr double kFadeIn = 0.0015;
constexpr double kFadeOut = 0.02;

// Levels: weapons and explosions near full scale, interface sounds well below them.
constexpr float kLoud = 0.95f;
constexpr float kWeapon = 0.85f;
constexpr float kBeam = 0.6f;
constexpr float kInterface = 0.5f;
constexpr float kSubtle = 0.3f;

template <typename SampleAt>
Mono Render(double seconds, SampleAt sampleAt) {
    // The length is rounded to whole frames: 0.28 s is 12348.
    Mono out(Frames(seconds));
    for (size_t i = 0; i < out.size(); ++i) out[i] = sampleAt(TimeOf(static_cast<int>(i)));
    return out;
}

// Fading comes last so that the ends are exactly zero. It can only lower samples, so the final
// peak may fall below the one asked for if the loudest sample lies inside a fade.
Mono Finish(Mono sound, float peak) {
    NormalizePeak(sound, peak);
    FadeEdges(sound, kFadeIn, kFadeOut);
    return sound;
}

// A loop needs whole cycles of every partial within its length to wrap without a seam.
double LoopHz(double roughHz, double loopSeconds) { return std::round(roughHz * loopSeconds) / loopSeconds; }

// No edge fades here: they would be heard as a dip at each wrap.
Mono FinishLoop(Mono loop, float peak) {
    RotateToZeroCrossing(loop);
    NormalizePeak(loop, peak);
    return loop;
}

Mono LoopNoise(double seconds, uint64_t seed, Mode mode, double cutoff, double q) {
    Rng rng(seed);
    Mono white(Frames(seconds));
    for (float& s : white) s = static_cast<float>(rng.Signed());
    Svf filter(mode, q);
    // The filter is captured by reference, so its state survives from the first pass to the
    // second. The white noise itself needs no care at the wrap, as its neighbouring samples are
    // unrelated anyway.
    return CircularFilter(white, [&](float x) { return filter.Process(x, cutoff); });
}

Mono LaserShot() {
    Oscillator square(Shape::Square), saw(Shape::Saw);
    Svf tone(Mode::LowPass, 1.2);
    Rng rng(11);
    return Finish(Render(0.28, [&](double t) {
        double hz = Sweep(1800.0, 220.0, 0.18, t);
        // The saw runs at 1.5 times the square, a fifth above, and keeps that interval through the
        // whole sweep.
        double body = square.Next(hz) + 0.4 * saw.Next(hz * 1.5);
        // A 4 ms decay makes the noise a brief tick at the front while the body rings on for
        // longer.
        double spark = rng.Signed() * Pluck(t, 0.0005, 0.004);
        return tone.Process(static_cast<float>(body * Pluck(t, 0.002, 0.06) + spark),
                            Sweep(9000.0, 1200.0, 0.2, t));
    }), kWeapon);
}

Mono HeavyShot() {
    Oscillator saw(Shape::Saw), sub(Shape::Sine);
    Svf tone(Mode::LowPass, 0.9), crack(Mode::LowPass, 0.7);
    Rng rng(12);
    return Finish(Render(0.7, [&](double t) {
        double body = saw.Next(Sweep(520.0, 60.0, 0.35, t)) * Pluck(t, 0.003, 0.15);
        double thump = sub.Next(Sweep(160.0, 38.0, 0.25, t)) * Pluck(t, 0.002, 0.18);
        double noise = crack.Process(static_cast<float>(rng.Signed()), Sweep(6000.0, 400.0, 0.3, t)) *
                       Pluck(t, 0.001, 0.05);
        // Only the saw body goes through the 2500 Hz filter; the thump and the noise join after
        // it, so the noise keeps its own brighter sweep.
        double mix = tone.Process(static_cast<float>(body), 2500.0) + thump + noise;
        // Bends the peaks where the three layers coincide, which adds harmonics; Finish then sets
        // the level, so the 1.5 controls distortion rather than loudness.
        return SoftClip(static_cast<float>(1.5 * mix));
    }), kWeapon);
}

Mono BurstShot() {
    constexpr int kPulses = 3;
    constexpr double kGap = 0.09;
    Oscillator square(Shape::Square);
    Svf tone(Mode::LowPass, 1.0);
    return Finish(Render(0.42, [&](double t) {
        // Holding the index at the last pulse lets its tail ring out: at t = 0.3 the quotient is
        // 3, the pulse stays 2 and tp is 0.12. Without the limit a further pulse would start at
        // 0.27.
        int pulse = std::min(static_cast<int>(t / kGap), kPulses - 1);
        double tp = t - pulse * kGap;
        // Later pulses are lower: factors of 1, 0.94 and about 0.88.
        double drop = std::pow(0.94, pulse);
        double hz = Sweep(1400.0, 500.0, 0.07, tp) * drop;
        return tone.Process(static_cast<float>(square.Next(hz) * Pluck(tp, 0.001, 0.03)), 6000.0);
    }), kWeapon);
}

Mono BeamHum() {
    constexpr double kLoop = 2.0;
    double f0 = LoopHz(110.0, kLoop);
    // 221 cycles in the 2 s loop against 220 for f0, so the two drift through one full beat per
    // loop and line up again at the wrap.
    double beat = LoopHz(110.5, kLoop);
    double tremolo = LoopHz(8.0, kLoop);
    Mono hiss = LoopNoise(kLoop, 13, Mode::BandPass, 900.0, 2.0);
    Mono hum = Render(kLoop, [&](double t) {
        double sum = 0.0;
        // Harmonics at 1/n build a saw-like tone; as multiples of f0 they too complete whole
        // cycles in the loop.
        for (int n = 1; n <= 8; ++n) sum += std::sin(kTwoPi * n * f0 * t) / n;
        sum += 0.5 * std::sin(kTwoPi * beat * t) + 0.2 * std::sin(kTwoPi * 3.0 * beat * t);
        return static_cast<float>(sum * (1.0 + 0.15 * std::sin(kTwoPi * tremolo * t)));
    });
    // Both layers are brought to known peaks before mixing, so the hiss sits at a quarter of the
    // hum whatever their raw levels were.
    NormalizePeak(hum, 1.0f);
    NormalizePeak(hiss, 0.25f);
    MixInto(hum, hiss, 0, 1.0f);
    return FinishLoop(hum, kBeam);
}

Mono BeamFire() {
    Oscillator saw(Shape::Saw), vibrato(Shape::Sine);
    Svf ignition(Mode::BandPass, 1.5), tone(Mode::LowPass, 1.0);
    Rng rng(14);
    return Finish(Render(0.6, [&](double t) {
        double zap = ignition.Process(static_cast<float>(rng.Signed()), Sweep(500.0, 4000.0, 0.1, t)) *
                     Pluck(t, 0.002, 0.08);
        // The vibrato moves the pitch by 1 percent each way: at 880 Hz, between about 871 and 889.
        double hz = Sweep(200.0, 880.0, 0.1, t) * (1.0 + 0.01 * vibrato.Next(30.0));
        // The envelope ends at 0.56 s, inside the 0.6 s buffer, so the final fade does not cut the
        // beam off.
        double beam = saw.Next(hz) * Envelope(t, 0.01, 0.3, 0.25);
        return tone.Process(static_cast<float>(beam + 2.0 * zap), 3500.0);
    }), kWeapon);
}

Mono MissileLaunch() {
    Oscillator click(Shape::Sine);
    Svf whoosh(Mode::BandPass, 1.5), rumble(Mode::LowPass, 0.7);
    Rng rng(15);
    return Finish(Render(1.0, [&](double t) {
        // One noise sample feeds both filters. Drawing a second would shift the random sequence
        // and change the sound.
        auto noise = static_cast<float>(rng.Signed());
        double air = whoosh.Process(noise, Sweep(300.0, 2500.0, 0.6, t)) * Envelope(t, 0.03, 0.25, 0.7);
        double low = rumble.Process(noise, 180.0) * Pluck(t, 0.01, 0.3);
        double kick = click.Next(90.0) * Pluck(t, 0.001, 0.04);
        return static_cast<float>(2.0 * air + 1.5 * low + 0.5 * kick);
    }), kWeapon);
}

// One sine component of a struck or droning sound. The decay is a time constant in seconds for
// Ring; EngineHum does not read it and leaves it at 0.
struct Partial {
    double hz;
    double amplitude;
    double decay;
};

// Phase comes straight from t, so no state is kept and the partials start together at zero. The
// count must not exceed the array's length.
double Ring(const Partial* partials, size_t count, double t) {
    double sum = 0.0;
    for (size_t i = 0; i < count; ++i)
        sum += partials[i].amplitude * std::sin(kTwoPi * partials[i].hz * t) * Pluck(t, 0.0005, partials[i].decay);
    return sum;
}

Mono MissileHit() {
    // Decays of 0.05 to 0.08 s let the metal die before the noise at 0.18 s and the boom at 0.2 s.
    constexpr Partial kMetal[] = {{740.0, 0.3, 0.08}, {1130.0, 0.25, 0.06}, {1710.0, 0.15, 0.05}};
    Oscillator thump(Shape::Sine);
    Svf debris(Mode::LowPass, 0.8);
    Rng rng(16);
    return Finish(Render(0.9, [&](double t) {
        double noise = debris.Process(static_cast<float>(rng.Signed()), Sweep(5000.0, 250.0, 0.5, t)) *
                       Pluck(t, 0.001, 0.18);
        double boom = thump.Next(Sweep(110.0, 35.0, 0.3, t)) * Pluck(t, 0.002, 0.2);
        return SoftClip(static_cast<float>(1.8 * (noise + boom + Ring(kMetal, 3, t))));
    }), kLoud);
}

Mono DefenceShot() {
    Oscillator blip(Shape::Triangle);
    Svf hiss(Mode::HighPass, 0.7);
    Rng rng(17);
    return Finish(Render(0.14, [&](double t) {
        // Falls exactly one octave in 0.08 s, by which time the 25 ms decay has made it faint.
        double tone = blip.Next(Sweep(2600.0, 1300.0, 0.08, t)) * Pluck(t, 0.001, 0.025);
        double tick = hiss.Process(static_cast<float>(rng.Signed()), 3000.0) * Pluck(t, 0.0005, 0.006);
        return static_cast<float>(tone + 0.3 * tick);
    }), kInterface);
}

// The core of every explosion: a falling low-passed roar over a low thump.
struct Blast {
    // Time constant in seconds; RenderBlast also stretches its sweeps by it, so a longer blast
    // darkens more slowly.
    double decay;
    double thumpFrom;
    double thumpTo;
    // The roar's starting cutoff in Hz, which falls to 250.
    double brightness;
};

// One decay value sets all the timing. At 0.18 s the roar darkens over 0.54 s, the thump falls
// over 0.27 s, and the thump's level has a time constant of 0.144 s.
Mono RenderBlast(double seconds, const Blast& blast, uint64_t seed) {
    Oscillator thump(Shape::Sine);
    Svf roar(Mode::LowPass, 0.7);
    Rng rng(seed);
    return Render(seconds, [&](double t) {
        double noise = roar.Process(static_cast<float>(rng.Signed()),
                                    Sweep(blast.brightness, 250.0, blast.decay * 3.0, t)) *
                       Pluck(t, 0.002, blast.decay);
        double boom = thump.Next(Sweep(blast.thumpFrom, blast.thumpTo, blast.decay * 1.5, t)) *
                      Pluck(t, 0.002, blast.decay * 0.8);
        return SoftClip(static_cast<float>(2.0 * (noise + 0.8 * boom)));
    });
}

// Sparse bright pops that thin out, the debris of a bigger blast.
Mono Crackle(double seconds, double decay, uint64_t seed) {
    Rng rng(seed);
    Svf tone(Mode::BandPass, 2.0);
    return Render(seconds, [&](double t) {
        // The chance of a pop per frame: 0.004 at 44100 frames is about 176 pops a second at the
        // start, and about 65 after one decay.
        double density = 0.004 * std::exp(-t / decay);
        // A second random number is drawn only when a pop occurs, so changing the density also
        // changes the later pops.
        float pop = rng.Uniform() < density ? static_cast<float>(rng.Signed()) : 0.0f;
        return 4.0f * tone.Process(pop, 2000.0);
    });
}

Mono ExplosionSmall() { return Finish(RenderBlast(0.9, {0.18, 90.0, 40.0, 4000.0}, 18), kLoud); }

Mono ExplosionLarge() {
    constexpr double kLength = 1.8;
    Mono sound = RenderBlast(kLength, {0.45, 70.0, 30.0, 5000.0}, 19);
    MixInto(sound, Crackle(kLength, 0.4, 20), 0, 0.6f);
    return Finish(sound, kLoud);
}

Mono ExplosionBig() {
    constexpr double kLength = 3.0;
    constexpr double kAfterShocks[] = {0.25, 0.6, 1.0};
    Mono sound = RenderBlast(kLength, {0.8, 60.0, 25.0, 5000.0}, 21);
    uint64_t seed = 22;
    for (double at : kAfterShocks) {
        // Shortened by its start time so that the aftershock ends with the main blast. Each takes
        // its own seed, or the three would share the same noise.
        Mono shock = RenderBlast(kLength - at, {0.3, 80.0, 35.0, 3500.0}, seed++);
        MixInto(sound, shock, Frames(at), 0.5f);
    }
    // The seed is 25 by now, following the 22 to 24 used by the aftershocks.
    MixInto(sound, Crackle(kLength, 0.9, seed), 0, 0.7f);
    return Finish(sound, kLoud);
}

Mono ShieldHit() {
    Oscillator carrier(Shape::Sine), modulator(Shape::Sine), shimmer(Shape::Sine), flutter(Shape::Sine);
    Svf fizz(Mode::BandPass, 3.0);
    Rng rng(30);
    return Finish(Render(0.45, [&](double t) {
        constexpr double kCarrier = 620.0;
        constexpr double kModulator = 1370.0;
        // The modulation depth falls from 6 to 0.5, so the carrier's swing shrinks from 8220 Hz to
        // 685 Hz and a harsh clang settles towards a plain tone.
        double index = Sweep(6.0, 0.5, 0.2, t);
        // The modulator is about 2.2 times the carrier, not a whole multiple, which gives the
        // inharmonic sound of struck metal.
        double fm = carrier.Next(kCarrier + index * kModulator * modulator.Next(kModulator)) * Pluck(t, 0.001, 0.09);
        double sparks = fizz.Process(static_cast<float>(rng.Signed()), 2500.0) * Pluck(t, 0.001, 0.04);
        double glow = shimmer.Next(1860.0) * (0.5 + 0.5 * flutter.Next(30.0)) * Pluck(t, 0.005, 0.15);
        return static_cast<float>(fm + 2.0 * sparks + 0.3 * glow);
    }), kWeapon);
}

Mono HullHit() {
    // Higher partials are quieter and die sooner, so the hit starts bright and ends dull.
    constexpr Partial kPlate[] = {
        {180.0, 1.0, 0.12}, {437.0, 0.6, 0.09}, {811.0, 0.45, 0.07}, {1290.0, 0.3, 0.05}, {2010.0, 0.2, 0.03}};
    Oscillator thud(Shape::Sine);
    Svf grit(Mode::LowPass, 0.7);
    Rng rng(31);
    return Finish(Render(0.4, [&](double t) {
        double impact = grit.Process(static_cast<float>(rng.Signed()), 3000.0) * Pluck(t, 0.0005, 0.015);
        double body = thud.Next(70.0) * Pluck(t, 0.002, 0.06);
        return SoftClip(static_cast<float>(1.4 * (Ring(kPlate, 5, t) + impact + body)));
    }), kWeapon);
}

Mono HyperJumpCharge() {
    constexpr double kRise = 2.4;
    Oscillator sawA(Shape::Saw), sawB(Shape::Saw), tremolo(Shape::Sine);
    Svf tone(Mode::LowPass, 3.0), air(Mode::BandPass, 2.0);
    Rng rng(32);
    return Finish(Render(2.6, [&](double t) {
        double hz = Sweep(80.0, 640.0, kRise, t);
        // The second saw is half a percent sharp, so the beating speeds up with the pitch: 0.4 a
        // second at 80 Hz, 3.2 at 640 Hz.
        double body = sawA.Next(hz) + sawB.Next(hz * 1.005);
        double filtered = tone.Process(static_cast<float>(body), Sweep(300.0, 5000.0, kRise, t));
        double noise = air.Process(static_cast<float>(rng.Signed()), Sweep(400.0, 6000.0, kRise, t));
        double pulse = 1.0 - 0.5 * (0.5 + 0.5 * tremolo.Next(Sweep(4.0, 24.0, kRise, t)));
        // The power curve builds late, reaching only about 0.35 at the halfway point of 1.2 s. The
        // envelope holds until 2.4 s and closes at 2.6 s, the end of the buffer.
        double swell = std::pow(std::min(t / kRise, 1.0), 1.5) * Envelope(t, 0.0001, kRise, 0.2);
        return static_cast<float>((filtered + 0.8 * noise) * pulse * swell);
    }), kWeapon);
}

Mono HyperJumpOut() {
    Oscillator saw(Shape::Saw), boom(Shape::Sine);
    Svf rush(Mode::BandPass, 1.5), tone(Mode::LowPass, 0.8);
    Rng rng(33);
    return Finish(Render(1.3, [&](double t) {
        // The pitch stops rising at 0.25 s and the envelope closes at 0.405 s, leaving the air and
        // the low boom to carry the rest.
        double streak = tone.Process(static_cast<float>(saw.Next(Sweep(200.0, 2400.0, 0.25, t))), 4000.0) *
                        Envelope(t, 0.005, 0.1, 0.3);
        double air = rush.Process(static_cast<float>(rng.Signed()), Sweep(600.0, 6000.0, 0.3, t)) *
                     Pluck(t, 0.005, 0.25);
        double low = boom.Next(Sweep(120.0, 40.0, 0.5, t)) * Pluck(t, 0.003, 0.35);
        return static_cast<float>(streak + 2.0 * air + low);
    }), kWeapon);
}

Mono HyperJumpIn() {
    constexpr double kArrival = 0.5;
    Oscillator saw(Shape::Saw), boom(Shape::Sine);
    Svf rush(Mode::BandPass, 1.5), tone(Mode::LowPass, 0.8);
    Rng rng(34);
    return Finish(Render(1.3, [&](double t) {
        double air = rush.Process(static_cast<float>(rng.Signed()), Sweep(6000.0, 400.0, 0.6, t)) *
                     Envelope(t, 0.15, 0.1, 0.8);
        double streak = tone.Process(static_cast<float>(saw.Next(Sweep(2400.0, 150.0, 0.5, t))), 4000.0) *
                        Envelope(t, 0.1, 0.05, 0.5);
        double ta = t - kArrival;
        // Before the arrival the boom oscillator is not called at all, so its phase is still zero
        // when the thump begins and it starts without a jump.
        double low = ta < 0.0 ? 0.0 : boom.Next(Sweep(100.0, 40.0, 0.3, ta)) * Pluck(ta, 0.003, 0.3);
        return static_cast<float>(2.0 * air + streak + low);
    }), kWeapon);
}

Mono Click() {
    Oscillator tone(Shape::Sine);
    Svf tick(Mode::HighPass, 0.7);
    Rng rng(40);
    return Finish(Render(0.05, [&](double t) {
        // The noise fades three times as fast as the tone, so it marks only the onset.
        double noise = tick.Process(static_cast<float>(rng.Signed()), 2000.0) * Pluck(t, 0.0002, 0.002);
        return static_cast<float>(tone.Next(2000.0) * Pluck(t, 0.0005, 0.006) + 0.5 * noise);
    }), kInterface);
}

Mono Hover() {
    Oscillator tone(Shape::Sine), overtone(Shape::Triangle);
    return Finish(Render(0.07, [&](double t) {
        return static_cast<float>((tone.Next(1400.0) + 0.2 * overtone.Next(2800.0)) * Pluck(t, 0.002, 0.015));
    }), kSubtle);
}

// Sine with a couple of harmonics and a bell decay, for the interface chimes.
double Bell(double hz, double t, double decay) {
    // Lets a chime pass t minus a note's start and get silence until then. Phase also counts from
    // that start, so a late note begins at zero.
    if (t < 0.0) return 0.0;
    double tone = std::sin(kTwoPi * hz * t) + 0.3 * std::sin(kTwoPi * 2.0 * hz * t) +
                  0.1 * std::sin(kTwoPi * 3.0 * hz * t);
    return tone * Pluck(t, 0.003, decay);
}

Mono Success() {
    // C, E and G, a major chord, starting 0.08 s apart; the 0.25 s decay makes the notes overlap.
    constexpr double kNotes[] = {84.0, 88.0, 91.0};
    constexpr double kStep = 0.08;
    return Finish(Render(0.8, [&](double t) {
        double sum = 0.0;
        for (int i = 0; i < 3; ++i) sum += Bell(NoteHz(kNotes[i]), t - i * kStep, 0.25);
        return static_cast<float>(sum);
    }), 0.7f);
}

Mono Error() {
    struct Buzz {
        double start, length, hz;
    };
    constexpr Buzz kBuzzes[] = {{0.0, 0.15, 233.0}, {0.18, 0.22, 185.0}};
    Oscillator square(Shape::Square);
    Svf tone(Mode::LowPass, 0.8);
    return Finish(Render(0.45, [&](double t) {
        const Buzz& buzz = t < kBuzzes[1].start ? kBuzzes[0] : kBuzzes[1];
        double tb = t - buzz.start;
        // Attack and release take 0.04 s, so the hold is what remains: the first buzz is 0.005 +
        // 0.11 + 0.035 = 0.15 s. Silence follows until the second starts at 0.18 s.
        double level = Envelope(tb, 0.005, buzz.length - 0.04, 0.035);
        return tone.Process(static_cast<float>(square.Next(buzz.hz) * level), 1800.0);
    }), 0.6f);
}

Mono Typing() {
    Oscillator body(Shape::Sine);
    Svf key(Mode::BandPass, 2.0);
    Rng rng(41);
    return Finish(Render(0.05, [&](double t) {
        double tick = key.Process(static_cast<float>(rng.Signed()), 3500.0) * Pluck(t, 0.0003, 0.004);
        return static_cast<float>(3.0 * tick + 0.5 * body.Next(420.0) * Pluck(t, 0.001, 0.01));
    }), 0.4f);
}

Mono MoneyCount() {
    constexpr double kLength = 1.0;
    constexpr double kTick = 0.045;
    return Finish(Render(kLength, [&](double t) {
        double tt = std::fmod(t, kTick);
        // t - tt is the start of the current tick, so the pitch is constant within a tick and
        // steps up at the next one, nearing 1.2 times by the end.
        double rise = Sweep(1.0, 1.2, kLength, t - tt);
        double hz = 2637.0 * rise;
        double coin = std::sin(kTwoPi * hz * tt) + 0.5 * std::sin(kTwoPi * hz * 1.5 * tt);
        return static_cast<float>(coin * Pluck(tt, 0.0005, 0.018));
    }), kInterface);
}

Mono TractorBeam() {
    Oscillator low(Shape::Sine), high(Shape::Sine), wobble(Shape::Sine), sweep(Shape::Sine);
    Svf hum(Mode::BandPass, 4.0);
    Rng rng(42);
    return Finish(Render(1.6, [&](double t) {
        // The pitch wavers between 220 and 300 Hz, five times a second.
        double hz = 260.0 + 40.0 * wobble.Next(5.0);
        double tone = low.Next(hz) + 0.5 * high.Next(2.0 * hz + 3.0);
        double cutoff = 1200.0 * (1.0 + 0.3 * sweep.Next(2.5));
        double haze = hum.Process(static_cast<float>(rng.Signed()), cutoff);
        // The three stages add up to 1.6 s, the full length of the buffer; a change to one needs a
        // change to the others or to the length.
        return static_cast<float>((tone + 1.5 * haze) * Envelope(t, 0.2, 1.1, 0.3));
    }), kBeam);
}

Mono RepairBeam() {
    constexpr double kChord[] = {523.0, 659.0, 784.0, 1046.0};
    constexpr double kLength = 1.4;
    Oscillator tremolo(Shape::Sine);
    double phases[4] = {};
    return Finish(Render(kLength, [&](double t) {
        double lift = Sweep(1.0, 1.06, kLength, t);
        double sum = 0.0;
        for (int i = 0; i < 4; ++i) {
            // The pitch changes over time, so phase is summed frame by frame. Multiplying the
            // current frequency by t would bend the pitch further than lift asks. The rise of 1.06
            // is about a semitone.
            phases[i] += kChord[i] * lift / kSampleRate;
            sum += std::sin(kTwoPi * phases[i]);
        }
        double flutter = 1.0 - 0.3 * (0.5 + 0.5 * tremolo.Next(12.0));
        return static_cast<float>(sum * flutter * Envelope(t, 0.1, 0.9, 0.4));
    }), 0.55f);
}

Mono Pickup() {
    constexpr double kSecond = 0.07;
    Oscillator square(Shape::Square);
    Svf tone(Mode::LowPass, 0.8);
    return Finish(Render(0.35, [&](double t) {
        bool first = t < kSecond;
        // One oscillator plays both notes, so its phase runs on through the change of pitch at
        // 0.07 s.
        double hz = first ? 988.0 : 1319.0;
        double level = first ? Pluck(t, 0.002, 0.05) : Pluck(t - kSecond, 0.002, 0.08);
        return tone.Process(static_cast<float>(square.Next(hz) * level), 5000.0);
    }), 0.6f);
}

Mono Warning() {
    constexpr double kBeep = 0.25;
    Oscillator square(Shape::Square);
    Svf tone(Mode::LowPass, 0.8);
    return Finish(Render(1.0, [&](double t) {
        // At t = 0.6 the index is 2, an even beep at 880 Hz. The envelope lasts 0.215 s of the
        // 0.25 s slot, leaving a short gap before the next.
        int beep = static_cast<int>(t / kBeep);
        double hz = beep % 2 == 0 ? 880.0 : 660.0;
        double level = Envelope(t - beep * kBeep, 0.005, 0.19, 0.02);
        return tone.Process(static_cast<float>(square.Next(hz) * level), 3000.0);
    }), 0.6f);
}

Mono SaveDone() {
    return Finish(Render(0.6, [&](double t) {
        // The second note is seven semitones up, a fifth, and enters 0.1 s later while the first
        // still rings.
        return static_cast<float>(Bell(NoteHz(79.0), t, 0.2) + Bell(NoteHz(86.0), t - 0.1, 0.2));
    }), 0.6f);
}

Mono PortalOpen() {
    constexpr double kLength = 2.2;
    constexpr double kRoots[] = {110.0, 165.0, 220.0};
    constexpr double kDetune[] = {0.995, 1.0, 1.005};
    std::vector<Oscillator> saws;
    // Starting phases are spread over the cycle, so the nine saws do not jump together on the
    // first frames.
    for (int i = 0; i < 9; ++i) saws.emplace_back(Shape::Saw, i / 9.0);
    Oscillator swirl(Shape::Sine);
    Svf vortex(Mode::BandPass, 8.0), tone(Mode::LowPass, 1.0);
    Rng rng(43);
    return Finish(Render(kLength, [&](double t) {
        double u = t / kLength;
        // Climbs three octaves, from 300 to 2400 Hz, with the swirl moving it 30 percent either
        // way three times a second.
        double cutoff = 300.0 * std::pow(2.0, 3.0 * u) * (1.0 + 0.3 * swirl.Next(3.0));
        double wind = vortex.Process(static_cast<float>(rng.Signed()), cutoff);
        double chord = 0.0;
        // Three detuned saws per root: i = 5 takes root 165 and detune 1.005, about 165.8 Hz.
        for (int i = 0; i < 9; ++i) chord += saws[i].Next(kRoots[i / 3] * kDetune[i % 3]);
        double pad = tone.Process(static_cast<float>(chord), Sweep(400.0, 3000.0, kLength, t));
        return static_cast<float>((4.0 * wind + 0.3 * pad) * Envelope(t, 0.6, 1.0, 0.6));
    }), 0.75f);
}

Mono Alarm() {
    constexpr double kCycle = 0.53;
    Oscillator saw(Shape::Saw);
    Svf tone(Mode::LowPass, 0.8);
    return Finish(Render(1.6, [&](double t) {
        double phase = std::fmod(t / kCycle, 1.0);
        // Zero at both ends of the cycle and 1 in the middle, so the pitch glides from 550 to 950
        // Hz and back without a jump.
        double rise = 1.0 - 2.0 * std::abs(phase - 0.5);
        double hz = 550.0 + 400.0 * rise;
        // The envelope closes at 1.59 s, exactly three cycles of 0.53 s, so the alarm ends on a
        // low point.
        return tone.Process(static_cast<float>(saw.Next(hz) * Envelope(t, 0.01, 1.5, 0.08)), 2500.0);
    }), 0.65f);
}

Mono EngineHum() {
    constexpr double kLoop = 3.0;
    constexpr Partial kDrone[] = {{45.0, 1.0, 0.0}, {90.0, 0.6, 0.0}, {135.0, 0.35, 0.0}, {180.0, 0.2, 0.0}};
    // 45.4 Hz would be 136.2 cycles in 3 s, so it is rounded to 136, about 45.33 Hz. Against the
    // 135 cycles of the 45 Hz partial that is one slow beat per loop.
    double beat = LoopHz(45.4, kLoop);
    double whine = LoopHz(1200.0, kLoop);
    double swell = LoopHz(1.0, kLoop);
    Mono rumble = LoopNoise(kLoop, 44, Mode::LowPass, 250.0, 0.7);
    Mono drone = Render(kLoop, [&](double t) {
        double sum = 0.0;
        // Rounding each partial keeps the drone seamless even if the table is given frequencies
        // that do not fit the loop.
        for (const auto& p : kDrone) sum += p.amplitude * std::sin(kTwoPi * LoopHz(p.hz, kLoop) * t);
        sum += 0.4 * std::sin(kTwoPi * beat * t) + 0.03 * std::sin(kTwoPi * whine * t);
        return static_cast<float>(sum * (1.0 + 0.1 * std::sin(kTwoPi * swell * t)));
    });
    NormalizePeak(drone, 1.0f);
    NormalizePeak(rumble, 0.4f);
    MixInto(drone, rumble, 0, 1.0f);
    return FinishLoop(drone, kBeam);
}

}  // namespace

const std::vector<EffectRecipe>& EffectRecipes() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. The entries marked true are the two recipes that end in FinishLoop; a new loop
    // needs the same mark.
    static const std::vector<EffectRecipe> recipes = {
        {"LaserShot", LaserShot},
        {"HeavyShot", HeavyShot},
        {"BurstShot", BurstShot},
        {"BeamHum", BeamHum, true},
        {"BeamFire", BeamFire},
        {"MissileLaunch", MissileLaunch},
        {"MissileHit", MissileHit},
        {"DefenceShot", DefenceShot},
        {"ExplosionSmall", ExplosionSmall},
        {"ExplosionLarge", ExplosionLarge},
        {"ExplosionBig", ExplosionBig},
        {"ShieldHit", ShieldHit},
        {"HullHit", HullHit},
        {"HyperJumpCharge", HyperJumpCharge},
        {"HyperJumpOut", HyperJumpOut},
        {"HyperJumpIn", HyperJumpIn},
        {"Click", Click},
        {"Hover", Hover},
        {"Success", Success},
        {"Error", Error},
        {"Typing", Typing},
        {"MoneyCount", MoneyCount},
        {"EngineHum", EngineHum, true},
        {"TractorBeam", TractorBeam},
        {"RepairBeam", RepairBeam},
        {"Pickup", Pickup},
        {"Warning", Warning},
        {"SaveDone", SaveDone},
        {"PortalOpen", PortalOpen},
        {"Alarm", Alarm},
    };
    return recipes;
}

}  // namespace synth
