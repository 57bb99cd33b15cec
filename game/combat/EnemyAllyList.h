#pragma once
// The faction lists of a sector scene: the player's relations with the other sides and the event
// that announces a relation change; every ship of the sector by side and, rebuilt once a second of
// game time, the ships each side targets with the layer masks its beams cast with; the pooled
// missiles each side's point defence shoots at; and the beaten sides with the sector's owner.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "game/galaxy/MapDrawGraph.h"
#include "game/sector/NavMenu.h"

namespace fleet {

class MapNodes;

class ShipController;
class ShipSpawner;

class EnemyAllyList : public engine::Component {
    ENGINE_COMPONENT(EnemyAllyList, engine::Component)
    // Ships register here when they wake and enable, so the lists exist first.
    ENGINE_EXECUTION_ORDER(-1000);

public:
    using Sides = std::vector<std::string>;
    using Ships = std::vector<engine::Handle<ShipController>>;
    using Fighters = std::vector<engine::Handle<engine::Transform>>;
    using Missiles = std::vector<engine::Handle<engine::GameObject>>;

    // Layer masks: bit n is physics layer n.
    static constexpr std::int32_t kPlayerAttackLayers = (1 << 3) | (1 << 6);
    static constexpr std::int32_t kFaction1AttackLayers = (1 << 9) | (1 << 10);
    static constexpr std::int32_t kFaction2AttackLayers = (1 << 11) | (1 << 12);
    static constexpr std::int32_t kPirateAttackLayers = (1 << 13) | (1 << 14);
    static constexpr std::int32_t kPlayerDefenceLayer = 1 << 7;
    static constexpr std::int32_t kFaction1DefenceLayer = 1 << 8;
    static constexpr std::int32_t kFaction2DefenceLayer = 1 << 15;
    static constexpr std::int32_t kPirateDefenceLayer = 1 << 16;

    static constexpr float kRelationsDelay = 0.01f;
    static constexpr float kFirstRefreshDelay = 1.8f;
    static constexpr float kRefreshSeconds = 1.0f;
    static constexpr float kFirstMissileSortDelay = 2.0f;
    static constexpr float kMissileCheckSeconds = 3.0f;
    static constexpr float kPirateAttackReward = 5000.0f;

    static inline engine::Handle<EnemyAllyList> instance;

    // Relations. Only the four operations below write these lists; the other components read them.
    // Sides whose ships attack the player's ships.
    Sides playerEnemies;
    // Sides whose ships the player's ships attack.
    Sides playerEnemiesTmp;
    Sides playerAllies;
    // Each holds "Player" while its side is allied with the player; that side's shots spare it.
    Sides faction1Allies, faction2Allies, pirateAllies;
    // Raised with a side name whenever a relation of that side is set; handlers run in the order
    // they subscribed.
    engine::Event<const std::string&> enemyAddedOrRemoved;

    // The sides' images; a side left neutral at the sector's start shows the neutral colour.
    ENGINE_FIELD(engine::Handle<engine::Image>, faction1Icon);
    ENGINE_FIELD(engine::Handle<engine::Image>, faction2Icon);
    ENGINE_FIELD(engine::Handle<engine::Image>, pirateIcon);
    // Where the option buttons slide in and out when the sector turns calm or hostile.
    ENGINE_FIELD(engine::Handle<NavMenu>, navMenu);
    // The map's owner colours.
    ENGINE_FIELD(engine::Handle<MapDrawGraph>, mapDrawGraph);
    // The defend-station mission's object: active while that mission runs.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, defenceMission);
    // A help task completed while this page is shown pays nothing.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, gameOverPage);

    // Every enabled ship by side; each ship adds itself when enabled and leaves when disabled.
    Ships allPlayerSC, allPlayerSCExcludingFighters, allPlayerCarriersSC;
    Ships allFaction1SC, allFaction1SCExcludingFighters, allFaction1CarriersSC;
    Ships allFaction2SC, allFaction2SCExcludingFighters, allFaction2CarriersSC;
    Ships allPirateSC, allPirateSCExcludingFighters, allPirateCarriersSC;
    Fighters allPlayerFighters, allFaction1Fighters, allFaction2Fighters, allPirateFighters;
    // The player's escort freighter by the side that gave the escort; in none of the player's lists.
    engine::Handle<ShipController> escortFreighterF1SC, escortFreighterF2SC, escortFreighterPirateSC;

    // Target lists, rebuilt by the refresh.
    // Ships of the sides that attack the player.
    Ships playerAllTargetsSC;
    // Ships of the sides the player attacks.
    Ships playerAllTargetsTmpSC;
    Ships faction1AllTargetsSC, faction1AllTargetsSCExcludingFighters;
    Ships faction2AllTargetsSC, faction2AllTargetsSCExcludingFighters;
    Ships pirateAllTargetsSC, pirateAllTargetsSCExcludingFighters;

