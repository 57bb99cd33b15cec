#pragma once
#include "Dsp.h"

namespace synth {

inline constexpr double kMusicSeconds = 96.0;

// The calm ambient loop: pads, a slow bass line and soft arpeggios in a reverberant room. The
// last bars breathe out so the wrap back to the first bar is seamless.
Stereo RenderMusic();

}  // namespace synth
