/*
 * Turns a sound name into a clip that holds the file's path and format. LoadAsset looks in a
 * process-wide cache, then searches the asset paths and hands the file to LoadFile, which reads
 * the format and can also be called directly, bypassing the cache.
 */
#include "engine/audio/AudioClip.h"

#include <map>
#include <optional>

#include "engine/content/AssetPaths.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Tried in this order, so the .wav wins when both exist.
const char* const kExtensions[] = {".wav", ".ogg"};

std::optional<std::filesystem::path> FindAsset(const std::string& name) {
    for (const char* extension : kExtensions)
        if (auto path = AssetPaths::Find(name + extension)) return path;
    return std::nullopt;
}

std::map<std::string, std::shared_ptr<AudioClip>>& Cache() {
    static std::map<std::string, std::shared_ptr<AudioClip>> cache;
    return cache;
}

}  // namespace

// The length is divided in double to keep fractions: 66150 frames at 44100 Hz give 1.5 seconds.
AudioClip::AudioClip(Key, std::string name, std::filesystem::path path, const ClipFormat& format)
    : name_(std::move(name)),
      path_(std::move(path)),
      length_(static_cast<float>(static_cast<double>(format.frames) / format.frequency)),
      channels_(format.channels),
      frequency_(format.frequency) {}

std::shared_ptr<AudioClip> AudioClip::LoadAsset(const std::string& name) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    auto path = FindAsset(name);
    if (!path) {
        Log::Error("AudioClip: cannot load " + name);
        return nullptr;
    }
    auto clip = LoadFile(name, *path);
    // Only successes are stored, so a missing sound is searched for and logged again on each call.
    if (clip) cache.emplace(name, clip);
    return clip;
}

bool AudioClip::AssetExists(const std::string& name) { return FindAsset(name).has_value(); }

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& name, const std::filesystem::path& path) {
    std::string error;
    auto format = ReadClipFormat(path, error);
    if (!format) {
        Log::Error("AudioClip: cannot load " + name + " (" + error + ")");
        return nullptr;
    }
    // make_shared needs a public constructor; the private Key keeps outside code from calling it
    // directly.
    return std::make_shared<AudioClip>(Key{}, name, path, *format);
}

}  // namespace engine
