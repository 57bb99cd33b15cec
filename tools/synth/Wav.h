#pragma once
#include <filesystem>
#include <string>

#include "Dsp.h"

namespace synth {

// 16-bit PCM samples ready to be written; channels are interleaved.
struct Pcm {
    int channels = 1;
    std::vector<int16_t> samples;
};

Pcm Quantize(const Mono& mono);
Pcm Quantize(const Stereo& stereo);
bool WriteWav(const std::filesystem::path& path, const Pcm& pcm, std::string& error);

}  // namespace synth
