#pragma once
// The per-scene anchor: wakes before every other component of its scene, names the active scene,
// finds the galaxy-map node of the current sector and carries references the scene's components
// share.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "game/galaxy/MapNodes.h"

namespace fleet {

inline constexpr std::string_view kMainMenuScene = "Main Menu";
inline constexpr std::string_view kTutorialScene = "Tutorial";

class FirstMonoScript : public engine::Component {
    ENGINE_COMPONENT(FirstMonoScript, engine::Component)
    // Components read activeSceneName and instance when they wake, so the anchor wakes first.
    ENGINE_EXECUTION_ORDER(-10000);

public:
    using Templates = std::vector<engine::Handle<engine::GameObject>>;

    static inline engine::Handle<FirstMonoScript> instance;
    // "Main Menu", "Tutorial" or a sector scene, which is also the name of its map node.
    static inline std::string activeSceneName;

    ENGINE_FIELD(engine::Handle<MapNodes>, currentMapNode);
    // Its children are the sector nodes of the galaxy map.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, mapNodesParent);
    // The outlines of ships hostile, neutral or allied to the player.
    ENGINE_FIELD(engine::Asset<engine::Material>, enemyOutline);
    ENGINE_FIELD(engine::Asset<engine::Material>, neutralOutline);
    ENGINE_FIELD(engine::Asset<engine::Material>, allyOutline);
    // The stat canvas each ship makes for itself.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, shipStatCanvas);
    ENGINE_FIELD(Templates, playerFighters);
    ENGINE_FIELD(Templates, f1Fighters);
    ENGINE_FIELD(Templates, f2Fighters);
    ENGINE_FIELD(Templates, pirateFighters);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, f1FighterModules1);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, f1FighterModules2);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, f1FighterModules3);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, f2FighterModules1);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, f2FighterModules2);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, f2FighterModules3);

    // Finds the node named like the active scene and puts the map's markers on it.
    void GetCurrentNode();
    // Mounts again every module of the fleet ship of "Ship1Slot", "Ship2Slot" or "Ship3Slot".
    void ChangeTurretsInShips(const std::string& shipSlotName);

    void Awake() override;

private:
    static bool IsSectorScene(const std::string& sceneName);
    void PutMarkersOn(MapNodes& node);
};

}  // namespace fleet
