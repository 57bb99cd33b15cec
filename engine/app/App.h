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
    // Extra command-line flags the game understands (passed to it unparsed), e.g. "--cloud-fail".
    std::function<bool(const std::string& flag)> acceptsFlag;
    std::function<void(const std::vector<std::string>& args)> configureFromArgs;
};

int RunApp(int argc, char** argv, const AppConfig& config);

// The usage text printed by --help.
std::string AppUsage();

}  // namespace engine
