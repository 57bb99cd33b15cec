#pragma once
// The faction lists of a sector scene: the player's relations with the other sides, the event
// that announces a relation change, and every ship of the sector by side.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

namespace fleet {

class ShipController;

class EnemyAllyList : public engine::Component {
    ENGINE_COMPONENT(EnemyAllyList, engine::Component)
    // Ships register here when they wake and enable, so the lists exist first.
    ENGINE_EXECUTION_ORDER(-1000);

public:
    using Ships = std::vector<engine::Handle<ShipController>>;
    using Fighters = std::vector<engine::Handle<engine::Transform>>;

    static inline engine::Handle<EnemyAllyList> instance;

    // Sides whose ships attack the player's ships.
    std::vector<std::string> playerEnemies;
    // Sides whose ships the player's ships attack.
    std::vector<std::string> playerEnemiesTmp;
    std::vector<std::string> playerAllies;
    // Raised with a side name whenever a relation of that side is set.
    engine::Event<const std::string&> enemyAddedOrRemoved;

    Ships allPlayerSC, allPlayerSCExcludingFighters, allPlayerCarriersSC;
    Ships allFaction1SC, allFaction1SCExcludingFighters, allFaction1CarriersSC;
    Ships allFaction2SC, allFaction2SCExcludingFighters, allFaction2CarriersSC;
    Ships allPirateSC, allPirateSCExcludingFighters, allPirateCarriersSC;
    Fighters allPlayerFighters, allFaction1Fighters, allFaction2Fighters, allPirateFighters;
    engine::Handle<ShipController> escortFreighterF1SC, escortFreighterF2SC, escortFreighterPirateSC;
    // Ships of the sides that attack the player.
    Ships playerAllTargetsSC;
    // What each side's ships search: the player's the sides it attacks, the others their enemies.
    Ships playerAllTargetsTmpSC;
    Ships faction1AllTargetsSC, faction1AllTargetsSCExcludingFighters;
    Ships faction2AllTargetsSC, faction2AllTargetsSCExcludingFighters;
    Ships pirateAllTargetsSC, pirateAllTargetsSCExcludingFighters;
    // The hostile force's arrival cinematic plays in this scene.
    bool isCinematicScene = false;
    // Pursuers from the last sector are entering.
    bool hostileShipEnteringSector = false;

    static bool Holds(const std::vector<std::string>& sides, const std::string& side);

    // The side and the player become enemies both ways.
    void MakeHostile(const std::string& faction);
    // The player's ships stop attacking the side, which goes on attacking.
    void StopAttackByPlayer(const std::string& faction);
    // The side starts attacking the player, who does not yet attack back.
    void StartAttackOnlyByFaction(const std::string& faction);
    // Gathers the ships the player's ships attack.
    void AllPlayerTargets();

    void Awake() override;
};

}  // namespace fleet
