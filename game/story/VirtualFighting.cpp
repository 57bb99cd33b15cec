/*
 * Moves the war on the galaxy map forward by one step when the component starts. Start sorts the
 * child nodes by owner, lets StoryTrigger begin or call off the hostile force's event and, unless
 * the story holds the war, gives each faction and then the pirates one chance at a sector. The
 * sector lists are not updated by a takeover, so the three moves work from the same lists.
 * Ownership is written both to a node's flags and to the store, under "AreaOf" plus the object's
 * name. ChooseSectorsForVorrax stands apart from this and hands a block of sectors to the losing
 * faction.
 */
#include "game/story/VirtualFighting.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/nav/PointGraph.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/galaxy/AllMissionInfos.h"
#include "game/galaxy/MarkMissionsMap.h"
#include "game/state/FirstMonoScript.h"
#include "game/state/Helper.h"
#include "game/state/Saves.h"
#include "game/state/ShellNames.h"

namespace fleet {

namespace {

const std::string kAreaOf = "AreaOf";
const std::string kWinningFactionKey = "WinningFaction";
const std::string kVXDefeated = "VXDefeated";

bool Holds(const std::string& key) { return Saves::allSaves.strings.count(key) != 0; }

// A side with no sector is not story sized, so a side wiped out does not hold up the war for the
// others.
bool IsStorySized(std::size_t sectors) { return sectors >= 1 && sectors <= VirtualFighting::kStorySectors; }

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The owner's colour sits on the image of the node's first child. A node without a child or image
// gives null, which the callers test.
engine::Image* OwnerImage(const MapNodes& node) {
    engine::Transform* first = node.transform().childCount() > 0 ? node.transform().GetChild(0) : nullptr;
    return first ? first->GetComponent<engine::Image>() : nullptr;
}

// The pointer to member picks which of the three flags to raise. Clearing them all first leaves
// exactly one set, so SortNodes finds a single owner.
void SetOwnerFlags(MapNodes& node, bool MapNodes::*flag) {
    node.isFaction1Area = false;
    node.isFaction2Area = false;
    node.isPirateArea = false;
    node.*flag = true;
}

}  // namespace

void VirtualFighting::Awake() { mapDrawGraph = GetComponent<MapDrawGraph>(); }

void VirtualFighting::Start() {
    if (FirstMonoScript::activeSceneName == kTutorialScene) return;
    if (!mapDrawGraph) {
        engine::Log::Error("VirtualFighting: no MapDrawGraph beside it");
        return;
    }
    SortNodes();
    const bool justStarted = StoryTrigger();
    if (WarPaused() || justStarted) return;
    // The order matters when two sides pick the same node: the later takeover overwrites the flags
    // and the store entry of the earlier one.
    FactionMove(faction1Point, faction1Sectors, faction2Sectors, Helper::faction1, &MapNodes::isFaction1Area,
                mapDrawGraph->faction1Color);
    FactionMove(faction2Point, faction2Sectors, faction1Sectors, Helper::faction2, &MapNodes::isFaction2Area,
                mapDrawGraph->faction2Color);
    PiratesMove();
}

void VirtualFighting::SortNodes() {
    for (engine::Transform* child : transform().children()) {
        auto* node = child->GetComponent<MapNodes>();
        if (!node) continue;
        if (node->isFaction1Area) faction1Sectors.emplace_back(node);
        else if (node->isFaction2Area) faction2Sectors.emplace_back(node);
        else if (node->isPirateArea) pirateSectors.emplace_back(node);
    }
}

bool VirtualFighting::StoryTrigger() {
    // Once the cinematic is over, or while the player is in the threatened sector itself, the
    // stored event is left as it is.
    if (Holds(kVXCinematicOverKey) || FirstMonoScript::activeSceneName == Saves::GetString(kVorraxSectorKey))
        return false;
    const bool pending = Holds(kVorraxSectorKey);
    // A small faction starts the event with the other one as winner, but only when none is
    // pending. A count of 0 gets this far too and is turned away by StartEvent.
    if (faction1Sectors.size() <= kStorySectors) return !pending && StartEvent(faction2Sectors, faction1Sectors);
    if (faction2Sectors.size() <= kStorySectors) return !pending && StartEvent(faction1Sectors, faction2Sectors);
    // Neither faction is small any more, so a pending event is called off. The four keys go
    // together, as VorraxStarted stores them together; one left behind would still be read as part
    // of an event.
    if (pending)
        for (const std::string& key : {kVorraxSectorKey, kPirateAttackSectorKey, kWinningFactionKey, kLosingFactionKey})
            Saves::allSaves.strings.erase(key);
    return false;
}

bool VirtualFighting::WarPaused() const {
    if (IsStorySized(faction1Sectors.size()) || IsStorySized(faction2Sectors.size()) ||
        IsStorySized(pirateSectors.size()))
        return true;
    return Holds(kVXDefeated);
}

// A side wiped out has no sector for the force to arrive in, or none for the pirates to attack.
bool VirtualFighting::StartEvent(const NodeList& winningSectors, const NodeList& losingSectors) {
    if (winningSectors.empty() || losingSectors.empty()) {
        engine::Log::Warning("VirtualFighting: a faction holds no sector; the hostile force does not come");
        return false;
    }
    VorraxStarted(winningSectors, losingSectors);
    return true;
}

void VirtualFighting::VorraxStarted(const NodeList& winningSectors, const NodeList& losingSectors) {
    // The upper end of Range is excluded, so 3 sectors give index 0, 1 or 2. StartEvent has ruled
    // out empty lists, which this draw and the front() below both need.
    const MapNodes& vorrax = *losingSectors[engine::Random::Range(0, static_cast<int>(losingSectors.size()))];
    // Rebuilt from the saved missions first, so that the list read next matches them.
    RebuildMissionLocations();
    const std::vector<std::string> missionLocations = MissionLocations();
    const engine::Vector3 target = vorrax.transform().position();
    const MapNodes* pick = winningSectors.front().get();
    for (const auto& node : winningSectors) {
        const float farther = (node->transform().position() - target).sqrMagnitude();
        if (farther > (pick->transform().position() - target).sqrMagnitude() &&
            !Contains(missionLocations, pick->sectorName))
            pick = node.get();
    }
    // Nothing has been stored yet, so the event does not begin and a later Start can try again.
    // StartEvent still returns true, and the war rests for this scene.
    if (pick->gameObject().name() == FirstMonoScript::activeSceneName) return;
    auto& strings = Saves::allSaves.strings;
    // Object names are stored here, the same names that are compared with the active scene;
    // missions refer to a sector by its sectorName instead.
    strings[kVorraxSectorKey] = vorrax.gameObject().name();
    strings[kPirateAttackSectorKey] = pick->gameObject().name();
    const bool faction1Wins = pick->isFaction1Area;
    strings[kWinningFactionKey] = faction1Wins ? Helper::faction1 : Helper::faction2;
    strings[kLosingFactionKey] = faction1Wins ? Helper::faction2 : Helper::faction1;
    MarkTheAttack();
    if (!conversation) {
        engine::Log::Error("VirtualFighting: conversation is null; the greetings are not played");
        return;
    }
    conversation->factionIconsList.push_back(faction1Wins ? conversation->faction1Icon : conversation->faction2Icon);
    conversation->GreetingsOurFellowFriend();
}

// The map's marks may already stand for this scene; the attacked sector is marked at once.
void VirtualFighting::MarkTheAttack() {
    auto* marks = GetComponent<MarkMissionsMap>();
    if (!marks) return;
    marks->isNewMissionAccepted = true;
    marks->MarkMissionsOnMap();
}

void VirtualFighting::FactionMove(const engine::Handle<engine::Transform>& origin, const NodeList& own,
                                  const NodeList& rival, const std::string& side, bool MapNodes::*flag,
                                  engine::Color colour) {
    // The draw runs from 0 to kAttackDrawEnd - 1 and must exceed the number of own sectors, so a
    // growing side attacks more rarely. With 12 sectors a draw of 12 ends the move and 13 lets it
    // go on, provided 12 is above kMinAttackerSectors.
    const int h = engine::Random::Range(0, kAttackDrawEnd);
    const int n = static_cast<int>(own.size());
    if (n <= kMinAttackerSectors || n >= h) return;
    if (!origin) {
        engine::Log::Error("VirtualFighting: the reference point of " + side + " is null");
        return;
    }
    const bool rivalFirst = engine::Random::value() > 0.5f;
    const NodeList* targets = nullptr;
    // About half the time the rival is the target. Otherwise, or when the rival holds nothing, the
    // pirates are; with no pirate sectors either, the move lapses.
    if (rivalFirst && !rival.empty()) targets = &rival;
    else if (!pirateSectors.empty()) targets = &pirateSectors;
    if (!targets) return;
    // Only the nearest node is tried: if Takeover turns it down, the side gains nothing this time.
    if (MapNodes* candidate = FindClosestNode(origin->position(), *targets))
        Takeover(*candidate, side, flag, colour);
}

void VirtualFighting::PiratesMove() {
    const int m = engine::Random::Range(0, kAttackDrawEnd);
    const int n = static_cast<int>(pirateSectors.size());
    if (n <= kMinAttackerSectors || n >= m) return;
    const bool faction1First = engine::Random::value() > 0.5f;
    const NodeList* source = nullptr;
    if (faction1First && !faction1Sectors.empty()) source = &faction1Sectors;
    else if (!faction2Sectors.empty()) source = &faction2Sectors;
    if (!source) return;
    if (MapNodes* candidate = PirateTarget(*source))
        Takeover(*candidate, Helper::pirate, &MapNodes::isPirateArea, mapDrawGraph->pirateColor);
}

// Pirates would rather strike beyond the reach of their own sectors; the last try is taken anyway.
MapNodes* VirtualFighting::PirateTarget(const NodeList& source) const {
    MapNodes* node = nullptr;
    // The index draw needs a source that is not empty, which PiratesMove ensures. Each attempt
    // draws afresh, so the same node can come up twice.
    for (int attempt = 0; attempt < kPirateAttempts; ++attempt) {
        node = source[engine::Random::Range(0, static_cast<int>(source.size()))].get();
        if (PirateFreeAround(*node)) return node;
    }
    return node;
}

bool VirtualFighting::PirateFreeAround(const MapNodes& node) const {
    const engine::Vector3 at = node.transform().position();
    const auto found = engine::Physics2D::OverlapCircleAll({at.x, at.y}, LinkDistance());
    // An empty result is answered separately, because none_of would report it as free of pirates.
    if (found.empty()) return false;
    return std::none_of(found.begin(), found.end(), [](engine::Collider2D* collider) {
        // Unlike the sorted lists, the flags read here already show what the factions took over
        // earlier in the same step.
        const auto* other = collider->GetComponent<MapNodes>();
        return other && other->isPirateArea;
    });
}

void VirtualFighting::Takeover(MapNodes& candidate, const std::string& side, bool MapNodes::*flag,
                               engine::Color colour) {
    // Sectors with a mission and the one the player is in are left alone, both compared by
    // sectorName. These tests stand before the first write, so a refused node stays unchanged.
    if (Contains(MissionLocations(), candidate.sectorName)) return;
    const MapNodes* current = FirstMonoScript::instance ? FirstMonoScript::instance->currentMapNode.get() : nullptr;
    if (current && current->sectorName == candidate.sectorName) return;
    SetOwnerFlags(candidate, flag);
    Saves::allSaves.strings[kAreaOf + candidate.gameObject().name()] = side;
    engine::Image* image = OwnerImage(candidate);
    // A grey node keeps its grey on the map, although its flags and store entry have changed.
    if (image && image->color != MapNodes::grayColor) image->color = colour;
}

MapNodes* VirtualFighting::FindClosestNode(engine::Vector3 position, const NodeList& factionNodes) {
    MapNodes* closest = nullptr;
    float best = 0.0f;
    for (const auto& node : factionNodes) {
        // Squared distances sort nodes as true ones do, 9 before 16 as 3 before 4, without taking
        // a root. On a tie the earlier node stays; an empty list gives null.
        const float distance = (node->transform().position() - position).sqrMagnitude();
        if (!closest || distance < best) {
            closest = node.get();
            best = distance;
        }
    }
    return closest;
}

std::vector<std::string> VirtualFighting::MissionLocations() {
    if (AllMissionInfos::instance) return AllMissionInfos::instance->allMissionLocations;
    engine::Log::Error("VirtualFighting: no AllMissionInfos; no sector is kept for a mission");
    return {};
}

void VirtualFighting::RebuildMissionLocations() {
    if (!AllMissionInfos::instance) return;
    // Built aside and then moved in whole, with one entry for each saved mission, even one without
    // a location.
    std::vector<std::string> locations;
    for (const MissionInfos& mission : Saves::allSaves.allMissions)
        locations.push_back(mission.missionLocation.value_or(""));
    AllMissionInfos::instance->allMissionLocations = std::move(locations);
}

float VirtualFighting::LinkDistance() const {
    auto* graph = engine::FindObjectOfType<engine::PointGraph>(true);
    if (graph) return graph->maxDistance;
    engine::Log::Error("VirtualFighting: no path-finding graph; the pirates see no neighbours");
    return 0.0f;
}

void VirtualFighting::ChooseSectorsForVorrax(engine::Vector3 centerSectorPosition, const std::string& losingFaction) {
    if (!mapDrawGraph) {
        engine::Log::Error("VirtualFighting: no MapDrawGraph beside it; no sector is handed over");
        return;
    }
    // The flag and the reputation key are settled before anything is changed, so an unknown
    // faction name leaves map and store as they were.
    bool MapNodes::*flag = nullptr;
    std::string reputationKey;
    if (losingFaction == Helper::faction1) {
        flag = &MapNodes::isFaction1Area;
        reputationKey = "ReputationFaction1";
    } else if (losingFaction == Helper::faction2) {
        flag = &MapNodes::isFaction2Area;
        reputationKey = "ReputationFaction2";
    } else {
        engine::Log::Error("VirtualFighting: \"" + losingFaction + "\" names no faction; no sector is handed over");
        return;
    }
    std::vector<MapNodes*> nodes;
    for (engine::Transform* child : transform().children())
        if (auto* node = child->GetComponent<MapNodes>()) nodes.push_back(node);
    // Stable, so that of two nodes at one distance the earlier child comes first.
    std::stable_sort(nodes.begin(), nodes.end(), [&](const MapNodes* a, const MapNodes* b) {
        return (a->transform().position() - centerSectorPosition).sqrMagnitude() <
               (b->transform().position() - centerSectorPosition).sqrMagnitude();
    });
    // Keeps the nearest nodes whoever owns them; a map with no more than kVorraxSectors nodes is
    // taken whole.
    if (nodes.size() > kVorraxSectors) nodes.resize(kVorraxSectors);
    // The reputation is overwritten, whatever it was before.
    Saves::allSaves.ints[reputationKey] = kLostReputation;
    auto& missions = Saves::allSaves.allMissions;
    for (MapNodes* node : nodes) {
        SetOwnerFlags(*node, flag);
        Saves::allSaves.strings[kAreaOf + node->gameObject().name()] = losingFaction;
        // Searching from the back finds the last mission in the list aimed at this sector, and
        // only that one is removed. A mission without a location does not match.
        auto aimed = std::find_if(missions.rbegin(), missions.rend(),
                                  [&](const MissionInfos& m) { return m.missionLocation == node->sectorName; });
        // erase needs a forward iterator, and base() of a reverse one points one element further
        // on. For a match at index 2, aimed.base() is index 3 and std::next(aimed).base() is index
        // 2.
        if (aimed != missions.rend()) missions.erase(std::next(aimed).base());
        // The flags and the store name the losing faction as owner, while the map shows
        // vorraxColor. Grey nodes are painted here as well, unlike in Takeover.
        if (engine::Image* image = OwnerImage(*node)) image->color = mapDrawGraph->vorraxColor;
    }
}

}  // namespace fleet
