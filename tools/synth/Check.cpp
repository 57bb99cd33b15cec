/*
 * Measures each channel against fixed level and edge limits and collects one line of text per
 * breach. An empty channel is reported and skipped, since front and back need a sample.
 */
#include "Check.h"

#include <cmath>

namespace synth {
namespace {

constexpr float kFullScale = 1.0f;
constexpr float kMinPeak = 0.05f;
constexpr double kMinRms = 0.003;
constexpr float kEdgeLimit = 0.01f;

double Rms(const Mono& samples) {
    double sum = 0.0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    return samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

}  // namespace

std::vector<std::string> CheckSound(const std::vector<const Mono*>& channels) {
    std::vector<std::string> problems;
    for (size_t c = 0; c < channels.size(); ++c) {
        const Mono& samples = *channels[c];
        std::string where = "channel " + std::to_string(c) + ": ";
        if (samples.empty()) {
            problems.push_back(where + "empty");
            continue;
        }
        float peak = Peak(samples);
        if (peak > kFullScale) problems.push_back(where + "clips (peak " + std::to_string(peak) + ")");
        // RMS catches a lone click that the peak alone would pass: a single 0.5 sample in a second
        // of silence has an RMS of about 0.0024.
        if (peak < kMinPeak || Rms(samples) < kMinRms) problems.push_back(where + "silent");
        if (std::abs(samples.front()) > kEdgeLimit) problems.push_back(where + "does not start near zero");
        if (std::abs(samples.back()) > kEdgeLimit) problems.push_back(where + "does not end near zero");
    }
    return problems;
}

}  // namespace synth
