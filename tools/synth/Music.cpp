/*
 * Builds the music loop by adding synthesised notes into three stereo buses, then mixing them
 * down. RenderMusic walks the chord table and AddChord turns one entry into pad, bass and pluck
 * notes, which the Add*Note functions sum sample by sample into their bus. The echo is applied to
 * the arpeggio bus before a reverb send and a dry mix are formed from all three. The warm-up is
 * cut off last, and what remains is scaled and faded at its edges.
 */
#include "Music.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace synth {
namespace {

constexpr double kBeat = 0.75;  // 80 beats a minute
constexpr int kBeatsPerChord = 8;
constexpr double kChordSeconds = kBeat * kBeatsPerChord;
constexpr int kChordCount = 16;
// Changing the tempo, beats per chord or chord count must keep this exact: 0.75 * 8 = 6 seconds a
// chord, times 16 chords is 96.
static_assert(kChordSeconds * kChordCount == kMusicSeconds);

// Enough lead-in for the previous cycle's echoes and reverb to reach their steady state, so
// the rendered cycle is exactly what follows itself when looped.
constexpr double kWarmUp = 12.0;
constexpr double kLoopFade = 0.1;
// Must cover whatever AddChord starts, measured from the chord's start: a pad takes 2 + 4 + 2.5 =
// 8.5 seconds, while the second bass note ends at 6.625 and the last pluck at 7.125.
constexpr double kLongestNote = 8.5;  // a pad: attack, hold and release
constexpr float kMusicPeak = 0.8f;

struct Chord {
    int bass;
    std::array<int, 4> pad;  // MIDI notes, low to high
};

constexpr Chord kAm{45, {57, 60, 64, 71}};
constexpr Chord kF{41, {53, 57, 60, 64}};
constexpr Chord kC{48, {55, 60, 64, 71}};
constexpr Chord kG{43, {55, 59, 62, 64}};
constexpr Chord kDm{38, {50, 53, 57, 64}};
constexpr Chord kEm{40, {55, 59, 62, 64}};

constexpr std::array<Chord, kChordCount> kProgression = {
    kAm, kF, kC, kG, kAm, kF, kC, kG, kDm, kAm, kF, kEm, kAm, kF, kC, kG};

enum class Arpeggio { Off, Sparse, Full };

// Silent on the first and last chords, so no pluck starts on either side of the loop point. The
// thinner pattern eases in at chord 1 and again at chord 8, where the second half begins.
Arpeggio ArpeggioFor(int chord) {
    if (chord == 0 || chord == kChordCount - 1) return Arpeggio::Off;
    if (chord == 1 || chord == 8) return Arpeggio::Sparse;
    return Arpeggio::Full;
}

// Kept apart until the mixdown because the echo touches the arpeggio alone and the reverb send
// weighs the three differently.
struct Buses {
    Stereo pads;
    Stereo bass;
    Stereo arpeggio;
};

Stereo MakeStereo(size_t frames) { return {Mono(frames), Mono(frames)}; }

// Detuned saws spread across the field, each side through its own slowly breathing low-pass.
void AddPadNote(Stereo& out, int startFrame, int note, double hold, double release) {
    constexpr double kAttack = 2.0;
    constexpr double kDetuneCents = 7.0;
    constexpr double kLevel = 0.06;
    double hz = NoteHz(note);
    // Seven cents is a ratio of about 1.004, so a 440 Hz note sounds near 438.2 Hz on the left and
    // 441.8 Hz on the right, with the undetuned saw at half strength in both.
    double spread = std::pow(2.0, kDetuneCents / 1200.0);
    Oscillator left(Oscillator::Shape::Saw, 0.1), centre(Oscillator::Shape::Saw, 0.4),
        right(Oscillator::Shape::Saw, 0.7);
    Svf toneLeft(Svf::Mode::LowPass, 0.8), toneRight(Svf::Mode::LowPass, 0.8);
    constexpr int kControlFrames = 64;  // the filter breathes far slower than this
    int frames = Frames(kAttack + hold + release);
    double cutoff = 0.0;
    for (int i = 0; i < frames; ++i) {
        int j = startFrame + i;
        // Notes may begin before the buffer or run past its end. Skipped frames don't advance the
        // oscillators, but t still counts from the note's true start, so the envelope enters at
        // the right point.
        if (j < 0 || j >= static_cast<int>(out.left.size())) continue;
        double t = TimeOf(i);
        double level = kLevel * Envelope(t, kAttack, hold, release);
        // The cutoff swings between 400 and 1400 Hz over 12 seconds, with the note number shifting
        // the phase so that chord tones don't move together. Zero means not yet set: a note cut
        // off by the buffer start may enter between two control frames.
        if (i % kControlFrames == 0 || cutoff == 0.0) cutoff = 900.0 + 500.0 * std::sin(kTwoPi * t / 12.0 + note);
        float c = centre.Next(hz);
        float l = left.Next(hz / spread) + 0.5f * c;
        float r = right.Next(hz * spread) + 0.5f * c;
        out.left[j] += static_cast<float>(level * toneLeft.Process(l, cutoff));
        out.right[j] += static_cast<float>(level * toneRight.Process(r, cutoff));
    }
}

void AddBassNote(Stereo& out, int startFrame, int note, double hold) {
    constexpr double kAttack = 0.4;
    constexpr double kRelease = 1.0;
    constexpr double kLevel = 0.08;
    double hz = NoteHz(note);
    Oscillator body(Oscillator::Shape::Sine), edge(Oscillator::Shape::Triangle), octave(Oscillator::Shape::Sine);
    OnePole tone(400.0);
    int frames = Frames(kAttack + hold + kRelease);
    for (int i = 0; i < frames; ++i) {
        int j = startFrame + i;
        if (j < 0 || j >= static_cast<int>(out.left.size())) continue;
        double t = TimeOf(i);
        double raw = body.Next(hz) + 0.3 * edge.Next(hz) + 0.2 * octave.Next(2.0 * hz);
        auto sample = static_cast<float>(kLevel * Envelope(t, kAttack, hold, kRelease) *
                                         tone.LowPass(static_cast<float>(raw)));
        // The same sample goes to both sides, which keeps the bass in the centre.
        out.left[j] += sample;
        out.right[j] += sample;
    }
}

void AddPluck(Stereo& out, int startFrame, int note, double pan) {
    constexpr double kLength = 1.5;
    constexpr double kLevel = 0.12;
    double hz = NoteHz(note);
    Oscillator body(Oscillator::Shape::Triangle), shine(Oscillator::Shape::Sine);
    int frames = Frames(kLength);
    for (int i = 0; i < frames; ++i) {
        int j = startFrame + i;
        if (j < 0 || j >= static_cast<int>(out.left.size())) continue;
        double t = TimeOf(i);
        // The second envelope brings the decaying pluck down over its last 0.2 seconds, so it
        // doesn't stop abruptly at kLength.
        double level = kLevel * Pluck(t, 0.005, 0.35) * Envelope(t, 0.0001, kLength - 0.2, 0.2);
        double sample = level * (0.7 * body.Next(hz) + 0.3 * shine.Next(2.0 * hz));
        // A pan of -0.3 gives gains of 1.3 left and 0.7 right; the two gains add up to 2 for any
        // pan.
        out.left[j] += static_cast<float>(sample * (1.0 - pan));
        out.right[j] += static_cast<float>(sample * (1.0 + pan));
    }
}

// The last chord releases early and the first one swells in: that gap is the loop point.
void AddChord(Buses& buses, int index, int chordStart) {
    const Chord& chord = kProgression[index];
    bool last = index == kChordCount - 1;
    // Attack plus hold normally fills the 6-second chord, so the 2.5-second release overlaps the
    // next chord's attack. The last chord takes 2 + 1.5 + 2.5 = 6 seconds and ends exactly at the
    // loop point.
    double padHold = last ? 1.5 : kChordSeconds - 2.0;
    double padRelease = 2.5;
    for (int note : chord.pad) AddPadNote(buses.pads, chordStart, note, padHold, padRelease);

    // Attack and hold together last 3.5 beats, so the release overlaps the note that starts on
    // beat 4.
    constexpr double kBassHold = 3.5 * kBeat - 0.4;
    AddBassNote(buses.bass, chordStart, chord.bass, kBassHold);
    if (!last) {
        // Even chords move up seven semitones, a fifth, for their second half; odd ones repeat the
        // root.
        int second = index % 2 == 0 ? chord.bass + 7 : chord.bass;
        AddBassNote(buses.bass, chordStart + Frames(4 * kBeat), second, kBassHold);
    }

    Arpeggio arpeggio = ArpeggioFor(index);
    if (arpeggio == Arpeggio::Off) return;
    constexpr int kPattern[] = {0, 1, 2, 3, 4, 3, 2, 1};
    // The fifth tone tops the run, so the pattern climbs and falls: kAm gives 69, 72, 76, 83, 84,
    // 83, 76, 72. Full plays it twice in a chord, at 16 steps of 0.375 seconds, and Sparse once,
    // at 8 steps of 0.75.
    std::array<int, 5> tones = {chord.pad[0] + 12, chord.pad[1] + 12, chord.pad[2] + 12, chord.pad[3] + 12,
                                chord.pad[1] + 24};
    double step = arpeggio == Arpeggio::Full ? kBeat / 2.0 : kBeat;
    int steps = static_cast<int>(kChordSeconds / step);
    for (int s = 0; s < steps; ++s) {
        int note = tones[kPattern[s % 8]];
        double pan = s % 2 == 0 ? -0.3 : 0.3;
        AddPluck(buses.arpeggio, chordStart + Frames(s * step), note, pan);
    }
}

void AddInto(Stereo& target, const Stereo& source, float gain) {
    MixInto(target.left, source.left, 0, gain);
    MixInto(target.right, source.right, 0, gain);
}

}  // namespace

