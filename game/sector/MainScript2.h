#pragma once
// The per-ship companion of the ship record on every ship, fighter and station: its destruction
// sequence, a fleet ship's jump out of a contested sector, its arrival glide and escape jump, the
// pointer over its collider, and a player carrier's line to its formation slot.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "game/sector/Loot.h"

namespace fleet {

class BuyShipButton;
class PageManager;
class ShipController;
class ShipSelection;
class TargetMover;

class MainScript2 : public engine::Component {
    ENGINE_COMPONENT(MainScript2, engine::Component)
public:
    // The engine flames, switched off when the ship dies.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, boostsParent);
    // Pooled templates of the ship's small and big explosions.
    ENGINE_FIELD(std::string, explosionName);
    ENGINE_FIELD(std::string, bigExplosionName);
    // The wreck the ship leaves.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, destroyedPrefab);
    // The template of a player carrier's line to its slot.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, lineObject);
    // The class of the modules its wreck may drop.
    ENGINE_FIELD(std::int32_t, shipClass, 0);
    // The scene's loot dropper; found when the ship dies if not set.
    ENGINE_FIELD(engine::Handle<Loot>, lootScript);
    // Played once as a fleet ship jumps out of the sector.
    ENGINE_FIELD(engine::Asset<engine::AudioClip>, jumpAudioClip);

    // The non-player ship last marked by a press; empty when none.
    static inline engine::Handle<ShipController> prevSelectedEnemySC;

    engine::Handle<ShipController> shipController;
    // The fleet roster; written by the fleet spawn.
    engine::Handle<BuyShipButton> buyShipButton;
    // The fleet selection, taken when the companion starts (not by fighters).
    engine::Handle<ShipSelection> shipSelection;
    // The ship's local scale as it woke, given back after the arrival.
    engine::Vector3 tempScale{1.0f, 1.0f, 1.0f};
    // The engine flames under `boostsParent`.
    std::vector<engine::Handle<engine::GameObject>> boosts;
    engine::Handle<engine::AudioSource> engineAudioSource;
    // The engine sound's volume as the ship started, given back when a departure is cancelled.
    float defaultEngineVolume = 1.0f;
    // The ship's own sound source, which plays the jump.
    engine::Handle<engine::AudioSource> audioSource;
    // The main camera, taken when the companion starts.
    engine::Handle<engine::Camera> cam;
    // The energy one jump costs.
    std::int32_t energyRequiredToJump = 0;
    engine::Handle<engine::LineRenderer> lineWaypoint;
    // The pointer was pressed on this player carrier and has not left it.
    bool isMouseDownCalled = false;
    // The escort freighter leaves for the nearest sector; its line stops for good.
    bool escortSectorReached = false;

    // The destruction sequence, started by the ship record's Killed: takes the ship's value off
    // its side, sets off its explosions, leaves its wreck and deactivates the ship.
    engine::Routine DeathExplosion();
    // The reputation a kill costs: the player's hit score / 50, halves to the even number.
    static std::int32_t KillReputation(std::int32_t damageByPlayer);
    // A faction routs when its opposition is more than twice its own strength.
    static bool Routs(float opposing, float own) { return opposing > kRoutFactor * own; }
    // A fleet ship's departure from a contested sector: its slot joins the group ahead, the ship
    // speeds up, turns to the group, waits for its jump energy and jumps.
    void HyperJump();
    engine::Routine PrepareHyperJump();
    // Keeps the group running ahead while the ship waits near its slot.
    engine::Routine CheckIfShipNearWaypoint();
    // Takes this ship off the running departure's count, once per departure; true when it was the
    // last ship pending, so that the caller completes the departure.
    bool CountOutOfDeparture();
    // The escort freighter counted as jumped when its mission fails during a departure; completes
    // the departure when it was the last ship pending. Started on the mission's own component.
    engine::Routine JumpShipCountFreighter();
    // The departure's last ship settles the sector it leaves and starts the flight.
    engine::Routine CompleteDeparture();
    // The departure's last jumping ship settles the sector it leaves.
    void RelatedHyperJump();
    // Camera and fleet marker back as the scene began, the map opened under its click block.
    static void OpenMapPage(PageManager& pageManager, engine::Camera* camera);
    // A player carrier's glide into its formation slot when it arrives in a sector.
    engine::Routine ExitHyperJump();
    // An AI ship's escape jump toward its `target`.
    engine::Routine HyperJumpEnemy();
    // The escort freighter's departure toward the map node nearest the fleet marker.
    void JumpToClosestSector();
    // The node nearest `position` among those not under it; nothing for an empty list.
    static engine::GameObject* GetClosestNode(const std::vector<engine::Handle<engine::GameObject>>& nodes,
                                              engine::Vector3 position);
    // A player carrier's line from itself to its slot, while it moves.
    engine::Routine UpdateLineWP();

