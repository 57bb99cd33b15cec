#pragma once
// The sector's spawner: the side strengths every ship adds its value to, the sector's own ships up
// to a target drawn from the player's strength, the pursuers from the last sector, the escort
// freighter, the presence panel, and the help and bribe offers.
// When it wakes it hands itself to the fleet roster and fills the spawn positions; when it starts
// it spawns the fleet, whose spawn starts the enemy spawning.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/localization/LocalizedString.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/sector/Waypoints.h"

namespace fleet {

class ShipController;

class ShipSpawner : public engine::Component {
    ENGINE_COMPONENT(ShipSpawner, engine::Component)
public:
    using Templates = std::vector<engine::Handle<engine::GameObject>>;
    using LocalizedStrings = std::vector<engine::LocalizedString>;

    // A spawn run never places more ships than this, whatever the target asks.
    static constexpr int kMaxShipsPerRun = 40;

    static inline float playerStrenght = 0.0f;
    static inline float faction1Strenght = 0.0f;
    static inline float faction2Strenght = 0.0f;
    static inline float pirateStrenght = 0.0f;
    // A mission other than an escort runs in this sector.
    static inline bool missionInThisScene = false;
    // The enemy carriers that follow the player into the next sector, with their condition.
    static inline std::vector<std::string> enemiesFollowingPlayer;
    static inline std::vector<std::int32_t> enemyFollowingHulls;
    static inline std::vector<float> enemyFollowingShields;
    static inline std::vector<float> enemyFollowingEnergies;
    // The followers' side and its display name, taken when they were chosen.
    static inline std::string factionFollowingPlayer;
    static inline std::string factionFollowingPlayerLocalized;
    // The scene of the map node toward which enemy ships last fled.
    static inline std::string enemyFleetJumpedToSceneName;
    // The enemy warships that fled the last sector by their own jump, with their condition.
    static inline std::vector<std::string> enemiesFromPrevScene;
    static inline std::vector<std::int32_t> prevSceneEnemyHulls;
    static inline std::vector<float> prevSceneEnemyShields;
    static inline std::vector<float> prevSceneEnemyEnergies;

