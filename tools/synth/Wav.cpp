/*
 * Turns float audio into 16-bit samples and stores them as a WAV file. The Quantize overloads fill
 * a Pcm, setting its channel count and interleaving stereo, and WriteWav derives the header fields
 * from that Pcm. The whole file is assembled in memory before it is written out in one go.
 */
#include "Wav.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace synth {
namespace {

// Clamping comes first so the scaled value fits int16_t. The range is symmetric: -1 gives -32767,
// and 0.5 gives 16383.5, which rounds to 16384.
int16_t ToSample(float x) {
    float clamped = std::clamp(x, -1.0f, 1.0f);
    return static_cast<int16_t>(std::lround(clamped * 32767.0f));
}

// WAV fields are little-endian; shifting bytes out gives that order on any host, so 0x12345678
// becomes 78 56 34 12.
void PutU32(std::string& out, uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

void PutU16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

}  // namespace

Pcm Quantize(const Mono& mono) {
    Pcm pcm;
    pcm.samples.reserve(mono.size());
    for (float s : mono) pcm.samples.push_back(ToSample(s));
    return pcm;
}

// The left channel sets the length, so the right one must have at least as many samples.
Pcm Quantize(const Stereo& stereo) {
    Pcm pcm;
    pcm.channels = 2;
    pcm.samples.reserve(stereo.left.size() * 2);
    for (size_t i = 0; i < stereo.left.size(); ++i) {
        pcm.samples.push_back(ToSample(stereo.left[i]));
        pcm.samples.push_back(ToSample(stereo.right[i]));
    }
    return pcm;
}

bool WriteWav(const std::filesystem::path& path, const Pcm& pcm, std::string& error) {
    constexpr uint16_t kBitsPerSample = 16;
    constexpr uint16_t kPcmFormat = 1;
    constexpr uint32_t kFmtChunkSize = 16;
    auto blockAlign = static_cast<uint16_t>(pcm.channels * kBitsPerSample / 8);
    auto dataBytes = static_cast<uint32_t>(pcm.samples.size() * sizeof(int16_t));
    std::string bytes;
    bytes.reserve(44 + dataBytes);
    bytes += "RIFF";
    // Counts what follows this field: the WAVE tag, the fmt header and body, the data header and
    // the samples, or 36 + dataBytes.
    PutU32(bytes, 4 + 8 + kFmtChunkSize + 8 + dataBytes);
    bytes += "WAVEfmt ";
    PutU32(bytes, kFmtChunkSize);
    PutU16(bytes, kPcmFormat);
    PutU16(bytes, static_cast<uint16_t>(pcm.channels));
    PutU32(bytes, kSampleRate);
    PutU32(bytes, kSampleRate * blockAlign);
    PutU16(bytes, blockAlign);
    PutU16(bytes, kBitsPerSample);
    bytes += "data";
    PutU32(bytes, dataBytes);
    for (int16_t s : pcm.samples) PutU16(bytes, static_cast<uint16_t>(s));

    std::error_code ec;
    // A failure here isn't reported by itself; it shows up when the file can't be opened.
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing before the check flushes buffered data, so a late write error is caught too.
    out.close();
    if (!out) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

}  // namespace synth
