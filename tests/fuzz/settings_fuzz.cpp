// Feeds arbitrary bytes to the stored settings as their file, read as the game reads it at start:
// a file that cannot be settings is set aside and the game starts from the defaults; an entry of
// the wrong kind is dropped and the others kept. The options read through the game's own readers
// are always within the range asked for. Whatever was kept, the file written on the next change
// reads back without a complaint and holds the same settings.
#include <stdlib.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Settings.h"
#include "game/interface/StoredOptions.h"

namespace {

namespace fs = std::filesystem;
using engine::Settings;

// A key of the fuzzer's own, changed to make the store write its file.
const std::string kMarker = "fuzz marker";
constexpr int kLowest = -3;
constexpr int kHighest = 1000;

// Every change is written with a sync; in memory a sync costs nothing, so the fuzzer runs far more
// inputs in its time.
fs::path TemporaryRoot() {
    std::error_code ec;
    const fs::path memory = "/dev/shm";
    return fs::is_directory(memory, ec) && access(memory.c_str(), W_OK) == 0 ? memory : fs::temp_directory_path();
}

const fs::path& SettingsFile() {
    static const fs::path file = [] {
        std::string pattern = (TemporaryRoot() / "fleet-settings-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) abort();
        engine::Paths::Configure(fs::path(pattern));
        return engine::Paths::SettingsFolder() / "settings.json";
    }();
    return file;
}

std::string ReadText(const fs::path& file) {
    std::ostringstream text;
    text << std::ifstream(file, std::ios::binary).rdbuf();
    return text.str();
}

// The keys the bytes name in their sections, so the readers are asked for them.
std::set<std::string> NamedKeys(const std::string& text) {
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    std::set<std::string> keys;
    if (!document.is_object()) return keys;
    for (auto& [name, section] : document.items())
        if (section.is_object())
            for (auto& [key, item] : section.items()) keys.insert(key);
    return keys;
}

void CheckReaders(const std::string& text) {
    for (const std::string& key : NamedKeys(text)) {
        if (auto value = fleet::StoredInt("Fuzz", key, kLowest, kHighest); value && (*value < kLowest || *value > kHighest))
            abort();
        if (auto value = fleet::StoredFloat("Fuzz", key, kLowest, kHighest); value && !(*value >= kLowest && *value <= kHighest))
            abort();
    }
}

// The file as the store wrote it, after a change.
std::string WrittenWithMarker(int value) {
    Settings::SetInt(kMarker, value);
    return ReadText(SettingsFile());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = (engine::Log::SetStderrEnabled(false), true);
    (void)quiet;
    const fs::path& file = SettingsFile();
    for (const auto& entry : fs::directory_iterator(file.parent_path())) fs::remove_all(entry.path());
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    Settings::Reload();
    CheckReaders(text);

    const std::string written = WrittenWithMarker(1);
    int complaints = 0;
    const int sink = engine::Log::AddSink([&](const engine::LogLine& line) {
        if (line.level == engine::LogLevel::Error) ++complaints;
    });
    Settings::Reload();
    WrittenWithMarker(2);
    const std::string rewritten = WrittenWithMarker(1);
    engine::Log::RemoveSink(sink);
    if (complaints > 0) abort();
    if (nlohmann::json::parse(written) != nlohmann::json::parse(rewritten)) abort();
    return 0;
}
