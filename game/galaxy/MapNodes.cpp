/*
 * Keeps a sector node's owner, colour, labels and selection pulse in step with the save store.
 * Awake settles the owner first, because everything after it reads the owner flags; an ordinary
 * node then colours itself and makes its label a moment later, while the current node waits, sets
 * the spawn hints and closes the map page. Spawn hints and fight marks depend on the flags of
 * neighbouring nodes, so they are worked out after a delay or when the map is next opened, not in
 * Awake. In the tutorial scene Awake and Start do nothing.
 */
#include "game/galaxy/MapNodes.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/Text.h"
#include "game/galaxy/CheckForMissions.h"
#include "game/state/FirstMonoScript.h"
#include "game/state/Helper.h"
#include "game/state/Reputation.h"
#include "game/state/Saves.h"
#include "game/state/ShellNames.h"

namespace fleet {

// Static values outlive a scene, and TakeOwner only ever adds to the totals, so without this the
// next scene's nodes would count on top of the last one's.
static engine::ResetHook resetMapNodesStatics([] {
    MapNodes::faction1TotalSectors = 0;
    MapNodes::faction2TotalSectors = 0;
    MapNodes::piratesTotalSectors = 0;
    MapNodes::grayColor = MapNodes::kGrayColor;
});

namespace {

const std::string kAreaOfKey = "AreaOf";
const std::string kVXDefeatedKey = "VXDefeated";
// Kept for the whole run so that OwnerSide can return a reference to it for a node without an
// owner.
const std::string kNoSide;

bool StoreHolds(const std::string& key) { return Saves::allSaves.strings.count(key) != 0; }
bool InTutorial() { return FirstMonoScript::activeSceneName == kTutorialScene; }

}  // namespace

bool MapNodes::IsCurrentNode() const { return gameObject().name() == FirstMonoScript::activeSceneName; }

const std::string& MapNodes::OwnerSide() const {
    if (isFaction1Area) return Helper::faction1;
    if (isFaction2Area) return Helper::faction2;
    if (isPirateArea) return Helper::pirate;
    return kNoSide;
}

// The empty test matters: a node without an owner has an empty side too, and would otherwise count
// as owned by an empty name.
bool MapNodes::IsOwnedBy(const std::string& side) const { return !side.empty() && OwnerSide() == side; }

void MapNodes::Awake() {
    if (InTutorial()) return;
    // Has to come before the routine, since Colour needs both the owner flags and the mapDrawGraph
    // found here.
    TakeOwner();
    woke = true;
    childImage = FirstChildImage();
    StartRoutine(IfCurrentScene());
}

// The current node may close the map page before the label's delayed call is due (the opening
// crawl of a new game holds game time), and closing the page cancels it: the label is then made
// as the map opens.
void MapNodes::OnEnable() {
    // A label still due is left to its delayed call, and one already made is not made twice.
    if (woke && !stationLevelSpawned && !IsInvoking("SpawnStationLevel")) SpawnStationLevel();
}

void MapNodes::Start() {
    if (InTutorial()) return;
    pageManager = engine::FindObjectOfType<PageManager>();
    if (pageManager) levelLoader = pageManager->GetComponent<LevelLoader>();
    else engine::Log::Error("MapNodes: no page manager");
    image = GetComponent<engine::Image>();
    // Taken before Pulse begins to write over the image's colour.
    if (image) defaultColor = image->color;
}

void MapNodes::Update() {
    if (selected) Pulse();
}

// The store decides the owner once the sector has been seen; until then the placed flags write it.
void MapNodes::TakeOwner() {
    grayColor = kGrayColor;
    engine::GameObject* parent = gameObject().parentObject();
    mapDrawGraph = parent ? parent->GetComponent<MapDrawGraph>() : nullptr;
    const std::string key = kAreaOfKey + gameObject().name();
    auto stored = Saves::allSaves.strings.find(key);
    if (stored != Saves::allSaves.strings.end()) {
        const std::string& owner = stored->second;
        if (owner != Helper::faction1 && owner != Helper::faction2 && owner != Helper::pirate) {
            engine::Log::Warning("MapNodes: " + key + " holds \"" + owner + "\", which names no side; the placed owner stays");
            return;
        }
        // All three flags are written, so a stored owner also clears the flag the node was placed
        // with.
        isFaction1Area = owner == Helper::faction1;
        isFaction2Area = owner == Helper::faction2;
        isPirateArea = owner == Helper::pirate;
    } else {
        if (OwnerSide().empty()) {
            engine::Log::Trace("MapNodes: " + gameObject().name() + " has no owner");
            return;
        }
        // From the next load on, this entry decides the owner and the placed flags no longer
        // count.
        Saves::allSaves.strings[key] = OwnerSide();
    }
    // A node without an owner has already returned, so the last branch can only mean the pirates.
    if (isFaction1Area) ++faction1TotalSectors;
    else if (isFaction2Area) ++faction2TotalSectors;
    else ++piratesTotalSectors;
}

// The current node waits for the scene to settle, then closes the map page; the page is its own
// ancestor, so closing it comes last.
engine::Routine MapNodes::IfCurrentScene() {
    if (!IsCurrentNode()) {
        // Scheduled before Colour but run after it, which SpawnStationLevel needs because it reads
        // the colour to tell whether the owner is visible.
        Invoke("SpawnStationLevel", kStationLevelDelay);
        Colour();
        co_return;
    }
    // Real seconds, so the node gets on with its work even while game time is held.
    co_await engine::WaitForSecondsRealtime(kCurrentNodeDelay);
    SetSpawnHints();
    Colour();
    HideMapPage();
}

// The hint names the side that may come over from a neighbouring sector. A faction1 sector with a
// faction2 node nearby sets spawnFaction2, and the reverse. A pirate sector gives a hint only when
// the pirate-attack key is stored and the losing faction holds a node nearby. With no such
// neighbour the spawner's flags are left as they are.
void MapNodes::SetSpawnHints() {
    std::vector<MapNodes*> nearby = NodesNearby();
    auto near = [&](const std::string& side) {
        return std::any_of(nearby.begin(), nearby.end(), [&](const MapNodes* n) { return n->IsOwnedBy(side); });
    };
    std::string faction;
    if (isFaction1Area) {
        if (near(Helper::faction2)) faction = Helper::faction2;
    } else if (isFaction2Area) {
        if (near(Helper::faction1)) faction = Helper::faction1;
    } else if (isPirateArea && StoreHolds(kPirateAttackSectorKey)) {
        const std::string losing = Saves::GetString(kLosingFactionKey);
        if ((losing == Helper::faction1 || losing == Helper::faction2) && near(losing)) faction = losing;
    }
    if (faction.empty()) return;
    if (!shipSpawner) {
        engine::Log::Error("MapNodes: shipSpawner is null on " + gameObject().name());
        return;
    }
    if (faction == Helper::faction1) shipSpawner->spawnFaction1 = true;
    else shipSpawner->spawnFaction2 = true;
}

void MapNodes::HideMapPage() {
    engine::GameObject* page = &gameObject();
    for (int i = 0; i < kMapPageLevelsUp && page; ++i) page = page->parentObject();
    if (!page) {
        engine::Log::Error("MapNodes: no map page four levels above " + gameObject().name());
        return;
    }
    page->SetActive(false);
}

engine::Image* MapNodes::FirstChildImage() const {
    engine::Transform* first = transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
    return first ? first->GetComponent<engine::Image>() : nullptr;
}

// mapDrawGraph must be set, which Colour checks before calling. Null means that the node has no
// owner.
const engine::Color* MapNodes::OwnerColour() const {
    if (isFaction1Area) return &mapDrawGraph->faction1Color;
    if (isFaction2Area) return &mapDrawGraph->faction2Color;
    if (isPirateArea) return &mapDrawGraph->pirateColor;
    return nullptr;
}

// An absent key reads as the 0 the reputation component creates.
int MapNodes::ReputationWith(const std::string& side) {
    const std::string& key = side == Helper::faction1   ? Reputation::faction1Key
                             : side == Helper::faction2 ? Reputation::faction2Key
                                                        : Reputation::pirateKey;
    // Looked up with find because indexing the map would add the missing key to the save data.
    auto it = Saves::allSaves.ints.find(key);
    return it == Saves::allSaves.ints.end() ? 0 : it->second;
}

// Owners show within the sensor range, or anywhere the player is well known to them; after the
// arrival cinematic the losing faction's sectors show the invader's colour.
void MapNodes::Colour() {
    childImage = FirstChildImage();
    if (!childImage) {
        engine::Log::Error("MapNodes: " + gameObject().name() + " has no owner image on its first child");
        return;
    }
    if (!mapDrawGraph) {
        engine::Log::Error("MapNodes: no MapDrawGraph on the parent of " + gameObject().name());
        return;
    }
    if (!CheckForMissions::instance) {
        engine::Log::Error("MapNodes: no mission controller");
        return;
    }
    if (!targetMover || !targetMover->aILerp) {
        engine::Log::Error("MapNodes: no fleet marker on the targetMover of " + gameObject().name());
        return;
    }
    engine::Vector3 marker = targetMover->aILerp->transform().position();
    engine::Vector3 here = transform().position();
    float dx = marker.x - here.x, dy = marker.y - here.y;
    float squared = dx * dx + dy * dy;
    const engine::Color* owner = OwnerColour();
    // The squared distance is compared with sensorRange as it stands, so the range counts in
    // squared map units: a value of 100 reaches 10 units from the marker.
    if (squared < static_cast<float>(CheckForMissions::instance->sensorRange)) {
        if (owner) childImage->color = *owner;
    } else if (owner && ReputationWith(OwnerSide()) >= kKnownOwnerReputation) {
        childImage->color = *owner;
    } else {
        childImage->color = grayColor;
    }
    // Comes after the range test so that it overrides its result: these sectors show the invader's
    // colour even where the owner would have stayed gray.
    const std::string losing = Saves::GetString(kLosingFactionKey);
    if (StoreHolds(kVXCinematicOverKey) && (losing == Helper::faction1 || losing == Helper::faction2) &&
        IsOwnedBy(losing))
        childImage->color = mapDrawGraph->vorraxColor;
}

void MapNodes::SpawnStationLevel() {
    // A gray node gets no label or fight mark, as either would tell the player about a sector that
    // is out of sight. The exact comparison works because Colour copies grayColor unchanged.
    if (!childImage || childImage->color == grayColor || stationLevelSpawned || IsCurrentNode()) return;
    MakeStationLevelLabel();
    MakeFightMarkIfAtWar();
}

void MapNodes::MakeStationLevelLabel() {
    if (!stationLevelPrefab || !targetMover) {
        engine::Log::Error("MapNodes: stationLevelPrefab or targetMover is null on " + gameObject().name());
        return;
    }
    engine::GameObject* label = engine::Instantiate(*stationLevelPrefab, &transform());
    engine::Transform* first = label->transform().childCount() > 0 ? label->transform().GetChild(0) : nullptr;
    auto* text = first ? first->GetComponent<engine::Text>() : nullptr;
    if (text) text->text = std::to_string(stationLevel);
    else engine::Log::Error("MapNodes: the station-level label has no text on its first child");
    // Made hidden and handed to targetMover's list, through which it can be reached later.
    label->SetActive(false);
    targetMover->mapNodesStationLevel.emplace_back(label);
    // Set only once a label exists, so a failed attempt is tried again when the node is next
    // enabled.
    stationLevelSpawned = true;
}

void MapNodes::MakeFightMarkIfAtWar() {
    std::vector<MapNodes*> nearby = NodesNearby();
    // The list includes this node, which does no harm: with at most one owner flag set, a node is
    // never at war with itself.
    if (std::none_of(nearby.begin(), nearby.end(), [&](const MapNodes* n) { return AtWarWith(*n); })) return;
    if (!fightPrefab) {
        engine::Log::Error("MapNodes: fightPrefab is null on " + gameObject().name());
        return;
    }
    engine::Instantiate(*fightPrefab, &transform());
}

// Not the same from both ends: once the VXDefeated key is stored, a pirate node is at war with
// either faction, but a faction node never counts pirates as its enemy. In such a pair only the
// pirate node gets the mark.
bool MapNodes::AtWarWith(const MapNodes& other) const {
    if (isFaction1Area) return other.isFaction2Area;
    if (isFaction2Area) return other.isFaction1Area;
    return isPirateArea && StoreHolds(kVXDefeatedKey) && (other.isFaction1Area || other.isFaction2Area);
}

// Every node whose collider overlaps the circle, this one among them, each once. A node counts
// when its centre lies within the radius plus its trigger's radius.
std::vector<MapNodes*> MapNodes::NodesNearby() const {
    engine::Vector3 here = transform().position();
    std::vector<MapNodes*> nodes;
    for (engine::Collider2D* collider : engine::Physics2D::OverlapCircleAll({here.x, here.y}, kNeighbourRadius)) {
        auto* node = collider->GetComponent<MapNodes>();
        // A node with several colliders in the circle comes up once for each, so repeats are
        // dropped; colliders without a MapNodes are passed over.
        if (node && std::find(nodes.begin(), nodes.end(), node) == nodes.end()) nodes.push_back(node);
    }
    return nodes;
}

void MapNodes::Pulse() {
    if (!image) return;
    // Real time keeps the pulse going while the game is paused. The phase runs from 0 to 2 and is
    // folded back above 1, so 1.5 becomes 0.5.
    float phase = std::fmod(engine::Time::realtimeSinceStartup(), kPulsePeriod);
    pingPong = phase <= 1.0f ? phase : kPulsePeriod - phase;
    // Eases the change at both ends of the pulse: 0.25 gives about 0.16, 0.5 stays 0.5 and 0.75
    // gives about 0.84.
    float s = pingPong * pingPong * (3.0f - 2.0f * pingPong);
    color = {startColor.r + (endColor.r - startColor.r) * s, startColor.g + (endColor.g - startColor.g) * s,
             startColor.b + (endColor.b - startColor.b) * s, startColor.a + (endColor.a - startColor.a) * s};
    image->color = color;
}

void MapNodes::GoToSelectedScene() {
    if (!levelLoader) {
        engine::Log::Error("MapNodes: no scene loader");
        return;
    }
    // The node's object name is used as the scene name, so renaming the object changes where it
    // leads, as well as its key in the save store.
    levelLoader->LoadLevelUsingString(gameObject().name());
}

}  // namespace fleet
