/*
 * Chooses the data and settings folders once, creates them and hands them out from shared state.
 * Configure may be called first with an explicit folder; otherwise the first getter configures
 * from the environment. Failure to create a folder is logged, and the path is still returned.
 */
#include "engine/platform/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kDataDirVariable = "FLEET_DATA_DIR";
constexpr const char* kAppFolder = "fleet";
constexpr const char* kSettingsSubfolder = "settings";

struct PathState {
    bool configured = false;
    fs::path data;
    fs::path settings;
};

PathState& PathsState() {
    static PathState state;
    return state;
}

// An empty variable counts as unset.
std::optional<fs::path> Environment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return fs::path(value);
}

// The XDG base-directory rules ignore relative values.
std::optional<fs::path> XdgFolder(const char* name) {
    auto value = Environment(name);
    if (value && value->is_absolute()) return value;
    return std::nullopt;
}

// HOME wins over the user database, so a changed HOME moves the default folders.
fs::path HomeFolder() {
    if (auto home = Environment("HOME")) return *home;
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr)
        return fs::path(entry->pw_dir);
    Log::Error("Paths: no home folder; using the current folder");
    return fs::path(".");
}

// Fixes a relative folder to the current one, so a later change of working folder does not move
// the data. If that fails, the path stays as given.
fs::path Absolute(const fs::path& p) {
    std::error_code ec;
    fs::path result = fs::absolute(p, ec);
    return ec ? p : result;
}

// A write killed half-way leaves its temporary file behind; nothing else would ever remove it.
void EnsureFolder(const fs::path& folder) {
    std::string error;
    if (!Files::CreateDirectories(folder, &error)) {
        Log::Error("Paths: cannot create " + folder.string() + ": " + error);
        return;
    }
    for (const fs::path& stale : Files::RemoveStaleTemporaries(folder))
        Log::Trace("Paths: removed " + stale.string() + ", left by a write that was cut short");
}

void EnsureConfigured() {
    if (!PathsState().configured) Paths::Configure(std::nullopt);
}

}  // namespace

// An explicit folder beats the variable, and both beat the XDG defaults; an empty one counts as
// not given. A chosen /srv/x gives /srv/x and /srv/x/settings; a home of /home/u without XDG
// values gives /home/u/.local/share/fleet and /home/u/.config/fleet.
void Paths::Configure(const std::optional<fs::path>& dataDir) {
    auto& state = PathsState();
    std::optional<fs::path> chosen = dataDir && !dataDir->empty() ? dataDir : Environment(kDataDirVariable);
    if (chosen) {
        state.data = Absolute(*chosen);
        state.settings = state.data / kSettingsSubfolder;
    } else {
        fs::path home = HomeFolder();
        state.data = XdgFolder("XDG_DATA_HOME").value_or(home / ".local" / "share") / kAppFolder;
        state.settings = XdgFolder("XDG_CONFIG_HOME").value_or(home / ".config") / kAppFolder;
    }
    state.configured = true;
    EnsureFolder(state.data);
    EnsureFolder(state.settings);
}

// The reference points into the shared state, so a later Configure changes what its holder sees.
const fs::path& Paths::PersistentDataPath() {
    EnsureConfigured();
    return PathsState().data;
}

const fs::path& Paths::SettingsFolder() {
    EnsureConfigured();
    return PathsState().settings;
}

}  // namespace engine