    // The sides' warships, their variants after the story's turn, freighters and mother ships.
    ENGINE_FIELD(Templates, faction1Prefab);
    ENGINE_FIELD(Templates, faction1VXPrefab);
    ENGINE_FIELD(Templates, faction2Prefab);
    ENGINE_FIELD(Templates, faction2VXPrefab);
    ENGINE_FIELD(Templates, piratePrefabs);
    ENGINE_FIELD(Templates, faction1Freighters);
    ENGINE_FIELD(Templates, faction2Freighters);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, VXMotherShipFaction1);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, VXMotherShipFaction2);
    // The escort freighters by the mission giver's side.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, freighterF1);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, freighterF2);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, freighterPirate);

    // Where the arrival cinematic places the losing faction's ship and the winning faction's three.
    ENGINE_FIELD(engine::Handle<engine::Transform>, losingFactionSpawnLocation);
    ENGINE_FIELD(std::vector<engine::Handle<engine::Transform>>, winningFactionSpawnLocations);

    // Spawn hints of the current map node: bring that faction's ships in as well.
    ENGINE_FIELD(bool, spawnFaction1, false);
    ENGINE_FIELD(bool, spawnFaction2, false);

    // The fleet's formation slots and their group.
    ENGINE_FIELD(engine::Handle<Waypoints>, waypoints);
    ENGINE_FIELD(engine::Handle<engine::Transform>, waypointTransform);
    // The arrival mark of a follower and the countdown that names the followers.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, hostileShipEnteringMark);
    ENGINE_FIELD(engine::Handle<engine::Text>, shipsEnteringSectorTxt);
    ENGINE_FIELD(engine::LocalizedString, shipsEnteringSector);
    ENGINE_FIELD(engine::LocalizedString, faction1Localized);
    ENGINE_FIELD(engine::LocalizedString, faction2Localized);
    ENGINE_FIELD(engine::LocalizedString, pirateLocalized);
    ENGINE_FIELD(engine::LocalizedString, vorraxLocalized);

    // The presence panel: its children are side icons named after the side tags.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, attackOrNotPanel);

    // The help task: the sides it asks to beat, how many are left, and what it pays.
    ENGINE_FIELD(bool, taskAccepted, false);
    ENGINE_FIELD(bool, defeatFaction1Task, false);
    ENGINE_FIELD(bool, defeatFaction2Task, false);
    ENGINE_FIELD(bool, defeatPirateTask, false);
    ENGINE_FIELD(std::int32_t, enemyFactionsToDefeat, 0);
    ENGINE_FIELD(float, minimumStrenght, 0.0f);
    ENGINE_FIELD(float, reward, 0.0f);
    // Points given to the allied side on success.
    ENGINE_FIELD(std::int32_t, reputation, 0);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, helpFactionButton);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, taskRedDot);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, helpFactionPopup);
    ENGINE_FIELD(engine::Handle<engine::Image>, factionIcon);
    ENGINE_FIELD(engine::Handle<engine::Image>, taskIconImage);
    ENGINE_FIELD(engine::Asset<engine::Sprite>, taskIcon);
    ENGINE_FIELD(engine::Asset<engine::Sprite>, crossIcon);
    ENGINE_FIELD(engine::Asset<engine::Sprite>, faction1Icon);
    ENGINE_FIELD(engine::Asset<engine::Sprite>, faction2Icon);
    ENGINE_FIELD(engine::Asset<engine::Sprite>, pirateIcon);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, taskDetails);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, taskCompletedMessage);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, taskFailedMessage);

    // The bribe offer.
    ENGINE_FIELD(std::string, factionAskingBribe);
    ENGINE_FIELD(std::int32_t, bribeAmount, 0);
    ENGINE_FIELD(std::string, bribeAmountString);
    ENGINE_FIELD(LocalizedStrings, bribeDialogues);
    ENGINE_FIELD(engine::Handle<engine::Text>, bribeDialogueTxt);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, bribeButton);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, bribeRedDot);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, bribePopup);
    ENGINE_FIELD(engine::Handle<engine::Image>, bribeIconImage);
    ENGINE_FIELD(engine::Handle<engine::Image>, bribeFactionIcon);
    ENGINE_FIELD(engine::Handle<engine::AudioSource>, errorSound);

    // The side whose help task the player has accepted; empty when none.
    std::string taskFrom;
    // Where a cluster of ships may centre on each axis: -140 to -91 and 90 to 139.
    std::vector<std::int32_t> spawnPositions;
    // Every warship template, looked up by name for returning enemies.
    Templates allFactionsCarriers;
    std::int32_t maxPirateShips = 2;
    std::int32_t piratesSpawned = 0;
    // The owner spawned its variant list; some variant list was spawned here.
    bool isVXArea = false;
    bool isVXShipsPresent = false;
    // The pursuers' routine has started in this scene.
    bool isPrevSceneShipsSpawned = false;

    // The target strength of one spawn run, from the player's strength.
    static float SetStrenght();
    // Makes the eight carried lists anew, empty.
    static void ResetPrevSceneShips();
    // The help reward for the weakest side against the others, and its reputation.
    static float HelpReward(float weakest, float others);
    static std::int32_t HelpReputation(float helpReward);
    // The price of peace with a side at that reputation.
    static std::int32_t BribeCalculate(std::int32_t reputationFaction, std::int32_t stationLevel,
                                       std::int32_t fleetSize);

    // Starts the sector's enemy spawning unless a mission runs here.
    void StartSpawning();
    engine::Routine SpawnEnemies();
    engine::Routine SpawnEnemyShips(Templates factionPrefabs);
    // Brings in the fled enemies and the followers of the last sector, then empties the lists.
    engine::Routine EnemiesFollowingPlayer(engine::Vector3 factionPosition);

    // Shows the presence icon of each side that has a ship in the sector, and the help button.
    void CheckIfFactionShipExist();
    // Shows the icon exactly when an active object carries its name as tag.
    static void Check(engine::GameObject& icon);

    void OnOffHelpFactionPopup();
    ENGINE_METHOD(OnOffHelpFactionPopup);
    void AcceptHelpFaction();
    ENGINE_METHOD(AcceptHelpFaction);
    // Ends the accepted help task as failed.
    void TaskFailed();
    ENGINE_METHOD(TaskFailed);

    void ActivateBribeButton(const std::string& bribeFaction);
    void OnOffBribePopup();
    ENGINE_METHOD(OnOffBribePopup);
    void ConfirmBribePay();
    ENGINE_METHOD(ConfirmBribePay);

    // The arrival cinematic's ships: the losing faction's one and the winning faction's three.
    void SpawnInVorraxCinematic();

    // An escort mission's freighter joins the fleet as ship 4.
    void FreighterSpawn(const std::string& faction);
    engine::Routine SpawnFreighter(std::string faction);
    // A ship spawned in this sector, by the spawner or a mission: linked to the spawner, and worth
    // its class's value.
    static void Register(engine::GameObject& ship, ShipSpawner& spawner);

    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    static constexpr float kSpawnStartDelay = 0.1f;
    static constexpr float kShipInterval = 0.03f;
    static constexpr float kOfferDelay = 2.5f;
    static constexpr float kOfferMinPlayerStrength = 10000.0f;
    static constexpr int kClusterSpread = 100;
    static constexpr int kFullTurn = 360;
    static constexpr int kMarkSpread = 70;
    static constexpr int kCountdownFrom = 5;
    static constexpr float kFollowerDistance = 300.0f;
    static constexpr float kFollowerGlideSeconds = 0.5f;
    static constexpr float kFollowerMinWait = 1.0f;
    static constexpr float kFollowerMaxWait = 4.0f;
    static constexpr int kFreighterJitter = 10;
    static constexpr float kFreighterDistance = 300.0f;
    static constexpr float kFreighterWait = 1.0f;
    static constexpr float kHelpRewardDivisor = 30.0f;
    static constexpr std::int32_t kHelpReputationDivisor = 350;
    static constexpr int kBribeBaseFrom = 50;
    static constexpr int kBribeBaseTo = 150;
    static constexpr std::int32_t kBribeReputationCeiling = 25;

    static constexpr std::size_t kCinematicLosingShip = 4;
    static constexpr std::size_t kCinematicWinningShip = 4;
    static constexpr std::size_t kCinematicWinningEscort = 3;
    static constexpr float kCinematicShipSpeed = 1.0f;

    engine::Vector3 DrawClusterCentre() const;
    void SpawnCinematicShip(const Templates& list, std::size_t entry, const engine::Handle<engine::Transform>& place);
    engine::GameObject* PlaceInCluster(const engine::GameObject& prefab, engine::Vector3 centre, bool turned);
    static const engine::GameObject* DrawTemplate(const Templates& list);
    void SpawnOwnerAndSecondFaction(bool ownerIsFaction1);
    // One ship of a spawn run, placed in the cluster and activated; after the interval between ships,
    // the value it adds to the run's strength (0 without a ship record).
    struct RunShip {
        std::string name;
        engine::Handle<ShipController> controller;
        float value = 0.0f;
    };
    // The log wording of a run that is cut short.
    struct RunLines {
        const char* stopped;
        const char* stops;
    };
    static constexpr RunLines kPirateRun{"the pirate run stopped", "the pirate run stops"};
    static constexpr RunLines kFactionRun{"a spawn run stopped", "the spawn run stops"};
    engine::Routine SpawnRunShip(const engine::GameObject& prefab, engine::Vector3 centre, RunShip& spawned);
    // Adds ships drawn from `prefabs` to a run worth `sum` until it reaches the sector's strength.
    engine::Routine FillRun(Templates prefabs, engine::Vector3 centre, float sum, RunLines lines, bool pauseBeforeEach);
    engine::Routine SpawnPirateSector();
    void SpawnPatrol();
    void SpawnMotherShip(const ShipController& first, engine::Vector3 centre);
    void SpawnRunFreighter(engine::Vector3 centre);
    void SpawnPirateRaid();
    void StartPursuersOnce(engine::Vector3 centre);
    void AllyBribedOwner();
    void OfferHelpOrBribe();
    void SpawnFledEnemies(engine::Vector3 factionPosition);
    engine::GameObject* FindCarrierTemplate(const std::string& cloneName) const;
    engine::Color FollowersColour() const;
    void ShowCountdown(int count);
    void ShowHelpButton(bool shown);
};

}  // namespace fleet
