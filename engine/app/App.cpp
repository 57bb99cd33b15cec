/*
 * Turns the command line into an Options value, brings the engine up in a fixed order, runs the
 * frame loop and takes everything down again. The order matters: folders come before settings, the
 * random source before the game's registration, and registration before scene names, content or a
 * script are looked at. In each frame window events and then script input are fed before the world
 * advances, and a quit request held by World ends the loop. The window backend comes from a
 * factory that is registered separately and called when the run is not headless.
 */
#include "engine/app/App.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>

#include "engine/app/Backend.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Time.h"
#include "engine/app/Driver.h"
#include "engine/app/ScreenHooks.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Settings.h"

namespace engine {

namespace {

// The static inside the function is created on first use, so a backend may register itself during
// static initialisation, whatever the order of the source files. Setter and maker share the one
// object through the reference.
std::function<std::unique_ptr<Backend>()>& WindowFactory() {
    static std::function<std::unique_ptr<Backend>()> factory;
    return factory;
}

// The optional fields tell "not given" from a given value: --seed 0 is a real seed, while no seed
// means one from the clock.
struct Options {
    bool headless = false;
    bool checkContent = false;
    bool help = false;
    std::optional<std::string> script;
    std::optional<std::string> dataDir;
    std::optional<std::string> scene;
    std::optional<std::uint64_t> seed;
    std::optional<long> frames;
    int width = 1920;
    int height = 1080;
    std::vector<std::string> gameArgs;
};

constexpr int kMinScreenSide = 64;
constexpr int kMaxScreenSide = 16384;

// The whole text as a number from low to high, or nothing: no sign where none belongs, no
// fraction, nothing left over, nothing that overflows.
template <class T>
std::optional<T> WholeNumber(const char* text, T low, T high) {
    T value{};
    const char* end = text + std::strlen(text);
    auto [stop, error] = std::from_chars(text, end, value);
    // from_chars takes no leading space or plus sign. "12x" stops at the x, short of the end, and
    // is refused; 50 for --width parses but lies under the low bound of 64.
    if (error != std::errc() || stop != end || stop == text || value < low || value > high) return std::nullopt;
    return value;
}

// Leaves out untouched on failure and prints the line naming the flag itself, so callers just pass
// the false on.
template <class T>
bool ReadWhole(const std::string& flag, const char* text, T low, T high, T& out) {
    if (auto n = WholeNumber(text, low, high)) {
        out = *n;
        return true;
    }
    std::fprintf(stderr, "%s needs a whole number from %s to %s, not \"%s\"\n", flag.c_str(), std::to_string(low).c_str(),
                 std::to_string(high).c_str(), text);
    return false;
}

bool ReadText(const std::string& flag, const char* text, const char* what, std::optional<std::string>& out) {
    if (*text == '\0') {
        std::fprintf(stderr, "%s needs %s\n", flag.c_str(), what);
        return false;
    }
    out = text;
    return true;
}

// Reads one flag and, where it takes one, its value; false, with a line naming the flag, when the
// flag is unknown or its value unusable.
bool ReadFlag(int argc, char** argv, int& i, const AppConfig& config, Options& o) {
    const std::string a = argv[i];
    // The assignment's value is the result: it sets the option and returns true in one go.
    if (a == "--headless") return o.headless = true;
    if (a == "--check-content") return o.checkContent = true;
    if (a == "--help" || a == "-h") return o.help = true;
    // A new flag with a value needs an entry here and a branch below. With the entry alone it
    // would fall through to the last return and be stored as the height.
    static const std::vector<std::string> kValued = {"--script", "--data-dir", "--scene", "--seed",
                                                     "--frames", "--width",    "--height"};
    if (std::find(kValued.begin(), kValued.end(), a) != kValued.end()) {
        if (i + 1 >= argc) {
            std::fprintf(stderr, "%s needs a value\n", a.c_str());
            return false;
        }
        // Moving i, which Parse passes by reference, makes its loop go on after the value.
        const char* v = argv[++i];
        if (a == "--script") return ReadText(a, v, "a script file", o.script);
        if (a == "--data-dir") return ReadText(a, v, "a folder", o.dataDir);
        if (a == "--scene") return ReadText(a, v, "a scene name", o.scene);
        if (a == "--seed") {
            std::uint64_t seed = 0;
            // The type is spelled out because the literal 0 is an int and the upper bound is not,
            // so T could not be deduced from both.
            if (!ReadWhole<std::uint64_t>(a, v, 0, std::numeric_limits<std::uint64_t>::max(), seed)) return false;
            o.seed = seed;
            return true;
        }
        if (a == "--frames") {
            long frames = 0;
            if (!ReadWhole<long>(a, v, 1, std::numeric_limits<long>::max(), frames)) return false;
            o.frames = frames;
            return true;
        }
        return ReadWhole(a, v, kMinScreenSide, kMaxScreenSide, a == "--width" ? o.width : o.height);
    }
    std::string problem;
    // The game is asked last, so it cannot take over a flag the engine knows. An empty function
    // object would throw when called, hence the first test.
    if (config.acceptsFlag && config.acceptsFlag(a, problem)) {
        if (!problem.empty()) {
            std::fprintf(stderr, "%s: %s\n", a.c_str(), problem.c_str());
            return false;
        }
        o.gameArgs.push_back(a);
        return true;
    }
    std::fprintf(stderr, "unknown option \"%s\"\n\n%s", a.c_str(), AppUsage(config).c_str());
    return false;
}

// Starts at 1 to skip the program name and stops at the first bad flag. When a flag is repeated
// the last value wins, but game flags all pile up in order.
std::optional<Options> Parse(int argc, char** argv, const AppConfig& config) {
    Options o;
    for (int i = 1; i < argc; ++i)
        if (!ReadFlag(argc, argv, i, config, o)) return std::nullopt;
    return o;
}

}  // namespace

std::string AppUsage(const AppConfig& config) {
    return "usage: fleet [options]\n"
           "  --headless            run without a window or sound, with fixed frame steps\n"
           "  --script FILE         steer the run with a driver script (see README)\n"
           "  --data-dir DIR        keep saves and settings in DIR (default: per-user folders)\n"
           "  --seed N              fix the random source\n"
           "  --scene NAME          start in this scene instead of the splash (after what it sets up)\n"
           "  --frames N            stop after N frames\n"
           "  --width W --height H  the headless screen size (default 1920x1080)\n"
           "  --check-content       load every scene, template and data asset, report problems\n"
           "  --help                this text\n" +
           config.usage;
}

void SetWindowBackendFactory(std::function<std::unique_ptr<Backend>()> factory) {
    WindowFactory() = std::move(factory);
}

// Null when nothing is registered or the factory itself gives null; RunApp treats both as no
// window support.
std::unique_ptr<Backend> MakeWindowBackendIfAvailable() {
    return WindowFactory() ? WindowFactory()() : nullptr;
}

int RunApp(int argc, char** argv, const AppConfig& config) {
    Files::IgnoreFileSizeSignal();
    auto options = Parse(argc, argv, config);
    if (!options) return 1;
    // Help is looked at after the whole line has parsed, so "--help --frames 0" reports the bad
    // frame count and returns 1.
    if (options->help) {
        std::fputs(AppUsage(config).c_str(), stdout);
        return 0;
    }
    if (config.configureFromArgs) config.configureFromArgs(options->gameArgs);
    Paths::Configure(options->dataDir ? std::optional<std::filesystem::path>(*options->dataDir) : std::nullopt);
    if (options->dataDir && !std::filesystem::is_directory(Paths::PersistentDataPath())) {
        std::fprintf(stderr, "--data-dir %s: not a folder that can be used\n", options->dataDir->c_str());
        return 1;
    }
    // Needs the folders configured above, as the settings are kept in the data folder.
    Settings::Reload();
    Random::InitState(options->seed ? *options->seed
                                    : static_cast<std::uint64_t>(
                                          std::chrono::steady_clock::now().time_since_epoch().count()));
    if (config.registerContent) config.registerContent();
    // Scene names can be looked up only once registerContent has run.
    if (options->scene && !SceneRegistry::Exists(*options->scene)) {
        std::fprintf(stderr, "--scene: no scene named \"%s\"\n", options->scene->c_str());
        World::Reset();
        return 1;
    }

    if (options->checkContent) {
        auto errors = ContentCheck::Run();
        for (auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
        // The text for no problems has no %zu; printf ignores the surplus argument.
        std::fprintf(stderr, errors.empty() ? "content check: no problems\n" : "content check: %zu problems\n",
                     errors.size());
        World::Reset();
        return errors.empty() ? 0 : 1;
    }

    std::unique_ptr<Backend> backend;
    if (options->headless) {
        Screen::SetSize(options->width, options->height);
        backend = std::make_unique<HeadlessBackend>();
    } else {
        backend = MakeWindowBackendIfAvailable();
        if (!backend) {
            std::fprintf(stderr, "This build has no window support; run with --headless.\n");
            return 1;
        }
    }
    if (!backend->Init()) return 1;
    Time::SetWallClockFollowsRealTime(backend->IsHeadless());
    AudioMixer& mixer = AudioMixer::Instance();
    // Unscaled time keeps the mixer's clock running when a script or the game changes the time
    // scale or sets it to 0.
    mixer.SetClock([] { return Time::unscaledTimeAsDouble(); });
    mixer.Open(backend->IsHeadless() ? AudioOutput::Silent : AudioOutput::Device);

    std::unique_ptr<Driver> driver;
    // Loaded after registration because Driver::Load looks up the names in its scene commands.
    if (options->script) {
        driver = std::make_unique<Driver>();
        if (!driver->Load(*options->script)) {
            World::Reset();
            return 1;
        }
    }
    // The first scene boots the run (the game's kept objects wake and start there); a run started
    // in another scene boots from it first, so that it starts with what a run from there has.
    std::string first = options->scene ? *options->scene : config.firstScene;
    // With a first scene "A" and --scene B, A is loaded and started and then B. Without --scene,
    // or with --scene A, there is a single load.
    const bool boot = first != config.firstScene && SceneRegistry::Exists(config.firstScene);
    for (const std::string& scene : boot ? std::vector{config.firstScene, first} : std::vector{first}) {
        // No first scene and no --scene is allowed: the loop then runs without loading one.
        if (scene.empty()) continue;
        if (!SceneManager::LoadSceneNow(scene)) {
            std::fprintf(stderr, "cannot load the scene \"%s\"\n", scene.c_str());
            World::Reset();
            return 1;
        }
        if (boot && scene == config.firstScene) World::Get().RunPendingStarts();
    }
    long frames = 0;
    World& world = World::Get();
    while (!world.quitRequested()) {
        // Must come before PumpEvents and the driver, which both feed input for the frame about to
        // run.
        Input::BeginFrame();
        backend->PumpEvents();
        if (driver) {
            driver->BeforeFrame();
            // Leaves before another frame is run once the script has ended, by quit, by failure or
            // by running out of lines.
            if (driver->finished() && world.quitRequested()) break;
        }
        world.Frame(backend->FrameDelta());
        backend->Present();
        if (config.afterFrame) config.afterFrame();
        // The count goes up only when --frames was given. With --frames 3 the third pass asks for
        // the quit after its frame was presented and afterFrame was called.
        if (options->frames && ++frames >= *options->frames) world.Quit();
    }
    // The world is told of the quit before Reset clears it, and the mixer stays open until that is
    // done.
    World::Get().NotifyApplicationQuit();
    World::Reset();
    mixer.Close();
    // Once the loop has been entered, a failed script step is what turns the result into 1.
    return driver && driver->failed() ? 1 : 0;
}

}  // namespace engine
