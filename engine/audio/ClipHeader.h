#pragma once
// Reads what a clip's length needs (channels, rate, frame count) from the file's header alone,
// so timing works without decoding any audio.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

struct ClipFormat {
    int channels = 0;
    int frequency = 0;
    int64_t frames = 0;
};

// RIFF/WAVE (PCM, float or extensible) and Ogg Vorbis; nullopt with *error set otherwise.
std::optional<ClipFormat> ReadClipFormat(const std::filesystem::path& path, std::string& error);

}  // namespace engine
