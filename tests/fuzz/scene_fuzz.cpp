// Feeds arbitrary bytes to the scene loader as a scene file, along the game's own path: read from
// the asset folder, includes expanded, templates resolved, the scene brought to life and run for a
// frame; then the same bytes as a template. A bad file must be refused with a message, never crash. Beside it stand the files it may
// include or instance: parts, a chain of includes deeper than allowed, a file nested almost as deep
// as allowed, and a template with a body.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/content/AssetPaths.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

namespace fs = std::filesystem;

constexpr int kChainLength = 12;
constexpr int kDeepObjects = 60;

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

std::string ChainLink(int n) {
    std::string next = n < kChainLength ? R"(, "children": [{"include": "parts/Chain)" + std::to_string(n + 1) + R"(.json"}])" : "";
    return R"({"objects": [{"name": "Link)" + std::to_string(n) + "\"" + next + "}]}";
}

std::string DeepObjects() {
    std::string open, close;
    for (int i = 0; i < kDeepObjects; ++i) {
        open += R"({"name": "Level", "children": [)";
        close += "]}";
    }
    return R"({"objects": [)" + open + R"({"name": "Bottom"})" + close + "]}";
}

fs::path MakeRoot() {
    std::string pattern = (fs::temp_directory_path() / "fleet-scene-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) abort();
    const fs::path root = pattern;
    Write(root / "parts/Child.json", R"({"objects": [{"name": "Inner", "components": [{"type": "BoxCollider2D"}]}]})");
    Write(root / "parts/Roots.json", R"({"objects": [{"name": "Second", "position": [1, 2]}, {"name": "Third"}]})");
    for (int n = 1; n <= kChainLength; ++n) Write(root / ("parts/Chain" + std::to_string(n) + ".json"), ChainLink(n));
    Write(root / "parts/Deep.json", DeepObjects());
    Write(root / "resources/Fuzz/Body.json",
          R"({"name": "Body", "components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "fields": {"radius": 2}}]})");
    return root;
}

const fs::path& Root() {
    static const fs::path root = MakeRoot();
    return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = (engine::Log::SetStderrEnabled(false), true);
    (void)quiet;
    engine::AssetPaths::SetRoots({Root()});
    const std::string text(reinterpret_cast<const char*>(data), size);
    Write(Root() / "scenes/Fuzz.json", text);
    Write(Root() / "resources/Fuzz/Input.json", text);
    if (engine::SceneManager::LoadSceneNow("Fuzz")) engine::World::Get().Frame(1.0 / 60.0);
    std::vector<std::string> errors;
    engine::Resources::Load("Fuzz/Input", &errors);
    engine::World::Reset();
    return 0;
}