Stereo RenderMusic() {
    size_t frames = static_cast<size_t>(Frames(kWarmUp + kMusicSeconds));
    Buses buses{MakeStereo(frames), MakeStereo(frames), MakeStereo(frames)};
    // The previous cycle plays into the warm-up; its tail is what the loop wraps into.
    for (int cycle = -1; cycle <= 0; ++cycle) {
        for (int chord = 0; chord < kChordCount; ++chord) {
            double start = kWarmUp + cycle * kMusicSeconds + chord * kChordSeconds;
            // Chord 12 of the previous cycle starts at -12 seconds and is over by -3.5, so it is
            // skipped; chord 13 starts at -6 and still rings until 2.5.
            if (start + kLongestNote < 0.0) continue;
            AddChord(buses, chord, Frames(start));
        }
    }

    // Has to run before the sums below, so that the echoes reach both the reverb send and the dry
    // mix. The delay is 0.5625 seconds, one and a half steps of the full arpeggio.
    PingPongDelay(buses.arpeggio, kBeat * 0.75, 0.4f, 0.35f);

    Stereo send = MakeStereo(frames);
    AddInto(send, buses.pads, 0.6f);
    AddInto(send, buses.arpeggio, 1.0f);
    AddInto(send, buses.bass, 0.2f);

    Stereo mix = MakeStereo(frames);
    AddInto(mix, buses.pads, 1.0f);
    AddInto(mix, buses.bass, 1.0f);
    AddInto(mix, buses.arpeggio, 1.0f);
    Reverb room(0.85, 0.4, 23);
    room.Process(send.left, send.right, mix, 2.2f);

    auto skip = static_cast<long>(Frames(kWarmUp));
    Stereo loop{Mono(mix.left.begin() + skip, mix.left.end()), Mono(mix.right.begin() + skip, mix.right.end())};
    // One peak for both channels gives them the same gain and preserves the stereo balance; a peak
    // of 1.6 would halve both.
    float peak = std::max(Peak(loop.left), Peak(loop.right));
    for (Mono* channel : {&loop.left, &loop.right}) {
        Scale(*channel, kMusicPeak / peak);
        FadeEdges(*channel, kLoopFade, kLoopFade);
    }
    return loop;
}

}  // namespace synth
