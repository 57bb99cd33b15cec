/*
 * Takes scene requests, rewrites them where the story demands it, and runs the load as a routine
 * over several frames. Both request methods meet in LoadLevelUsingString, which checks names
 * first, then edits the live save record, then starts Load. Load clears state tied to the old
 * sector before asking for the new scene, because that step still reads the old scene's name and
 * ships.
 */
#include "game/state/LevelLoader.h"

#include <algorithm>
#include <chrono>

#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/combat/ShipController.h"
#include "game/galaxy/SectorScenes.h"
#include "game/sector/ShipSpawner.h"
#include "game/state/GameResources.h"
#include "game/state/Helper.h"
#include "game/state/PageManager.h"
#include "game/state/Reputation.h"
#include "game/state/Saves.h"
#include "game/state/ShellNames.h"

namespace fleet {

static engine::ResetHook resetLevelLoaderStatics([] { LevelLoader::instance.reset(); });

void LevelLoader::Awake() {
    instance = this;
    StartRoutine(Arrival());
}

engine::Routine LevelLoader::Arrival() {
    // Measured once, so the bar moves evenly however later frames vary. At 0.02 s a frame the step
    // is about 0.004, and some 25 frames in half a second add about 0.1.
    const float step = engine::Time::unscaledDeltaTime() * kArrivalStepFactor;
    float elapsed = 0.0f;
    while (elapsed < kArrivalSeconds) {
        elapsed += engine::Time::unscaledDeltaTime();
        if (slider) slider->SetValue(slider->value() + step);
        co_await engine::NextFrame{};
    }
    if (levelLoaderPage) levelLoaderPage->SetActive(false);
}

// ---- requests -----------------------------------------------------------------------------------

void LevelLoader::LoadLevelUsingString(const std::string& sceneName) {
    // The flag is set only after both names pass, so a refused request does not block the next
    // one.
    if (isChangingScene) return;
    // The order matters: IsStorySector logs an error for a bad sector, so it is asked only while a
    // detour applies.
    const bool detour = IsDetouredFrom(sceneName) && IsStorySector();
    const std::string target = detour ? Saves::GetString(kVorraxSectorKey) : sceneName;
    // A name may come from a save file: refuse it before anything changes.
    if (!IsKnownScene(sceneName) || !IsKnownScene(target)) return;
    ShowLoadingPage();
    RecordSectorLeft();
    if (!gameObject().activeSelf()) gameObject().SetActive(true);
    // Runs before ApplyDetour, which writes the same key and must have the last word.
    ReplaceTutorialAsContinueSector();
    if (detour) ApplyDetour(sceneName);
    isChangingScene = true;
    StartRoutine(Load(target));
}

// Only the presence of the two keys counts, not their values.
bool LevelLoader::IsDetourOn() {
    const auto& strings = Saves::allSaves.strings;
    return strings.contains(kVorraxSectorKey) && !strings.contains(kPirateAttackSectorKey);
}

// The menu stays reachable during the detour, and neither it nor the tutorial becomes the sector
// to go on in.
bool LevelLoader::IsDetouredFrom(const std::string& sceneName) { return IsDetourOn() && !IsMenuOrTutorial(sceneName); }

// The hostile force's sector comes from the save; a save naming anything but a sector is not
// followed there.
bool LevelLoader::IsStorySector() {
    const std::string sector = Saves::GetString(kVorraxSectorKey);
    if (IsSaveTarget(sector) && !IsMenuOrTutorial(sector)) return true;
    engine::Log::Error("LevelLoader: the story's sector \"" + sector + "\" is no sector; the game does not go there");
    return false;
}

bool LevelLoader::IsKnownScene(const std::string& sceneName) {
    if (engine::SceneRegistry::Exists(sceneName)) return true;
    engine::Log::Error("LevelLoader: no scene named \"" + sceneName + "\"");
    return false;
}

// A missing page manager costs only the page; the load itself goes on.
void LevelLoader::ShowLoadingPage() {
    if (!pageManager) {
        engine::Log::Error("LevelLoader: pageManager is null");
        return;
    }
    pageManager->GoToSelectedPage(levelLoaderPage.get());
}

void LevelLoader::RecordSectorLeft() {
    const std::string& scene = FirstMonoScript::activeSceneName;
    auto& visited = Saves::allSaves.sectorsVisited;
    if (IsMenuOrTutorial(scene) || std::find(visited.begin(), visited.end(), scene) != visited.end()) return;
    visited.push_back(scene);
}

// Looks the key up without creating it, because PageManager::Start takes a missing key as the sign
// of a new game.
void LevelLoader::ReplaceTutorialAsContinueSector() {
    auto it = Saves::allSaves.strings.find(kContinueSectorKey);
    if (it != Saves::allSaves.strings.end() && it->second == kTutorialScene) it->second = kNewGameSector;
}

// Straight into the store: no slider moves and the objectives are not checked again.
void LevelLoader::ApplyDetour(const std::string& requestedScene) {
    // Any losing faction other than faction1 lowers the reputation stored under faction2's key.
    const std::string& key =
        Saves::GetString(kLosingFactionKey) == Helper::faction1 ? Reputation::faction1Key : Reputation::faction2Key;
    Saves::allSaves.ints[key] = Reputation::kLowest;
    Saves::allSaves.strings[kContinueSectorKey] = requestedScene;
}

// Takes the name by value, since the routine outlives the caller's string.
engine::Routine LevelLoader::Load(std::string sceneName) {
    ShipController::layerAvailable = 0;
    ClearSectorLeft();
    auto operation = engine::SceneManager::LoadSceneAsync(sceneName);
    // A pause or a faster speed may be in force, so the time scale and the physics step go back to
    // normal for the next scene.
    engine::Time::SetTimeScale(1.0f);
    if (pageManager) engine::Time::SetFixedDeltaTime(pageManager->fixedDeltaTime);
    while (operation && !operation->isDone) {
        if (slider) slider->SetValue(operation->progress);
        co_await engine::NextFrame{};
    }
}

// Unless the game is over, the keys of lost ships go, so a load from the last save cannot bring
// them back.
void LevelLoader::ClearSectorLeft() const {
    if (IsMenuOrTutorial(FirstMonoScript::activeSceneName)) return;
    if (!isGameOver)
        for (int slot = 1; slot <= kFleetSlots; ++slot)
            if (!RosterShip(slot)) Saves::allSaves.strings.erase(FleetSlotKey(slot));
    ShipSpawner::playerStrenght = 0.0f;
}

void LevelLoader::LoadGameFromLastSave() {
    if (IsDetourOn() && IsStorySector()) {
        LoadLevelUsingString(Saves::GetString(kVorraxSectorKey));
    } else {
        // Adds the starting sector only when the key is absent; an existing entry is kept and then
        // checked.
        auto [it, added] = Saves::allSaves.strings.try_emplace(kContinueSectorKey, kNewGameSector);
        if (!IsSaveTarget(it->second)) {
            engine::Log::Error("LevelLoader: the save goes on in \"" + it->second + "\", which is no sector");
            return;
        }
        LoadLevelUsingString(it->second);
    }
    GameResources::isFirstScene = true;
}

// ---- quit page ----------------------------------------------------------------------------------

void LevelLoader::OnClickQuit() {
    if (!lastSavedTime) {
        engine::Log::Error("LevelLoader: lastSavedTime is null");
        return;
    }
    // The tutorial is never auto saved, so there is no save age to show.
    if (FirstMonoScript::activeSceneName == kTutorialScene) {
        lastSavedTime->SetActive(false);
        return;
    }
    lastSavedTime->SetActive(true);
    // The cast drops fractions: 59.9 seconds count as 59.
    auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(engine::Time::WallClockNow() - PageManager::lastSaveTime);
    timeSinceLastSave = MinutesAndSeconds(static_cast<int>(seconds.count()));
    if (auto* text = lastSavedTime->GetComponent<engine::Text>()) text->text = timeSinceLastSave;
}

// Padding only widens single digits: 65 gives "01:05", and minutes above 99 keep all their digits.
std::string LevelLoader::MinutesAndSeconds(int seconds) {
    auto twoDigits = [](int value) { return (value <= 9 ? "0" : "") + std::to_string(value); };
    if (seconds < 60) return "00:" + twoDigits(seconds);
    return twoDigits(seconds / 60) + ":" + twoDigits(seconds % 60);
}

}  // namespace fleet