    // Takes the ship's value off its side's strength and zeroes it: the ship no longer counts.
    static void TakeValueOffSide(ShipController& ship);

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnMouseEnter() override;
    void OnMouseExit() override;
    void OnMouseDown() override;
    void OnMouseUp() override;

private:
    static constexpr float kArrivalDistance = 300.0f;
    static constexpr float kNoExitDirectionSqr = 1e-6f;
    static constexpr float kArrivalMinWait = 0.1f;
    static constexpr float kArrivalMaxWait = 1.0f;
    static constexpr float kJumpGlideSeconds = 0.5f;
    static constexpr float kArrivalGlideStopsAt = 0.47f;
    static constexpr float kJumpWarningSeconds = 4.0f;
    static constexpr float kJumpAimSeconds = 0.5f;
    static constexpr float kFacingDot = 0.99f;
    static constexpr float kJumpEnginePitch = 1.5f;
    static constexpr float kJumpEngineVolumeFactor = 2.0f;
    static constexpr float kFleeDistance = 600.0f;
    static constexpr float kRoutFactor = 2.0f;
    static constexpr float kKillReputationDivisor = 50.0f;
    static constexpr float kLineRefreshSeconds = 0.03f;
    static constexpr float kIdleLineRefreshSeconds = 1.0f;
    static constexpr int kJumpCostDivisor = 4;
    static constexpr float kJumpCheckSeconds = 1.0f;
    static constexpr float kJumpPauseSeconds = 0.1f;
    static constexpr float kJumpSpeedUpSeconds = 1.0f;
    static constexpr float kJumpedVanishSeconds = 1.0f;
    static constexpr float kMapAfterJumpSeconds = 1.0f;
    static constexpr float kNearWaypointWatchSeconds = 1.0f;
    static constexpr float kNearWaypointDistance = 15.0f;
    static constexpr float kWaypointRunAhead = 300.0f;
    static constexpr float kJumpSlotTurnDegrees = 90.0f;

    // This ship was taken off the running departure's count (jumped, lost or counted out).
    bool isCountedOutOfJump = false;
    RoutineHandle prepareHyperJump;

    engine::Routine Glide(engine::Vector3 to, float stopAt);
    void TakeBoosts();
    void MakeLine();
    bool IsPaused() const;
    bool IsDeparting() const;
    TargetMover* Mover() const;
    engine::Transform* GroupCentre() const;
    bool FacesGroupCentre() const;
    void ShowNotEnoughEnergy(bool shown) const;
    void RestoreEngineSound();
    void JoinGroupAhead(ShipController& ship);
    engine::Routine Jump(engine::Handle<ShipController> ship);
    engine::Routine Vanish();
    bool IsLargeTarget() const;
    bool IsHostile() const;
    void PressOnLargeShip();
    void PressOnCarrier();
    void PressOnFighter();
    void MarkHostile();
    void Unmark();
    void MarkFriendly();
    void OpenStationPageInCalm();
    void ToggleTappedSelection();
    void RecordFled();

    static constexpr float kFighterSpread = 0.5f;
    static constexpr float kShipSpreadX = 2.0f;
    static constexpr float kShipSpreadY = 1.5f;

    struct Burst {
        float spreadX, spreadY;
        float minScale, maxScale;
        float minWait, maxWait;
    };

    void FailDefenceOfStation(const ShipController& ship);
    void ChangeReputationForKill(const ShipController& ship);
    void RoutIfOutnumbered(const ShipController& ship);
    void SendAway(const std::vector<engine::Handle<ShipController>>& carriers, const ShipController& dying);
    void DropLoot(bool shipLoot, int lootClass);
    void HandOverLoss(ShipController& ship);
    engine::GameObject* TakePooled(const std::string& name);
    engine::Routine Explode(engine::Handle<ShipController> ship, int count, Burst burst);
    void BigFighterExplosion(const ShipController& ship);
    void LeaveWreck(const ShipController& ship, engine::Vector3 position, engine::Quaternion rotation);
    void BigShipExplosion(const ShipController& ship, engine::Vector3 position);
};

}  // namespace fleet
