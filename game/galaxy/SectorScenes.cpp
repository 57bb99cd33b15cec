#include "game/galaxy/SectorScenes.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <set>

#include "engine/content/AssetPaths.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/state/FirstMonoScript.h"
#include "game/state/ShellNames.h"

namespace fleet {
namespace {

constexpr int kNebulaCount = 4;
// The space behind each nebula, a shade of its colours.
constexpr std::array<const char*, kNebulaCount> kSpaceColors = {"#04070f", "#07040e", "#0b0605", "#05050f"};
constexpr float kNebulaReach = 50.0f;  // how far from the centre of play the main nebula may lie
constexpr float kStarTile = 32.0f;     // a starfield picture's size in world units
// The tutorial always looks the same.
constexpr int kTutorialSeed = 6502;

// A seeded draw that gives the same numbers on every platform (the standard distributions may not).
class SeedDraw {
public:
    explicit SeedDraw(int seed) : engine_(static_cast<std::uint32_t>(seed)) {}
    int Index(int count) { return static_cast<int>(engine_() % static_cast<std::uint32_t>(count)); }
    // Rounded to tenths, so the scene reads cleanly in a dump.
    float Range(float low, float high) {
        float t = static_cast<float>(engine_()) / static_cast<float>(std::mt19937::max());
        return std::round((low + (high - low) * t) * 10.0f) / 10.0f;
    }

private:
    std::mt19937 engine_;
};

std::set<std::string>& SectorSceneNames() {
    static std::set<std::string> names;
    return names;
}

engine::ResetHook resetSectorSceneNames([] { SectorSceneNames().clear(); });

std::string NebulaSprite(int index) { return "sprites/scenery/Nebula" + std::to_string(index + 1); }

engine::Json Background(int seed) {
    SeedDraw draw(seed);
    int nebula = draw.Index(kNebulaCount);
    int farNebula = (nebula + 1 + draw.Index(kNebulaCount - 1)) % kNebulaCount;
    engine::Json v;
    v["spaceColor"] = kSpaceColors[static_cast<std::size_t>(nebula)];
    v["nebula"] = NebulaSprite(nebula);
    v["nebulaPosition"] = {draw.Range(-kNebulaReach, kNebulaReach), draw.Range(-kNebulaReach, kNebulaReach) * 0.6f, 0};
    v["nebulaRotation"] = draw.Range(0, 359);
    v["nebulaScale"] = draw.Range(3.0f, 4.5f);
    v["nebulaColor"] = {255, 255, 255, static_cast<int>(draw.Range(150, 230))};
    v["farNebula"] = NebulaSprite(farNebula);
    v["farNebulaPosition"] = {draw.Range(-kNebulaReach, kNebulaReach) * 2, draw.Range(-kNebulaReach, kNebulaReach), 0};
    v["farNebulaRotation"] = draw.Range(0, 359);
    v["farStarsOffset"] = {draw.Range(0, kStarTile), draw.Range(0, kStarTile), 0};
    v["midStarsOffset"] = {draw.Range(0, kStarTile), draw.Range(0, kStarTile), 0};
    v["nearStarsOffset"] = {draw.Range(0, kStarTile), draw.Range(0, kStarTile), 0};
    return v;
}

}  // namespace

engine::Json SectorSceneValues(const SectorRow& row) {
    engine::Json v = Background(row.seed);
    v["scene"] = row.scene;
    v["sectorName"] = row.sectorName;
    v["stationLevel"] = row.stationLevel;
    v["owner"] = row.owner;
    v["seed"] = row.seed;
    // The map page is open when a sector starts; its current node closes it.
    v["mapPageActive"] = true;
    // A new game begins in this sector, with the opening crawl.
    v["openingCrawl"] = row.scene == kNewGameSector;
    // Only the tutorial's dialog has ships to bring on.
    v["tutorialEnemy"] = nullptr;
    v["tutorialFactionShips"] = nullptr;
    return v;
}

engine::Json TutorialSceneValues() {
    engine::Json v = Background(kTutorialSeed);
    v["scene"] = std::string(kTutorialScene);
    v["seed"] = kTutorialSeed;
    v["mapPageActive"] = false;
    v["openingCrawl"] = false;
    v["tutorialEnemy"] = {{"ref", "Tutorial Enemy"}};
    v["tutorialFactionShips"] = {{"ref", "Tutorial Faction Ships"}};
    return v;
}

bool RegisterSectorScenes() {
    auto path = engine::AssetPaths::Find(std::string(GalaxyTable::kAssetPath));
    if (!path) {
        engine::Log::Error("SectorScenes: no galaxy table " + std::string(GalaxyTable::kAssetPath));
        return false;
    }
    auto table = GalaxyTable::Load(*path);
    if (!table) return false;
    std::vector<std::pair<std::string, engine::Json>> rows;
    for (const SectorRow& row : table->Rows()) {
        rows.emplace_back(row.scene, SectorSceneValues(row));
        SectorSceneNames().insert(row.scene);
    }
    engine::SceneRegistry::AddFamily(kSectorTemplate, rows);
    engine::SceneRegistry::AddFamily(kTutorialTemplate, {{std::string(kTutorialScene), TutorialSceneValues()}});
    return true;
}

bool IsSaveTarget(const std::string& scene) {
    return scene == kMainMenuScene || scene == kTutorialScene || SectorSceneNames().contains(scene);
}

void AddSectorSceneForTesting(const std::string& scene) { SectorSceneNames().insert(scene); }

}  // namespace fleet
