#pragma once
// A ship's condition: hull, shield and energy with their maxima and the reserves that modules
// add (the pools), the bars beside the ship, recharge, smoke, death at zero hull, the retreat of
// protected ships, and the condition kept across jumps and saves. All damage, repair, recharge
// and spending goes through ChangeHull, ChangeShield and ChangeEnergy. Sits on a child of the
// ship's stat canvas; the ship is its grandparent.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/combat/ShipData.h"
#include "game/sector/Portal.h"
#include "game/story/Cinematic.h"

namespace fleet {

class EnemyAllyList;
class ShipController;

class ShipStats : public engine::Component {
    ENGINE_COMPONENT(ShipStats, engine::Component)
public:
    // Which stat a pool change concerns.
    enum class Stat { Hull, Shield, Energy };

    static constexpr float kBarSeconds = 1.0f;
    static constexpr float kRechargeSeconds = 5.0f;
    static constexpr float kSaveDelaySeconds = 2.0f;
    // The shield collider goes off below this shield and on again above kShieldOnAbove.
    static constexpr float kShieldOffBelow = 3.0f;
    static constexpr float kShieldOnAbove = 4.0f;
    static constexpr float kExitCameraSize = 60.0f;
    static constexpr float kExitSeconds = 26.0f;

    ENGINE_FIELD(engine::Handle<engine::Slider>, sliderHull);
    ENGINE_FIELD(engine::Handle<engine::Slider>, sliderShield);
    ENGINE_FIELD(engine::Handle<engine::Slider>, sliderEnergy);
    ENGINE_FIELD(std::int32_t, hullShip, 0);
    ENGINE_FIELD(float, shieldShip, 0.0f);
    ENGINE_FIELD(float, energyShip, 0.0f);
    ENGINE_FIELD(std::int32_t, maxHull, 0);
    ENGINE_FIELD(std::int32_t, maxShield, 0);
    ENGINE_FIELD(std::int32_t, maxEnergy, 0);
    ENGINE_FIELD(float, tenPercentOfHull, 0.0f);
    ENGINE_FIELD(float, twentyPercentOfHull, 0.0f);
    ENGINE_FIELD(float, fiftyPercentOfHull, 0.0f);
    // The ship object's name followed by its fleet number; empty on a station.
    ENGINE_FIELD(std::string, key);
    ENGINE_FIELD(float, shieldRechargeInOneTime, 0.0f);
    ENGINE_FIELD(float, energyRechargeInOneTime, 0.0f);
    ENGINE_FIELD(engine::Asset<engine::Sprite>, faction1Icon);
    ENGINE_FIELD(engine::Asset<engine::Sprite>, faction2Icon);
    ENGINE_FIELD(engine::Asset<engine::Sprite>, pirateIcon);
    ENGINE_FIELD(engine::Asset<engine::Sprite>, VXIcon);
    ENGINE_FIELD(engine::Handle<engine::Image>, factionIcon);
    ENGINE_FIELD(engine::Handle<engine::Text>, shipNumberText);
    // Backgrounds showing the full length of each bar of this ship.
    ENGINE_FIELD(engine::Handle<engine::Image>, hullEmpty);
    ENGINE_FIELD(engine::Handle<engine::Image>, energyEmpty);
    ENGINE_FIELD(engine::Handle<engine::Image>, shieldEmpty);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, notEnoughEnergyForJumpText);
    // Coloured by the player's relation to the ship's side.
    ENGINE_FIELD(engine::Handle<engine::Image>, circleImage);
    ENGINE_FIELD(bool, isFleed, false);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, portalPrefab);
    ENGINE_FIELD(float, additionalShields, 0.0f);
    ENGINE_FIELD(float, additionalEnergy, 0.0f);
    ENGINE_FIELD(float, additionalHull, 0.0f);
    ENGINE_FIELD(float, maxAdditionalShields, 0.0f);
    ENGINE_FIELD(float, maxAdditionalEnergy, 0.0f);
    ENGINE_FIELD(float, maxAdditionalHull, 0.0f);
    // Off-screen indicator templates by ship kind.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, indicatorCarriers);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, indicatorFighters);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, indicatorStation);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, fighterStats);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, nonFighterStats);
    ENGINE_FIELD(engine::Handle<engine::Image>, circleImageFighter);
    ENGINE_FIELD(engine::Handle<engine::Image>, factionIconFighters);
    // The weighted count of the player's hits on this ship.
    ENGINE_FIELD(std::int32_t, damageByPlayerToThisShip, 0);
    ENGINE_FIELD(bool, isShipUnderFire, false);
    ENGINE_FIELD(bool, isAnimating, false);

    engine::Handle<ShipController> shipController;
    engine::Handle<engine::Transform> shipTransform;
    engine::Asset<ShipData> shipData;
    engine::Handle<engine::Canvas> canvas;
    // The scene's page manager, from the ship record.
    engine::Handle<engine::Component> pageManager;
    std::vector<engine::Handle<engine::GameObject>> sparkNSmokes;
    std::vector<engine::Handle<engine::ParticleSystem>> sparkPS;
    engine::Handle<Portal> portalScript;
    engine::Handle<engine::Collider2D> colliderShouldNotTouch, colliderShouldTouch, shipCollider;
    std::vector<engine::Handle<engine::Image>> allImagesFighterStat;
    engine::Handle<engine::GameObject> indicator;
    engine::Handle<Cinematic> cinematic;
    // Refresh slots of each bar: one is held by the running refresh, two by the queued one.
    bool roomInHullBatchOne = true, roomInHullBatchTwo = true;
    bool roomInShieldBatchOne = true, roomInShieldBatchTwo = true;
    bool roomInEnergyBatchOne = true, roomInEnergyBatchTwo = true;

    // A negative change is a loss, a positive one a gain. `damageDoneBy` is the attacker's side
    // tag, "" for the ship's own spending, repairs and recharge.
    void ChangeHull(const std::string& damageDoneBy, std::int32_t change);
    void ChangeShield(const std::string& damageDoneBy, float change);
    void ChangeEnergy(const std::string& damageDoneBy, float change);
    // Counts the player's hits: weight 2 for a hull change, 1 for a shield or energy change.
    void DamageDoneBy(const std::string& damageDoneBy, std::int32_t weightOfDamage);

    // Module reserves: raises a pool and its maximum (a negative amount lowers both, whatever the
    // pool holds), moves the stat's bar by as much and renews the bar's background.
    void ChangePool(Stat stat, float amount);

    // The condition kept across jumps and saves, under the ship key.
    void SaveStatsAfterJump();
    // Started by the auto save on its own component.
    engine::Routine SaveHullNShiedMain();
    void DeleteShipStats();

    // The nearest map node of the ship's own faction, other than the one at `currentPos`.
    engine::Transform* GetClosestOwnNode(const std::vector<engine::Handle<engine::Transform>>& allNodes,
                                         engine::Vector3 currentPos) const;
    // A protected faction ship leaves for the goal node, seen on the galaxy map from the node of
    // the current sector.
    void Retreat(engine::Vector3 startPoint, const engine::Transform& goalNode);

    // Gives the spark and smoke effects the order just beneath the ship's sorting band.
    void PutSparksUnderShip();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    static constexpr std::int32_t kHullWeight = 2;
    static constexpr std::int32_t kShieldOrEnergyWeight = 1;
    // The player's hits on one ship of a side at peace: a warning, then hostility.
    static constexpr std::int32_t kWarnAtPlayerHits = 40;
    static constexpr std::int32_t kHostileAtPlayerHits = 80;
    static constexpr int kShieldSteps = 15;
    static constexpr int kEnergySteps = 4;
    static constexpr int kSmokeDraws = 3;
    static constexpr float kPanelMoveSeconds = 0.5f;
    static constexpr float kFighterRingScale = 2.2f;
    static constexpr float kRetreatDistance = 600.0f;
    static constexpr float kPortalAhead = 25.0f;
    static constexpr float kViewCornerMargin = 45.0f;
    static constexpr float kMinNodeDistanceSqr = 10.0f;

    // Where one stat's bar, background and refresh slots are kept.
    struct Bar {
        engine::Handle<engine::Slider> ShipStats::*slider;
        engine::Handle<engine::Image> ShipStats::*background;
        bool ShipStats::*roomInBatchOne;
        bool ShipStats::*roomInBatchTwo;
    };

    bool IsFighter() const;
    bool HasSparkParent() const;
    static const Bar& BarOf(Stat stat);
    float Total(Stat stat) const;
    float& Pool(Stat stat);
    float& PoolMax(Stat stat);
    engine::Slider* SliderOf(Stat stat);
    void SetBar(Stat stat, float value);
    void RenewBackground(Stat stat);

    void WakeFighterPanel();
    void WakeBarPanel();
    void MakeIndicator();
    void CopyOlderSettings();
    void ShowSideIcon();
    void RestoreCondition();
    void SetThresholds();
    void StartBarRefresh(Stat stat);
    // The running refresh of a bar toward `endValue`, and the queued one that waits for it.
    engine::Routine LerpHullChange(float endValue, float duration) { return LerpChange(Stat::Hull, endValue, duration); }
    engine::Routine LerpShieldChange(float endValue, float duration) { return LerpChange(Stat::Shield, endValue, duration); }
    engine::Routine LerpEnergyChange(float endValue, float duration) { return LerpChange(Stat::Energy, endValue, duration); }
    engine::Routine LerpHullChange2() { return LerpChange2(Stat::Hull); }
    engine::Routine LerpShieldChange2() { return LerpChange2(Stat::Shield); }
    engine::Routine LerpEnergyChange2() { return LerpChange2(Stat::Energy); }
    engine::Routine LerpChange(Stat stat, float endValue, float duration);
    engine::Routine LerpChange2(Stat stat);
    void EndChecks(Stat stat);
    void TurnHostile(EnemyAllyList& lists, const std::string& side);
    void SmokeCheck(bool atStart);
    void SmokeOn();
    void SmokeOff();
    void ShieldColliderCheck();
    void DeathCheck();
    void ProtectedShipBelowHalf();
    void TryRetreat();
    void Exit();
    void PlaceBars();
    engine::Routine AnimatePosition(engine::Vector3 direction);
    engine::Routine RechargeShield();
    engine::Routine RechargeEnergy();
    engine::Routine LerpCamera();
    engine::Routine ExitingPortal();
    void SetFleetStopped(bool stopped);
};

}  // namespace fleet
