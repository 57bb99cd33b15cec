#pragma once
// Where the game keeps its data (saves, play-time record) and its stored settings.
#include <filesystem>
#include <optional>

namespace engine {

class Paths {
public:
    // dataDir from the command line (--data-dir DIR) wins; else the environment variable
    // FLEET_DATA_DIR; else the per-user defaults ($XDG_DATA_HOME or ~/.local/share)/fleet for data
    // and ($XDG_CONFIG_HOME or ~/.config)/fleet for settings. With a data dir given, settings live
    // in DIR/settings. Creates the folders if missing (logs an error line if that fails).
    static void Configure(const std::optional<std::filesystem::path>& dataDir);
    // Both accessors configure the per-user defaults if Configure was never called.
    static const std::filesystem::path& PersistentDataPath();
    static const std::filesystem::path& SettingsFolder();
};

}  // namespace engine
