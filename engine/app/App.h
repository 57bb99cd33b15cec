#pragma once
// The application: reads the command line, sets up folders and the random source, opens the
// window (or runs headless), loads the first scene and runs frames until asked to quit.
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct AppConfig {
    std::string title = "Fleet";
    std::string firstScene;
    // Registers the game's scenes and content checks before anything loads.
    std::function<void()> registerContent;
    // Extra command-line flags the game understands (passed to it unparsed), e.g. "--cloud-fail=open":
    // true for a flag of the game's, with `problem` set when its value cannot be used.
    std::function<bool(const std::string& flag, std::string& problem)> acceptsFlag;
    std::function<void(const std::vector<std::string>& args)> configureFromArgs;
    // The game's flags, as lines of the usage text.
    std::string usage;
    // Called after every frame; a long run watches itself from here (the soak run samples its heap).
    std::function<void()> afterFrame;
};

// Runs the application; 1 when a flag, the script or the first scene cannot be used (a line on
// stderr names it), when the content check finds a problem or when a script step fails.
int RunApp(int argc, char** argv, const AppConfig& config);

// The usage text printed by --help.
std::string AppUsage(const AppConfig& config = {});

}  // namespace engine
