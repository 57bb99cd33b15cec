#pragma once
// One sector node of the galaxy map; its object bears the sector's scene name. It learns its owner
// from the save store when it wakes, counts the sectors of each side, shows the owner's colour as
// far as the player can see it, and for the current sector hands spawn hints to the spawner and
// closes the map page.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "game/galaxy/MapDrawGraph.h"
#include "game/galaxy/TargetMover.h"
#include "game/sector/ShipSpawner.h"
#include "game/state/LevelLoader.h"
#include "game/state/PageManager.h"

namespace fleet {

class MapNodes : public engine::Component {
    ENGINE_COMPONENT(MapNodes, engine::Component)
public:
    // The sectors each side owned when the scene's nodes woke; zeroed when the scene ends.
    static inline int faction1TotalSectors = 0;
    static inline int faction2TotalSectors = 0;
    static inline int piratesTotalSectors = 0;
    // A sector whose owner the player does not see.
    static constexpr engine::Color kGrayColor{0.5f, 0.5f, 0.5f, 1.0f};
    static inline engine::Color grayColor = kGrayColor;

    // The sector's display name.
    ENGINE_FIELD(std::string, sectorName);
    // The level of the sector's station, 1 to 4.
    ENGINE_FIELD(int, stationLevel, 1);
    ENGINE_FIELD(engine::Handle<PageManager>, pageManager);
    ENGINE_FIELD(engine::Handle<LevelLoader>, levelLoader);
    // The fleet marker object.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, AI);
    ENGINE_FIELD(engine::Handle<TargetMover>, targetMover);
    // The two ends of the selection pulse.
    ENGINE_FIELD(engine::Color, startColor);
    ENGINE_FIELD(engine::Color, endColor);
    ENGINE_FIELD(engine::Handle<engine::Image>, image);
    // The selected travel target; it pulses while set.
    ENGINE_FIELD(bool, selected, false);
    ENGINE_FIELD(engine::Color, defaultColor);
    // The owner; at most one is set.
    ENGINE_FIELD(bool, isFaction1Area, false);
    ENGINE_FIELD(bool, isFaction2Area, false);
    ENGINE_FIELD(bool, isPirateArea, false);
    ENGINE_FIELD(engine::Handle<ShipSpawner>, shipSpawner);
    // The first child's image, which carries the owner colour.
    ENGINE_FIELD(engine::Handle<engine::Image>, childImage);
    ENGINE_FIELD(engine::Handle<MapDrawGraph>, mapDrawGraph);
    // The station-level label; its first child holds the text.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, stationLevelPrefab);
    // The mark of a sector at war.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, fightPrefab);

    bool stationLevelSpawned = false;
    // The owner has been taken from the store; labels may be made from here on.
    bool woke = false;
    float pingPong = 0.0f;
    engine::Color color;

    // Loads the sector's own scene.
    void GoToSelectedScene();
    ENGINE_METHOD(GoToSelectedScene);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    // Owners are shown to those with at least this reputation, wherever they are.
    static constexpr int kKnownOwnerReputation = 50;
    // Nodes within this many map units are neighbours for spawn hints and fight marks.
    static constexpr float kNeighbourRadius = 6.5f;
    static constexpr float kCurrentNodeDelay = 0.05f;
    static constexpr float kStationLevelDelay = 0.005f;
    // The map page's root is this far above a node.
    static constexpr int kMapPageLevelsUp = 4;
    static constexpr float kPulsePeriod = 2.0f;

    bool IsCurrentNode() const;
    // "Faction1", "Faction2", "Pirate" or "" by the owner flags.
    const std::string& OwnerSide() const;
    bool IsOwnedBy(const std::string& side) const;
    void TakeOwner();
    engine::Routine IfCurrentScene();
    void SetSpawnHints();
    void HideMapPage();
    void Colour();
    engine::Image* FirstChildImage() const;
    const engine::Color* OwnerColour() const;
    static int ReputationWith(const std::string& side);
    void SpawnStationLevel();
    ENGINE_METHOD(SpawnStationLevel);
    void MakeStationLevelLabel();
    void MakeFightMarkIfAtWar();
    bool AtWarWith(const MapNodes& other) const;
    std::vector<MapNodes*> NodesNearby() const;
    void Pulse();
};

}  // namespace fleet
