// The campaign soak run: the whole game, headless, through the driver, for 30 minutes of game time.
// A saved fleet of three fitted ships continues in "Level 65" and flies from sector to sector on
// the map (open the map, pick a linked neighbour, jump), back to "Level 65" after each neighbour;
// in every sector it reaches it sets speed 8, stays a while and fights the pirates that come to
// it until none is left, then leaves. Every game minute it prints the heap in use and the
// resident size. It fails (exit code 1) on any error line, a driver step that cannot run, a run
// that ends before its time, or when the heap in use after minute 1 grows beyond kGrowthMargin of
// minute 1's; under LeakSanitizer a leak at exit fails it too.
// Usage: bench_soak_campaign [game minutes]
#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/BattleSetup.h"
#include "bench/SoakHeap.h"
#include "engine/app/App.h"
#include "game/galaxy/CheckForMissions.h"
#include "game/galaxy/GalaxyTable.h"
#include "game/state/AllSaves.h"
#include "game/state/GameSetup.h"
#include "game/state/ShellNames.h"

using namespace fleet;
using namespace fleet::bench;

namespace {

namespace fs = std::filesystem;

constexpr int kDefaultGameMinutes = 30;
const std::string kHome = "Level 65";
const std::vector<std::string> kFleet = {"Ship1", "Ship2", "Ship3"};
// Enough for every hop of the run whatever the loot brings.
constexpr float kMoney = 200000.0f;
// Game seconds the fleet stays in a sector before it leaves, and the longest fight it waits out.
constexpr int kSecondsInASector = 60;
constexpr int kLongestFight = 900;
// More legs than 30 minutes can hold; the run ends on the clock, not on the script.
constexpr int kLegs = 400;
// The sectors differ in what they hold, so the heap differs from one sample to the next.
constexpr double kGrowthMargin = 0.25;

const std::string kInGame = "Page Manager/In Game Page/";
const std::string kMap = "Page Manager/Map Page/";
const std::string kMarker = kMap + "Map View/Map Plane/Fleet Marker";

fs::path MakeFolder() {
    std::string pattern = (fs::temp_directory_path() / "fleet-soak-campaign-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("soak: cannot make a data folder");
        std::exit(2);
    }
    return pattern;
}

// The sectors linked to home at the base link distance, in the table's order.
std::vector<std::string> Neighbours(const GalaxyTable& table) {
    const SectorRow* home = table.Find(kHome);
    std::vector<std::string> found;
    for (const SectorRow& row : table.Rows())
        if (&row != home && std::hypot(row.x - home->x, row.y - home->y) <= CheckForMissions::kBaseLinkDistance)
            found.push_back(row.scene);
    return found;
}

AllSaves FleetSave() {
    AllSaves save;
    save.strings[kContinueSectorKey] = kHome;
    for (std::size_t ship = 0; ship < kFleet.size(); ++ship) {
        const std::string prefix = "SlotShip" + std::to_string(ship + 1) + "Slot";
        save.strings[prefix] = kFleet[ship];
        for (std::size_t slot = 0; slot < kPlayerFits[ship].size(); ++slot)
            save.strings[prefix + std::to_string(slot + 1)] = kPlayerFits[ship][slot];
    }
    save.floats["Money"] = kMoney;
    save.ints[Reputation::faction1Key] = 0;
    save.ints[Reputation::faction2Key] = 0;
    save.ints[Reputation::pirateKey] = 0;
    save.dateTime = DateTime::Now();
    return save;
}

// Into the sector, at speed 8, a stay there and its fight (the fleet's buttons come back once no
// hostile ship is left), then the map's flight to `next`.
std::string Leg(const std::string& next) {
    return "wait-until " + kInGame + "Navigation activeInHierarchy == true 120\n"
           "click " + kInGame + "Controls/Faster\n"
           "click " + kInGame + "Controls/Faster\n"
           "click " + kInGame + "Controls/Faster\n"
           "wait " + std::to_string(kSecondsInASector) + "\n"
           "wait-until " + kInGame + "Navigation/Formation Button.interactable == true " + std::to_string(kLongestFight) + "\n"
           "key M\n"
           "wait-until " + kMap + "Map View activeInHierarchy == true 5\n"
           "click-object " + kMap + "Map View/Map Plane/Map Nodes/" + next + "\n"
           "wait-until " + kMap + "Map Panel TargetMover.jumpCost > 0 5\n"
           "click-object " + kMap + "Map Frame/Panel/Jump\n"
           "wait-until " + kMarker + " AILerp.isClicked == true 120\n"
           "wait-until " + kMarker + " AILerp.isClicked == false 120\n"
           "wait 2\n";
}

int HostileShips() {
    const EnemyAllyList* lists = EnemyAllyList::instance.get();
    return lists ? static_cast<int>(lists->playerAllTargetsSC.size()) : 0;
}

std::string Script(const std::vector<std::string>& neighbours) {
    std::string script = "wait 5.2\nwait-real 0.6\nclick Page Manager/Main Page/Menu Buttons/Continue Button\n";
    for (int leg = 0; leg < kLegs; ++leg)
        script += Leg(leg % 2 == 0 ? neighbours[(leg / 2) % neighbours.size()] : kHome);
    return script;
}

}  // namespace

