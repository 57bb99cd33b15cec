/*
 * Builds one job offer in steps, each relying on the one before. Start finds the board through the
 * parent, may hand the place to a card of another kind, then rolls a difficulty and searches the
 * map nodes for a target. A target that passes the checks is claimed in a list shared with other
 * offers, and a delayed routine prices the offer from the route. A press later copies the finished
 * fields into the board's panel. The board also carries state shared between its cards: whether an
 * escort was handed out, and which card is selected.
 */
#include "game/galaxy/MissionGen.h"

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/nav/PointGraph.h"
#include "engine/nav/RouteSearcher.h"
#include "game/galaxy/AllMissionInfos.h"
#include "game/galaxy/MapNodes.h"
#include "game/galaxy/MissionsPrefabGen.h"
#include "game/galaxy/TargetMover.h"
#include "game/outfitting/ShopRules.h"
#include "game/sector/BuyShipButton.h"
#include "game/sector/ShipSpawner.h"
#include "game/state/FirstMonoScript.h"
#include "game/state/Saves.h"
#include "game/state/ShellNames.h"

namespace fleet {
namespace {

engine::Vector2 OnMap(const engine::Transform& node) {
    const engine::Vector3 p = node.position();
    return {p.x, p.y};
}

std::shared_ptr<const engine::PathGraph> LinkGraph() {
    auto* graph = engine::FindObjectOfType<engine::PointGraph>(true);
    if (!graph) {
        engine::Log::Error("MissionGen: no path-finding graph of the map");
        return nullptr;
    }
    return graph->graph();
}

// The pointer to member lets one helper fetch whichever word the caller names; without the asset
// the word is simply empty.
std::string Localized(const engine::Asset<LocalizedTexts>& texts, engine::LocalizedString LocalizedTexts::*word) {
    return texts ? ((*texts).*word).GetLocalizedString() : std::string();
}

}  // namespace

// ---- the card's own rules -----------------------------------------------------------------------

std::int32_t MissionGen::DifficultyFor(float playerStrength) {
    if (playerStrength < kNormalStrength) return 1;
    if (playerStrength <= kHardStrength) return engine::Random::RangeInclusive(1, 2);
    return engine::Random::RangeInclusive(1, 3);
}

// Both limits belong to the easier side: 280 gives 1, 281 and 350 give 2, 351 gives 3.
std::int32_t MissionGen::EscortDifficulty(std::int32_t squaredDistance) {
    if (squaredDistance <= kEasyEscortDistance) return 1;
    if (squaredDistance <= kNormalEscortDistance) return 2;
    return 3;
}

// Whole-number division drops the remainder: a squared distance of 101 gives 15 jumps, 102 gives
// 16 and 400 gives 3 + 15 = 18.
std::int32_t MissionGen::Deadline(std::int32_t squaredDistance) {
    return squaredDistance / kDistancePerExtraJump + kBaseDeadline;
}

// The difficulty multiplies the base only, not the jump cost: 120.5 + 600 * 2 is 1320.5, paid as
// 1320.
std::int32_t MissionGen::Reward(float jumpCost, int base, std::int32_t difficulty) {
    return WholePart(jumpCost + static_cast<float>(base) * static_cast<float>(difficulty));
}

// ---- when the card starts -----------------------------------------------------------------------

void MissionGen::Start() {
    image = GetComponent<engine::Image>();
    currentSceneName = FirstMonoScript::activeSceneName;
    engine::Transform* parent = transform().parent();
    missionsPrefabGen = parent ? parent->gameObject().GetComponent<MissionsPrefabGen>() : nullptr;
    MissionsPrefabGen* board = missionsPrefabGen.get();
    if (!board) {
        engine::Log::Error("MissionGen: " + gameObject().name() + " is on no job board");
        return;
    }
    currentFaction = board->faction;
    // This comes after currentFaction is set, which the check reads, and before any target is
    // claimed, so a card that gives way here holds no sector.
    if (GivesWayAtStart()) return;
    difficulty = DifficultyFor(ShipSpawner::playerStrenght);
    currentMapNode = FindCurrentMapNode();
    if (!currentMapNode) {
        engine::Log::Error("MissionGen: no map node named " + currentSceneName + "; the offer stays empty");
        gameObject().SetActive(false);
        return;
    }
    // With no target in reach of the rules, an intercept hands over to a drawn kind, while the
    // other kinds hand over to an intercept, which has different owner rules.
    if (!LocationNameNDistane()) {
        GiveWay(mission == Mission::Intercept ? AnotherKind(Mission::PirateHunt) : board->interceptPrefab.get());
        return;
    }
    // The target is claimed at once, not after the pricing delay, so that cards searching in the
    // meantime already pass it over.
    TakeTarget();
    StartRoutine(CalculateReward());
}

// A pirate station offers no hunt of pirates; an intercept needs a side to intercept.
bool MissionGen::GivesWayAtStart() {
    // The middle kind passed on differs from the kind being refused, so the replacement is not
    // another hunt here, nor another intercept in the case below.
    if (mission == Mission::PirateHunt && currentFaction == Helper::pirate) {
        GiveWay(AnotherKind(Mission::Intercept));
        return true;
    }
    if (mission == Mission::Intercept && (IsOccupation() || NoSideToIntercept())) {
        GiveWay(AnotherKind(Mission::PirateHunt));
        return true;
    }
    return false;
}

// The invader holds the losing faction's sectors until it is beaten.
bool MissionGen::IsOccupation() const {
    const auto& strings = Saves::allSaves.strings;
    return strings.contains(kVXCinematicOverKey) && !strings.contains("VXDefeated");
}

// A pirate board always finds the factions; a faction's board needs a sector of another side.
bool MissionGen::NoSideToIntercept() const {
    // A side that still has any sector held by the other faction or the pirates can go on; only
    // when both totals are zero is there nobody to intercept. The stricter minimum per faction is
    // tested later, for each target.
    if (currentFaction == Helper::faction1)
        return MapNodes::faction2TotalSectors == 0 && MapNodes::piratesTotalSectors == 0;
    if (currentFaction == Helper::faction2)
        return MapNodes::faction1TotalSectors == 0 && MapNodes::piratesTotalSectors == 0;
    return false;
}

// An escort while the board has none yet, the middle kind, or a defence.
const engine::GameObject* MissionGen::AnotherKind(Mission middleKind) const {
    MissionsPrefabGen& board = *missionsPrefabGen;
    const float v = engine::Random::value();
    // One draw decides everything. A draw of 0.2 gives an escort the first time; once the board
    // has one, the same draw fails the next test too and ends as a defence. A draw of 0.5 gives
    // the middle kind and 0.9 a defence. The flag is set on the board, so the other cards see it.
    if (v <= kEscortShare && !board.escortMissionSpawned) {
        board.escortMissionSpawned = true;
        return board.escortPrefab.get();
    }
    if (v > kEscortShare && v <= kSecondKindShare)
        return (middleKind == Mission::Intercept ? board.interceptPrefab : board.pirateHuntPrefab).get();
    return board.defendPrefab.get();
}

// Kinds that cannot find a target may hand the place round and round; the chain stops in time.
void MissionGen::GiveWay(const engine::GameObject* next) {
    // The first card has giveWays 0 and each replacement one more, so a card that already carries
    // 8 makes no further replacement.
    if (giveWays >= kMaxGiveWays) {
        engine::Log::Warning("MissionGen: " + std::to_string(kMaxGiveWays) +
                             " cards in a row found no offer to make; the place stays empty");
    } else if (!next || !next->GetComponent<MissionGen>()) {
        engine::Log::Error("MissionGen: the job board has no card to give way to");
    } else {
        // The new card goes under the same parent because its Start looks for the board there, and
        // it takes over this card's position.
        engine::GameObject* card = engine::Instantiate(*next, transform().parent());
        card->transform().SetLocalPosition(transform().localPosition());
        // The count has to be handed on before the new card's Start runs, or the chain would begin
        // again at zero and could go on without end.
        card->GetComponent<MissionGen>()->giveWays = giveWays + 1;
        card->SetActive(true);
    }
    // Reached in every case, so this card disappears whether or not a replacement was made.
    gameObject().SetActive(false);
}

engine::GameObject* MissionGen::FindCurrentMapNode() const {
    const engine::GameObject* nodes = missionsPrefabGen->mapNodesParent.get();
    if (!nodes) return nullptr;
    // Nodes are matched by object name, which must equal the scene name. A null result makes Start
    // hide the card.
    for (engine::Transform* child : nodes->transform().children())
        if (child->gameObject().name() == currentSceneName) return &child->gameObject();
    return nullptr;
}

// ---- the target ---------------------------------------------------------------------------------

// A few draws at random keep the offers varied; one pass in order finds a target wherever one is.
bool MissionGen::LocationNameNDistane() {
    // Random draws may repeat an index, so 15 misses do not prove that no target exists; the
    // ordered pass below settles it.
    for (int attempt = 0; attempt < kTargetTries; ++attempt)
        if (TryTarget(engine::Random::RangeInclusive(0, kTargetNodes - 1))) return true;
    for (int index = 0; index < kTargetNodes; ++index)
        if (TryTarget(index)) return true;
    return false;
}

bool MissionGen::TryTarget(int index) {
    // The nodes' parent is not tested here because Start goes on to the search only after
    // FindCurrentMapNode found a node under it.
    const engine::Transform& nodes = missionsPrefabGen->mapNodesParent->transform();
    // A map with fewer than 65 nodes is allowed; a draw past its end just counts as a miss.
    if (index >= nodes.childCount()) return false;
    engine::GameObject& picked = nodes.GetChild(index)->gameObject();
    MapNodes* target = picked.GetComponent<MapNodes>();
    if (!target) return false;
    const engine::Vector2 offset = OnMap(picked.transform()) - OnMap(currentMapNode->transform());
    // These fields are written before the target is judged, because Suits reads distance and
    // locationFaction from them. A refused target leaves its values behind until the next try
    // overwrites them; the search stops at the first success, so the fields then describe the
    // accepted target. The distance stays squared: an offset of (10, 15) gives 325.
    distance = WholePart(offset.sqrMagnitude());
    missionLocationMapNode = target;
    missionLocationNodeButton = picked.GetComponent<engine::Button>();
    locationFaction = OwnerSide(*target);
    return Suits(*target);
}

bool MissionGen::Suits(const MapNodes& target) const {
    // The plain comparisons come first and the path-graph lookup last, so most unsuitable sectors
    // are turned down without it.
    if (!DistanceSuits() || !OwnerSuits()) return false;
    if ((mission == Mission::Defend || mission == Mission::Intercept) && !HasStation(target)) return false;
    // The current sector is at distance zero, which passes the upper limit of every kind but the
    // escort, so it has to be ruled out by name.
    if (target.gameObject().name() == currentSceneName) return false;
    const AllMissionInfos* infos = AllMissionInfos::instance.get();
    // The list holds display names, the same ones TakeTarget adds. Without AllMissionInfos this
    // test is skipped and two offers may share a target.
    if (infos && std::ranges::count(infos->allMissionLocationsNJobBoard, target.sectorName) > 0) return false;
    return IsReachable(target);
}

bool MissionGen::DistanceSuits() const {
    // An escort also has a lower limit. With the default fields it needs a squared distance from
    // 100 to 400, that is 10 to 20 map units.
    if (mission == Mission::Escort) return distance >= minDistanceEscort && distance <= maxDistanceEscort;
    return distance <= maxMissionDistance;
}

// A sector nobody holds has no station and no side to work for or against.
bool MissionGen::OwnerSuits() const {
    if (locationFaction.empty()) return false;
    // Hunts, defences and escorts stay within the board's own side; only an intercept goes to
    // another side.
    if (mission != Mission::Intercept) return locationFaction == currentFaction;
    if (locationFaction == currentFaction) return false;
    // A faction down to 10 sectors is no longer a target, while one with 11 still is. An owner
    // that is neither faction has no such minimum.
    if (locationFaction == Helper::faction1) return MapNodes::faction1TotalSectors >= kMinSectorsToIntercept;
    if (locationFaction == Helper::faction2) return MapNodes::faction2TotalSectors >= kMinSectorsToIntercept;
    return true;
}

// The story's sector and the losing faction's sectors under the occupation keep no station.
bool MissionGen::HasStation(const MapNodes& target) const {
    if (target.gameObject().name() == Saves::GetString(kVorraxSectorKey)) return false;
    // Both parts are needed: the losing faction's sectors are refused only once the occupation key
    // is in the saves.
    return !(Saves::allSaves.strings.contains(kVXCinematicOverKey) &&
             Saves::GetString(kLosingFactionKey) == locationFaction);
}

bool MissionGen::IsReachable(const MapNodes& target) const {
    const std::shared_ptr<const engine::PathGraph> graph = LinkGraph();
    if (!graph) return false;
    // Map nodes and graph points are separate things, so each end is first matched to its nearest
    // point. If either has none, the target counts as unreachable.
    const auto from = graph->NearestPoint(OnMap(currentMapNode->transform()));
    const auto to = graph->NearestPoint(OnMap(target.transform()));
    return from && to && graph->Reachable(*from, *to);
}

void MissionGen::TakeTarget() {
    locationName = missionLocationMapNode->sectorName;
    // The name stays claimed even if pricing has not happened yet; without the list the offer is
    // still made, only unclaimed.
    if (AllMissionInfos* infos = AllMissionInfos::instance.get())
        infos->allMissionLocationsNJobBoard.push_back(locationName);
    else
        engine::Log::Error("MissionGen: no mission deadlines in this scene to keep the offer's target apart");
}

// ---- the price ----------------------------------------------------------------------------------

float MissionGen::JumpCostToTarget() const {
    std::shared_ptr<const engine::PathGraph> graph = LinkGraph();
    // A missing graph or end adds nothing to the reward, which then rests on base and difficulty
    // alone.
    if (!graph || !currentMapNode || !missionLocationMapNode) return 0.0f;
    // The same search the fleet marker makes, answered at once.
    engine::RouteSearcher searcher(std::move(graph));
    std::vector<engine::Vector3> route;
    searcher.Request(OnMap(currentMapNode->transform()), OnMap(missionLocationMapNode->transform()),
                     [&route](const engine::RouteResult& result) {
                         if (result.succeeded) route = result.path;
                     });
    searcher.Tick();
    return TargetMover::RouteCost(route, static_cast<int>(BuyShipButton::allSC.size()));
}

engine::Routine MissionGen::CalculateReward() {
    // Until the wait ends, reward, fee, reputation and deadline keep the values they had before,
    // and the difficulty is still the one rolled in Start.
    co_await engine::WaitForSecondsRealtime(kPricingDelay);
    const float jumpCost = JumpCostToTarget();
    missionType = MissionName(mission);
    const int base = DrawBase();
    // An escort's rolled difficulty is replaced before the reward and reputation use it. At
    // squared distance 300 it becomes 2, so a jump cost of 50 and a base of 600 pay 50 + 1200 =
    // 1250, with reputation 2 and 300 / 102 + 15 = 17 jumps.
    if (mission == Mission::Escort) difficulty = EscortDifficulty(distance);
    reward = Reward(jumpCost, base, difficulty);
    if (rewardTxt) rewardTxt->text = std::to_string(reward);
    missionFee = engine::Random::RangeInclusive(kFeeMin, kFeeMax);
    reputation = difficulty;
    completeBefor = Deadline(distance);
}

int MissionGen::DrawBase() const {
    // Intercepts and escorts draw from the higher range, defences and hunts from the lower one;
    // the ranges overlap between 500 and 599.
    if (mission == Mission::Intercept || mission == Mission::Escort)
        return engine::Random::RangeInclusive(kFarBaseMin, kFarBaseMax);
    return engine::Random::RangeInclusive(kNearBaseMin, kNearBaseMax);
}

// ---- the information panel ----------------------------------------------------------------------

void MissionGen::ShowMissionInfo() {
    MissionsPrefabGen* board = missionsPrefabGen.get();
    if (!board) {
        engine::Log::Error("MissionGen: " + gameObject().name() + " is on no job board");
        return;
    }
    if (board->clickSound) board->clickSound->Play();
    // Pressing the selected card again plays the sound but leaves the selection and the panel
    // alone. It also ensures that the previous image below is not this card's own, whose sprite
    // would otherwise be set back to normal.
    if (image && board->previousSelectedMission == image.get()) return;
    if (board->acceptButton && !board->acceptButton->gameObject().activeSelf())
        board->acceptButton->gameObject().SetActive(true);
    if (image) image->sprite = board->selectedSprite;
    // The old card gets its normal sprite back before the board's handle is moved to this one, as
    // afterwards nothing here would lead to it.
    if (engine::Image* previous = board->previousSelectedMission.get()) previous->sprite = board->normalSprite;
    board->previousSelectedMission = image;
    board->missionGen = this;
    FillInfoPanel(*board);
}

void MissionGen::FillInfoPanel(MissionsPrefabGen& board) const {
    // Each text is optional on the board, so a panel lacking one still gets the rest.
    if (board.infoPanel) board.infoPanel->SetActive(true);
    if (board.missionFeeTxt) board.missionFeeTxt->text = std::to_string(missionFee);
    if (board.locationTxt) board.locationTxt->text = Localized(localizedTexts, &LocalizedTexts::sector) + " " + locationName;
    if (board.completeBeforeTxt)
        board.completeBeforeTxt->text = std::to_string(completeBefor) + " " + Localized(localizedTexts, &LocalizedTexts::jump);
    if (board.reputationTxt) board.reputationTxt->text = "+" + std::to_string(reputation);
    // The escort text is the fallback, taken for whatever is not one of the three kinds tested.
    const engine::LocalizedString* description = mission == Mission::PirateHunt ? &board.pirateHuntDesc
                                                 : mission == Mission::Defend   ? &board.defendStationDesc
                                                 : mission == Mission::Intercept ? &board.interceptDesc
                                                                                 : &board.escortDesc;
    if (board.missionDescTxt) board.missionDescTxt->text = description->GetLocalizedString();
    engine::Text* difficultyLine = board.difficultyTxt.get();
    if (!difficultyLine) return;
    // An escort's danger lies on the road, so its difficulty is not told.
    if (mission == Mission::Escort) {
        difficultyLine->text = "???";
        return;
    }
    // Any value other than 1, 2 or 3 would leave the words of the card shown before.
    if (difficulty == 3) difficultyLine->text = hard.GetLocalizedString();
    else if (difficulty == 2) difficultyLine->text = normal.GetLocalizedString();
    else if (difficulty == 1) difficultyLine->text = easy.GetLocalizedString();
    if (engine::Transform* holder = difficultyLine->transform().parent()) holder->gameObject().SetActive(true);
}

}  // namespace fleet
