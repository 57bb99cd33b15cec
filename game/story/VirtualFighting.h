#pragma once
// The war between jumps on the galaxy map, and the start of the story: sits on the nodes' parent
// beside the link graph. Each sector scene start may begin (or call off) the hostile force's
// event, and otherwise lets faction 1, faction 2 and the pirates each try to take one sector.
// The arrival cinematic hands the force's sectors to the losing faction through it.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/galaxy/MapDrawGraph.h"
#include "game/galaxy/MapNodes.h"
#include "game/story/Conversation.h"

namespace fleet {

class Conversation;

class VirtualFighting : public engine::Component {
    ENGINE_COMPONENT(VirtualFighting, engine::Component)
public:
    // A side at this many sectors or fewer starts the event and pauses the war.
    static constexpr int kStorySectors = 5;
    // A side needs more than this many sectors to attack.
    static constexpr int kMinAttackerSectors = 6;
    // The attack draw is a whole number from [0, kAttackDrawEnd).
    static constexpr int kAttackDrawEnd = 66;
    static constexpr int kPirateAttempts = 15;
    static constexpr int kVorraxSectors = 12;
    static constexpr int kLostReputation = -100;

    // Filled once as the scene starts, never emptied: sectors taken later still count as before.
    std::vector<engine::Handle<MapNodes>> faction1Sectors;
    std::vector<engine::Handle<MapNodes>> faction2Sectors;
    std::vector<engine::Handle<MapNodes>> pirateSectors;
    // Where each faction's search for a target starts.
    ENGINE_FIELD(engine::Handle<engine::Transform>, faction1Point);
    ENGINE_FIELD(engine::Handle<engine::Transform>, faction2Point);
    ENGINE_FIELD(engine::Handle<Conversation>, conversation);
    engine::Handle<MapDrawGraph> mapDrawGraph;

    // Hands the 12 nodes nearest the position to the losing faction in the force's colour, drops
    // at most one accepted mission aimed at each, and sets that faction's reputation to -100.
    void ChooseSectorsForVorrax(engine::Vector3 centerSectorPosition, const std::string& losingFaction);

    void Awake() override;
    void Start() override;

private:
    using NodeList = std::vector<engine::Handle<MapNodes>>;

    void SortNodes();
    // True when the event has just begun in this scene.
    bool StoryTrigger();
    bool WarPaused() const;
    bool StartEvent(const NodeList& winningSectors, const NodeList& losingSectors);
    void VorraxStarted(const NodeList& winningSectors, const NodeList& losingSectors);
    void MarkTheAttack();
    void FactionMove(const engine::Handle<engine::Transform>& origin, const NodeList& own, const NodeList& rival,
                     const std::string& side, bool MapNodes::*flag, engine::Color colour);
    void PiratesMove();
    MapNodes* PirateTarget(const NodeList& source) const;
    bool PirateFreeAround(const MapNodes& node) const;
    void Takeover(MapNodes& candidate, const std::string& side, bool MapNodes::*flag, engine::Color colour);
    static MapNodes* FindClosestNode(engine::Vector3 position, const NodeList& factionNodes);
    // The accepted missions' targets, as the deadline countdown left them at this scene's start.
    static std::vector<std::string> MissionLocations();
    static void RebuildMissionLocations();
    float LinkDistance() const;
};

}  // namespace fleet
