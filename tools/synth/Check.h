#pragma once
#include <string>
#include <vector>

#include "Dsp.h"

namespace synth {

// Listen-free checks on a finished sound (one buffer per channel): audible, never beyond full
// scale, and starting and ending at (near) silence so one-shots do not click and loops wrap
// cleanly. Returns the problems found, empty when the sound is fine.
std::vector<std::string> CheckSound(const std::vector<const Mono*>& channels);

}  // namespace synth
