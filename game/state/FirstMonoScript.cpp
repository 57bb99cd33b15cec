/*
 * Records the active scene's name on waking and, in a sector scene, looks up the map node of that
 * name and moves the map's markers there. The name has to be stored before the search, which
 * compares against it. Apart from that, ChangeTurretsInShips fills the mounts of one fleet ship
 * again on request.
 */
#include "game/state/FirstMonoScript.h"

#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "game/combat/TurretSpawner.h"
#include "game/combat/UpgradeSpawner.h"
#include "game/sector/BuyShipButton.h"

namespace fleet {

static engine::ResetHook resetFirstMonoScriptStatics([] {
    FirstMonoScript::instance.reset();
    FirstMonoScript::activeSceneName.clear();
});

bool FirstMonoScript::IsSectorScene(const std::string& sceneName) {
    // Any scene other than these two counts as a sector, so a new scene without a map node has to
    // be excluded here or Awake will search the map for it.
    return sceneName != kMainMenuScene && sceneName != kTutorialScene;
}

void FirstMonoScript::Awake() {
    instance = this;
    activeSceneName = engine::SceneManager::GetActiveScene().name();
    if (!IsSectorScene(activeSceneName)) {
        engine::Log::Trace("Current map node: " + activeSceneName);
        return;
    }
    GetCurrentNode();
    engine::Log::Trace("Current map node: " + (currentMapNode ? currentMapNode->gameObject().name() : "none"));
}

void FirstMonoScript::GetCurrentNode() {
    if (!mapNodesParent) {
        engine::Log::Error("FirstMonoScript: mapNodesParent is null");
        return;
    }
    for (engine::Transform* child : mapNodesParent->transform().children()) {
        // The names must match exactly, and the first match ends the search. If no child matches,
        // currentMapNode keeps the value it had and no error is logged here.
        if (child->gameObject().name() != activeSceneName) continue;
        auto* node = child->GetComponent<MapNodes>();
        if (!node) {
            engine::Log::Error("FirstMonoScript: the map node " + activeSceneName + " has no MapNodes");
            return;
        }
        // Set before the markers are moved, so the node is known even when one of its markers is
        // missing.
        currentMapNode = node;
        PutMarkersOn(*node);
        return;
    }
}

void FirstMonoScript::PutMarkersOn(MapNodes& node) {
    engine::Vector3 position = node.transform().position();
    if (node.AI) node.AI->transform().SetPosition(position);
    else engine::Log::Error("FirstMonoScript: the map node " + node.name() + " has no AI marker");
    if (!node.targetMover) {
        engine::Log::Error("FirstMonoScript: the map node " + node.name() + " has no targetMover");
        return;
    }
    node.targetMover->currentMapNodeTransform = &node.transform();
    if (!node.targetMover->aILerp) {
        engine::Log::Error("FirstMonoScript: the targetMover of " + node.name() + " has no aILerp");
        return;
    }
    // The mover was given the node's transform, but aILerp gets just the position read above.
    node.targetMover->aILerp->secondTransform = position;
}

void FirstMonoScript::ChangeTurretsInShips(const std::string& shipSlotName) {
    engine::Handle<ShipController> ship;
    if (shipSlotName == "Ship1Slot") ship = BuyShipButton::ship1SC;
    else if (shipSlotName == "Ship2Slot") ship = BuyShipButton::ship2SC;
    else if (shipSlotName == "Ship3Slot") ship = BuyShipButton::ship3SC;
    else return;
    if (!ship) {
        engine::Log::Error("FirstMonoScript: no ship in " + shipSlotName);
        return;
    }
    // The search covers the ship's children, so each turret mount found is filled again, then each
    // upgrade mount.
    for (TurretSpawner* slot : ship->GetComponentsInChildren<TurretSpawner>()) slot->SpawnTurret();
    for (UpgradeSpawner* slot : ship->GetComponentsInChildren<UpgradeSpawner>()) slot->SpawnUpgrades();
}

}  // namespace fleet
