#include "engine/app/App.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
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

std::function<std::unique_ptr<Backend>()>& WindowFactory() {
    static std::function<std::unique_ptr<Backend>()> factory;
    return factory;
}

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

bool ParseInt(const char* text, long& out) {
    char* end = nullptr;
    out = std::strtol(text, &end, 10);
    return end && *end == '\0' && end != text;
}

std::optional<Options> Parse(int argc, char** argv, const AppConfig& config) {
    Options o;
    auto value = [&](int& i, const char* flag) -> const char* {
        if (i + 1 >= argc) {
            std::fprintf(stderr, "%s needs a value\n", flag);
            return nullptr;
        }
        return argv[++i];
    };
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        long n = 0;
        if (a == "--headless") o.headless = true;
        else if (a == "--check-content") o.checkContent = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--script" || a == "--data-dir" || a == "--scene" || a == "--seed" || a == "--frames" ||
                 a == "--width" || a == "--height") {
            const char* v = value(i, a.c_str());
            if (!v) return std::nullopt;
            if (a == "--script") o.script = v;
            else if (a == "--data-dir") o.dataDir = v;
            else if (a == "--scene") o.scene = v;
            else {
                if (!ParseInt(v, n) || n < 0) {
                    std::fprintf(stderr, "%s needs a whole number, not \"%s\"\n", a.c_str(), v);
                    return std::nullopt;
                }
                if (a == "--seed") o.seed = static_cast<std::uint64_t>(n);
                else if (a == "--frames") o.frames = n;
                else if (a == "--width") o.width = static_cast<int>(std::max(n, 64L));
                else o.height = static_cast<int>(std::max(n, 64L));
            }
        } else if (config.acceptsFlag && config.acceptsFlag(a)) {
            o.gameArgs.push_back(a);
        } else {
            std::fprintf(stderr, "unknown option \"%s\"\n\n%s", a.c_str(), AppUsage().c_str());
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace

std::string AppUsage() {
    return "usage: fleet [options]\n"
           "  --headless            run without a window or sound, with fixed frame steps\n"
           "  --script FILE         steer the run with a driver script (see README)\n"
           "  --data-dir DIR        keep saves and settings in DIR (default: per-user folders)\n"
           "  --seed N              fix the random source\n"
           "  --scene NAME          start in this scene instead of the splash\n"
           "  --frames N            stop after N frames\n"
           "  --width W --height H  the headless screen size (default 1920x1080)\n"
           "  --check-content       load every scene, template and data asset, report problems\n"
           "  --help                this text\n";
}

void SetWindowBackendFactory(std::function<std::unique_ptr<Backend>()> factory) {
    WindowFactory() = std::move(factory);
}

std::unique_ptr<Backend> MakeWindowBackendIfAvailable() {
    return WindowFactory() ? WindowFactory()() : nullptr;
}

int RunApp(int argc, char** argv, const AppConfig& config) {
    Files::IgnoreFileSizeSignal();
    auto options = Parse(argc, argv, config);
    if (!options) return 2;
    if (options->help) {
        std::fputs(AppUsage().c_str(), stdout);
        return 0;
    }
    if (config.configureFromArgs) config.configureFromArgs(options->gameArgs);
    Paths::Configure(options->dataDir ? std::optional<std::filesystem::path>(*options->dataDir) : std::nullopt);
    Settings::Reload();
    Random::InitState(options->seed ? *options->seed
                                    : static_cast<std::uint64_t>(
                                          std::chrono::steady_clock::now().time_since_epoch().count()));
    if (config.registerContent) config.registerContent();

    if (options->checkContent) {
        auto errors = ContentCheck::Run();
        for (auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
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
    AudioMixer& mixer = AudioMixer::Instance();
    mixer.SetClock([] { return Time::unscaledTimeAsDouble(); });
    mixer.Open(backend->IsHeadless() ? AudioOutput::Silent : AudioOutput::Device);

    std::unique_ptr<Driver> driver;
    if (options->script) {
        driver = std::make_unique<Driver>();
        if (!driver->Load(*options->script)) return 2;
    }
    std::string first = options->scene ? *options->scene : config.firstScene;
    if (!first.empty() && !SceneManager::LoadSceneNow(first)) {
        std::fprintf(stderr, "cannot load the scene \"%s\"\n", first.c_str());
        return 1;
    }
    long frames = 0;
    World& world = World::Get();
    while (!world.quitRequested()) {
        Input::BeginFrame();
        backend->PumpEvents();
        if (driver) {
            driver->BeforeFrame();
            if (driver->finished() && world.quitRequested()) break;
        }
        world.Frame(backend->FrameDelta());
        backend->Present();
        if (options->frames && ++frames >= *options->frames) world.Quit();
    }
    World::Get().NotifyApplicationQuit();
    World::Reset();
    mixer.Close();
    return driver && driver->failed() ? 1 : 0;
}

}  // namespace engine
