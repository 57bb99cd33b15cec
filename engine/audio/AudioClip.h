#pragma once
// A sound by resource name. Only its header is read when it loads; the mixer decodes the audio
// on first play, and only when a sound device is open.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/ClipHeader.h"

namespace engine {

class AudioClip : public std::enable_shared_from_this<AudioClip> {
    struct Key {
        explicit Key() = default;
    };

public:
    // "Sounds/LaserShot" is found as Sounds/LaserShot.wav or .ogg under the asset roots (the
    // assets folder, then the generated ones). Loaded clips are cached by name. Missing: an error
    // line and nullptr.
    static std::shared_ptr<AudioClip> LoadAsset(const std::string& name);
    static bool AssetExists(const std::string& name);
    // A clip from an explicit file, not cached; errors are logged under `name`.
    static std::shared_ptr<AudioClip> LoadFile(const std::string& name, const std::filesystem::path& path);

    AudioClip(Key, std::string name, std::filesystem::path path, const ClipFormat& format);
    // Voices keep their clip alive through shared_from_this, so clips only live in shared_ptrs.
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    const std::filesystem::path& path() const { return path_; }
    float length() const { return length_; }  // seconds
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }

private:
    std::string name_;
    std::filesystem::path path_;
    float length_;
    int channels_;
    int frequency_;
};

}  // namespace engine