int main(int argc, char** argv) {
    const int minutes = argc > 1 ? std::atoi(argv[1]) : kDefaultGameMinutes;
    if (minutes < 2) {
        std::fprintf(stderr, "soak: give at least 2 game minutes\n");
        return 2;
    }
    const auto tableFile = engine::AssetPaths::Find(std::string(GalaxyTable::kAssetPath));
    const auto table = tableFile ? GalaxyTable::Load(*tableFile) : std::nullopt;
    if (!table || !table->Find(kHome) || Neighbours(*table).empty()) {
        std::fprintf(stderr, "soak: no galaxy table with %s and its neighbours\n", kHome.c_str());
        return 2;
    }

    const fs::path folder = MakeFolder();
    const fs::path saves = folder / "game" / "SaveFiles";
    fs::create_directories(saves);
    std::ofstream(saves / "Auto Save.json") << WriteSaveJson(ToSaveJson(FleetSave()));
    const fs::path script = folder / "campaign.txt";
    std::ofstream(script) << Script(Neighbours(*table));

    // The lines of the run are many; the soak prints what it finds itself.
    engine::Log::SetStderrEnabled(false);
    int errors = 0, scenes = 0;
    engine::Log::AddSink([&](const engine::LogLine& line) {
        if (line.level != engine::LogLevel::Error) return;
        ++errors;
        std::printf("ERROR %s\n", line.text.c_str());
        std::fflush(stdout);
    });
    std::vector<HeapSample> samples;
    std::string scene;
    engine::AppConfig config = GameAppConfig();
    config.afterFrame = [&] {
        const std::string now = engine::SceneManager::GetActiveScene().name();
        if (now != scene) {
            scene = now;
            ++scenes;
            std::printf("at %6.0f s of game time: %s\n", engine::Time::timeAsDouble(), scene.c_str());
        }
        const int minute = static_cast<int>(samples.size()) + 1;
        if (engine::Time::timeAsDouble() < minute * 60.0) return;
        samples.push_back({minute, HeapInUseMegabytes(), ResidentMegabytes()});
        std::printf("minute %2d: heap %7.1f MB, resident %7.1f MB, in %s, %d ships alive, %d hostile to the fleet\n",
                    minute, samples.back().heap, samples.back().resident, scene.c_str(), LiveShips(), HostileShips());
        std::fflush(stdout);
        if (minute >= minutes) engine::World::Get().Quit();
    };
    std::vector<std::string> args = {"fleet", "--headless", "--data-dir", (folder / "game").string(),
                                     "--script", script.string(), "--seed", "1"};
    std::vector<char*> argv2;
    for (std::string& a : args) argv2.push_back(a.data());
    const int code = engine::RunApp(static_cast<int>(argv2.size()), argv2.data(), config);

    const bool ranItsTime = static_cast<int>(samples.size()) >= minutes;
    const int grown = GrowthFailures(samples, kGrowthMargin);
    std::printf("%d scenes, %d game minutes, %d error lines, %d samples above the margin, driver exit %d\n", scenes,
                static_cast<int>(samples.size()), errors, grown, code);
    if (!ranItsTime) std::printf("FAIL the run ended before its %d game minutes\n", minutes);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return code == 0 && ranItsTime && errors == 0 && grown == 0 ? 0 : 1;
}
