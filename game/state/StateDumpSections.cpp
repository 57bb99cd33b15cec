/*
 * Registers two sections with the engine's state dump and builds their JSON. One takes the save
 * record through the save code's own writer, the other gathers static fields from several game
 * classes and adds the travel state of the scene's TargetMover. Both builders are handed over as
 * functions rather than results, so the values are those at the moment the engine calls them.
 */
#include "game/state/StateDumpSections.h"

#include <exception>

#include "engine/content/StateDump.h"
#include "engine/core/GameObject.h"
#include "game/galaxy/AllMissionInfos.h"
#include "game/galaxy/MapNodes.h"
#include "game/galaxy/TargetMover.h"
#include "game/sector/NavMenu.h"
#include "game/sector/ShipSpawner.h"
#include "game/state/FirstMonoScript.h"
#include "game/state/GameResources.h"
#include "game/state/PageManager.h"
#include "game/state/Saves.h"

namespace fleet {

namespace {

engine::Json LiveSaveRecord() {
    try {
        // Goes through text and back, so the section shows what the save writer produces rather
        // than a second, separately kept conversion.
        return engine::Json::parse(WriteSaveJson(ToSaveJson(Saves::allSaves)));
    } catch (const std::exception& e) {
        // A failed conversion becomes an "error" entry in place of the record, so the exception
        // does not leave this builder.
        return {{"error", e.what()}};
    }
}

engine::Json Vector(engine::Vector3 v) { return engine::Json::array({v.x, v.y, v.z}); }

// The scene's map panel is not static, but its departure state and travel target are what a check
// of travel reads.
engine::Json Travel() {
    engine::Json travel = {{"targetDirExit", Vector(TargetMover::targetDirExit)}};
    TargetMover* mover = engine::FindObjectOfType<TargetMover>(true);
    // Without a mover only the static targetDirExit is reported. A reader can thus tell a missing
    // travelTarget (no mover in the scene) from a null one (a mover without a target).
    if (!mover) return travel;
    MapNodes* target = mover->TravelTarget();
    // Both branches are wrapped in engine::Json because a conditional expression needs one common
    // type, which a name and nullptr do not have.
    travel["travelTarget"] = target ? engine::Json(target->gameObject().name()) : engine::Json(nullptr);
    travel["isPreparingHyperJump"] = mover->isPreparingHyperJump;
    travel["tempShipCount"] = mover->tempShipCount;
    return travel;
}

// The keys repeat the class and field names letter for letter, spelling included. Whoever reads
// the dump looks values up by them, so a renamed key breaks that lookup.
engine::Json GameStatics() {
    return {{"ShipSpawner",
             {{"playerStrenght", ShipSpawner::playerStrenght},
              {"faction1Strenght", ShipSpawner::faction1Strenght},
              {"faction2Strenght", ShipSpawner::faction2Strenght},
              {"pirateStrenght", ShipSpawner::pirateStrenght},
              {"missionInThisScene", ShipSpawner::missionInThisScene},
              {"enemiesFollowingPlayer", ShipSpawner::enemiesFollowingPlayer},
              {"enemyFleetJumpedToSceneName", ShipSpawner::enemyFleetJumpedToSceneName}}},
            {"MapNodes",
             {{"faction1TotalSectors", MapNodes::faction1TotalSectors},
              {"faction2TotalSectors", MapNodes::faction2TotalSectors},
              {"piratesTotalSectors", MapNodes::piratesTotalSectors}}},
            {"AllMissionInfos", {{"totalLastJumps", AllMissionInfos::totalLastJumps}}},
            {"TargetMover", Travel()},
            {"FirstMonoScript", {{"activeSceneName", FirstMonoScript::activeSceneName}}},
            {"PageManager", {{"gameScene", PageManager::gameScene}}},
            {"GameResources", {{"isFirstScene", static_cast<bool>(GameResources::isFirstScene)}}},
            {"NavMenu", {{"waitInSectorButtonClicked", NavMenu::waitInSectorButtonClicked}}}};
}

}  // namespace

void AddStateDumpSections() {
    engine::StateDump::AddSection("save", LiveSaveRecord);
    engine::StateDump::AddSection("statics", GameStatics);
}

}  // namespace fleet