    // The side has been brought into the sector; cleared when it is beaten here. A scene whose
    // ships stand in it from the start sets them itself.
    ENGINE_FIELD(bool, isFaction1Present, false);
    ENGINE_FIELD(bool, isFaction2Present, false);
    ENGINE_FIELD(bool, isPiratePresent, false);
    // Pursuers from the last sector are announced and entering.
    bool hostileShipEnteringSector = false;
    // The hostile force's arrival cinematic plays in this scene.
    bool isCinematicScene = false;
    // The count of playerAllTargetsSC before the current refresh.
    std::int32_t prevAllPlayerTargets = 0;
    // The refresh has asked for an auto save in this scene.
    bool savedInStart = false;

    // Target masks: attack beams cast with their side's attack mask, defence beams with its defence mask.
    std::int32_t playerTargetShipLayerAttack = 0;
    std::int32_t faction1TargetShipLayerAttack = 0;
    std::int32_t faction2TargetShipLayerAttack = 0;
    std::int32_t pirateTargetShipLayerAttack = 0;
    std::int32_t playerTargetShipLayerDefence = 0;
    std::int32_t faction1TargetShipLayerDefence = 0;
    std::int32_t faction2TargetShipLayerDefence = 0;
    std::int32_t pirateTargetShipLayerDefence = 0;

    // The pooled missiles each side's defence turrets may shoot at; they only grow.
    Missiles allMissilesToTargetPlayer, allMissilesToTargetF1, allMissilesToTargetF2, allMissilesToTargetPirate;

    static bool Holds(const Sides& sides, const std::string& side);

    // The side and the player become enemies both ways.
    void MakeHostile(const std::string& faction);
    ENGINE_METHOD(MakeHostile);
    // The side becomes the player's ally; its shots spare the player's ships.
    void MakeAlly(const std::string& faction);
    ENGINE_METHOD(MakeAlly);
    // The player's ships stop attacking the side, which goes on attacking; no event.
    void StopAttackByPlayer(const std::string& faction);
    ENGINE_METHOD(StopAttackByPlayer);
    // The side starts attacking a player who does not yet attack back.
    void StartAttackOnlyByFaction(const std::string& faction);
    ENGINE_METHOD(StartAttackOnlyByFaction);

    // Rebuilds the player's two target lists; asks for the auto save when the sector has turned calm.
    void AllPlayerTargets();
    ENGINE_METHOD(AllPlayerTargets);
    void AllFaction1Targets();
    void AllFaction2Targets();
    void AllPirateTargets();
    void SetTargetShipLayers();
    void NavMenuChanges();

    // A present side with no ship left is beaten here; run by the refresh, in this order.
    void Faction1Done();
    void Faction2Done();
    void PirateDone();
    // Counts one beaten side of the help task and pays the task when none is left.
    void CheckIfTaskCompleted();

    // The routines: relations at the sector's start, the refresh, and the missile lists.
    engine::Routine WaitingForCheckForMission();
    engine::Routine FindAllShipsNStation();
    engine::Routine UpdateTargetMissiles();

    void Awake() override;
    void Start() override;

private:
    struct BeatenSide;

    void SetRelationsFromReputation();
    void SetTutorialRelations();
    Sides* AlliesOf(const std::string& faction);
    Ships TargetsOf(const Sides& sides) const;
    void RebuildSideTargets(const std::string& side, Ships& all, Ships& withoutFighters, const Ships& otherAll1,
                            const Ships& otherNoFighters1, const Ships& otherAll2, const Ships& otherNoFighters2,
                            const engine::Handle<ShipController>& freighter1,
                            const engine::Handle<ShipController>& freighter2);
    void ClearEscortFreighterFlags();
    void RequestAutoSave();

    void SideDone(const BeatenSide& side);
    void TakeCurrentNode(const std::string& logPrefix);
    void GiveSector(const std::string& owner);
    void PayPirateAttack();

    void StoreInRightList();
    void PairWithPlayer(const std::string& side, bool present, bool& paired, const Missiles& sideMissiles,
                        Missiles& sideTargets);

    engine::Handle<ShipSpawner> shipSpawner;
    engine::Handle<MapNodes> currentMapNode;
    Missiles playerMissiles, faction1Missiles, faction2Missiles, pirateMissiles;
    std::size_t totalPooledObjectsLastTime = 0;
    bool isPlayerTargetingF1 = false;
    bool isPlayerTargetingF2 = false;
    bool isPlayerTargetingPirate = false;
};

}  // namespace fleet
