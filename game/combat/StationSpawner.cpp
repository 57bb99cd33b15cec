/*
 * Decides just after the scene starts whether the sector gets a station, and makes it. Start
 * launches Spawn, which calls SpawnStation if the node's owner still stands here or a mission
 * runs. SpawnStation takes its template from ChooseTemplate, makes the copy, raises its value and
 * has LinkMissions tie it to the missions. Without a template no station is made, and Spawn hides
 * the button.
 */
#include "game/combat/StationSpawner.h"

#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "game/combat/ShipController.h"
#include "game/combat/Station.h"
#include "game/galaxy/MapNodes.h"
#include "game/sector/BuyShipButton.h"
#include "game/state/FirstMonoScript.h"
#include "game/state/Saves.h"

namespace fleet {
namespace {

const std::string& StationSceneName() { return engine::SceneManager::GetActiveScene().name(); }

const engine::GameObject* AtLevel(const StationSpawner::Templates& templates, int level, const char* side) {
    const int index = level - 1;
    // Level 1 is index 0, so level 0 gives -1 and is refused before the cast to an unsigned index.
    // An empty slot counts as a missing level too.
    if (index < 0 || index >= static_cast<int>(templates.size()) || !templates[static_cast<std::size_t>(index)]) {
        engine::Log::Error(std::string("StationSpawner: no ") + side + " station of level " + std::to_string(level));
        return nullptr;
    }
    return templates[static_cast<std::size_t>(index)].get();
}

// The story's losing faction keeps no station once the arrival cinematic is over.
bool LostTheWar(const std::string& faction) {
    return Saves::allSaves.strings.contains("VXCinematicOver") && Saves::GetString("LosingFaction") == faction;
}

}  // namespace

void StationSpawner::Start() {
    const std::string& scene = StationSceneName();
    if (scene == Saves::GetString("VorraxSector") || scene == kTutorialScene) return;
    StartRoutine(Spawn());
}

bool StationSpawner::MissionRuns() const {
    return (defenceMission && defenceMission->gameObject().activeInHierarchy()) ||
           (intercept && intercept->gameObject().activeInHierarchy());
}

engine::Routine StationSpawner::Spawn() {
    co_await engine::WaitForSeconds(kSpawnDelaySeconds);
    const FirstMonoScript* anchor = FirstMonoScript::instance.get();
    const MapNodes* node = anchor ? anchor->currentMapNode.get() : nullptr;
    const std::string& scene = StationSceneName();
    // Each of these saves is compared with the scene name: a side counts as beaten here only while
    // its save names this very scene.
    const bool ownerStands = node && ((node->isFaction1Area && Saves::GetString("Faction1Done") != scene) ||
                                      (node->isFaction2Area && Saves::GetString("Faction2Done") != scene) ||
                                      (node->isPirateArea && Saves::GetString("PirateDone") != scene));
    // A running mission brings the station even where the owner was beaten.
    if (ownerStands || MissionRuns()) SpawnStation();
    // Tested after SpawnStation, so the button also goes when a station was due but no template
    // was found.
    if (!station && battleStationButton) battleStationButton->SetActive(false);
}

const engine::GameObject* StationSpawner::ChooseTemplate() const {
    const FirstMonoScript* anchor = FirstMonoScript::instance.get();
    const MapNodes* node = anchor ? anchor->currentMapNode.get() : nullptr;
    if (!node) {
        engine::Log::Error("StationSpawner: no map node for the current sector");
        return nullptr;
    }
    // A side that lost the war yields null without an error, unlike a missing level.
    if (node->isFaction1Area)
        return LostTheWar("Faction1") ? nullptr : AtLevel(stationsFaction1, node->stationLevel, "faction 1");
    if (node->isFaction2Area)
        return LostTheWar("Faction2") ? nullptr : AtLevel(stationsFaction2, node->stationLevel, "faction 2");
    if (node->isPirateArea) return AtLevel(stationsPirate, node->stationLevel, "pirate");
    return nullptr;
}

void StationSpawner::SpawnStation() {
    const engine::GameObject* chosen = ChooseTemplate();
    if (!chosen) return;
    engine::GameObject* made = engine::Instantiate(*chosen);
    made->SetActive(true);
    station = made;
    // Added to the total, not assigned, because modules such as ShipUpgrade add their worth to the
    // same field.
    if (auto* record = made->GetComponent<ShipController>(); record && record->shipData)
        record->totalValue += BuyShipButton::GetShipValue(*record->shipData);
    LinkMissions();
}

void StationSpawner::LinkMissions() {
    auto* own = station->GetComponent<Station>();
    if (!own) {
        engine::Log::Error("StationSpawner: station " + station->name() + " has no Station");
        return;
    }
    // Station::OnDisable hides this button, so the station needs its own handle to it.
    own->battleStationButton = battleStationButton;
    // Set even while the mission is inactive; the link back from the station is made only for an
    // active one.
    if (defenceMission) defenceMission->stationToDefend = own;
    if (defenceMission && defenceMission->gameObject().activeInHierarchy()) {
        own->defenceMission = defenceMission;
    } else if (intercept && intercept->gameObject().activeInHierarchy()) {
        // Reached only when no defence mission is active, so defence goes first. The station then
        // counts as one more enemy ship of the interception.
        intercept->station = &station->transform();
        ++intercept->enemyShipsCount;
        if (auto* record = station->GetComponent<ShipController>()) record->interceptMission = intercept;
    }
}

}  // namespace fleet
