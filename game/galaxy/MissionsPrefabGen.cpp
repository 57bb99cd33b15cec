/*
 * Deals a station's offer cards and turns the accepted one into a saved mission. Start takes the
 * board's side from the current map node and begins the timed deal, which holds input off until
 * EndDealing. Acceptance then works on missionGen, the chosen card: Refused tests the limit and
 * the fee, and Accept charges the fee, stores the record and has the displays refreshed. The side
 * must be known by then, as it goes into the record, the draw of a defence's enemy and the
 * freighter's spawn.
 */
#include "game/galaxy/MissionsPrefabGen.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/galaxy/CurrentMissions.h"
#include "game/galaxy/Escort.h"
#include "game/galaxy/MapNodes.h"
#include "game/galaxy/MarkMissionsMap.h"
#include "game/galaxy/TargetMover.h"
#include "game/outfitting/ShopRules.h"
#include "game/sector/ShipSpawner.h"
#include "game/state/GameResources.h"
#include "game/state/Saves.h"

namespace fleet {
namespace {

const std::string kFeeMoneyKey = "Money";
// Above this draw a defence is against the other side.
constexpr float kAttackerShare = 0.5f;

}  // namespace

// Gives null for null, so callers need no separate test for an empty template slot.
const MissionGen* MissionsPrefabGen::CardOf(const engine::GameObject* card) {
    return card ? card->GetComponent<MissionGen>() : nullptr;
}

void MissionsPrefabGen::Awake() {
    if (targetMover) targetMover->ScanGraph();
    else engine::Log::Error("MissionsPrefabGen: targetMover is null");
}

void MissionsPrefabGen::Start() {
    if (const MapNodes* node = CurrentMapNode()) faction = OwnerSide(*node);
    if (faction.empty()) engine::Log::Error("MissionsPrefabGen: the current sector has no owner to give missions");
    if (animateUpward) errorTxt = animateUpward->GetComponent<engine::Text>();
    if (targetMover) {
        // The callback holds a handle instead of a bare pointer, so it answers null once the board
        // is gone. It reads missionGen at each call and so follows the current choice.
        const engine::Handle<MissionsPrefabGen> self(this);
        targetMover->shownOfferNodeButton = [self]() -> engine::Button* {
            const MissionGen* shown = self ? self->missionGen.get() : nullptr;
            return shown ? shown->missionLocationNodeButton.get() : nullptr;
        };
    }
    ShowCounter();
    StartRoutine(Deal());
}

// Hidden before the deal is over, the board must not keep every input waiting.
void MissionsPrefabGen::OnDisable() {
    // The input flag is shared through Saves, so it is cleared here only in mid-deal; clearing it
    // at another time could lift a lock set by other code.
    if (dealing_) EndDealing();
}

void MissionsPrefabGen::ShowCounter() {
    if (!activeMissionsText) return;
    activeMissionsText->text = activeMissions.GetLocalizedString() + ": (" +
                               std::to_string(Saves::allSaves.allMissions.size()) + "/" +
                               std::to_string(kMaxAcceptedMissions) + ")";
}

// ---- dealing ------------------------------------------------------------------------------------

engine::Routine MissionsPrefabGen::Deal() {
    // Both locks go on before the first wait. The cards come at about 0.2, 0.4, 0.6, 0.8 and 1.0
    // s, and the unlock follows 0.5 s after the last, at about 1.5 s.
    dealing_ = true;
    if (canvasGraphicRaycaster) canvasGraphicRaycaster->SetEnabled(false);
    Saves::DisableAllInputs = true;
    if (EscortRuns()) escortMissionSpawned = true;
    for (int place = 0; place < kOffers; ++place) {
        co_await engine::WaitForSecondsRealtime(kDealInterval);
        DealCard(place);
    }
    co_await engine::WaitForSecondsRealtime(kUnlockDelay);
    EndDealing();
}

// While an escort runs no board offers another.
bool MissionsPrefabGen::EscortRuns() {
    // Looked up with find, since operator[] would add the key to the save. A missing key means
    // that no escort runs.
    const auto held = Saves::allSaves.bools.find(Escort::kEscortOnKey);
    return held != Saves::allSaves.bools.end() && held->second;
}

// Once an escort card is on the board, dealt or given way to, or one runs, no escort is dealt.
void MissionsPrefabGen::TakeEscortsOut() {
    // The list itself is cut, so escorts stay out of the board's remaining draws. A slot that
    // holds no offer card is left in.
    std::erase_if(missionPrefabs, [](const engine::Handle<engine::GameObject>& card) {
        const MissionGen* gen = CardOf(card.get());
        return gen && gen->mission == Mission::Escort;
    });
}

// A drawn template stays in the list, so a kind other than the escort can come up more than once.
// A draw that finds no usable template leaves its place empty; it is not repeated.
void MissionsPrefabGen::DealCard(int place) {
    if (escortMissionSpawned) TakeEscortsOut();
    if (missionPrefabs.empty()) {
        engine::Log::Error("MissionsPrefabGen: no card templates to deal");
        return;
    }
    const engine::GameObject* drawn =
        missionPrefabs[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(missionPrefabs.size())))].get();
    const MissionGen* kind = CardOf(drawn);
    if (!kind) {
        engine::Log::Error("MissionsPrefabGen: a card template is no offer card");
        return;
    }
    engine::GameObject* card = engine::Instantiate(*drawn, &transform());
    if (kind->mission == Mission::Escort) escortMissionSpawned = true;
    if (place < static_cast<int>(missionPositions.size()) && missionPositions[static_cast<std::size_t>(place)])
        card->transform().SetLocalPosition(missionPositions[static_cast<std::size_t>(place)]->localPosition());
    else
        engine::Log::Error("MissionsPrefabGen: no place for offer " + std::to_string(place + 1));
    card->SetActive(true);
}

void MissionsPrefabGen::EndDealing() {
    dealing_ = false;
    if (canvasGraphicRaycaster) canvasGraphicRaycaster->SetEnabled(true);
    Saves::DisableAllInputs = false;
}

// ---- accepting ----------------------------------------------------------------------------------

void MissionsPrefabGen::AcceptMission() {
    MissionGen* card = missionGen.get();
    if (!card) {
        engine::Log::Error("MissionsPrefabGen: no offer chosen to accept");
        return;
    }
    // Refused reads missionGen without a test of its own, so the null check above has to come
    // first.
    if (Refused()) return;
    Accept(*card);
}

// Five missions held come first; then the fee, which needs more money than it asks.
bool MissionsPrefabGen::Refused() {
    if (Saves::allSaves.allMissions.size() >= kMaxAcceptedMissions) {
        Refuse(&LocalizedTexts::completeAlreadyAcceptedMissions);
        return true;
    }
    const auto money = Saves::allSaves.floats.find(kFeeMoneyKey);
    // The comparison is strict: a fee of 100 is refused with 100 in hand and accepted with 101,
    // which leaves 1. A save without a money entry is refused too.
    if (money == Saves::allSaves.floats.end() || !(money->second > static_cast<float>(missionGen->missionFee))) {
        Refuse(&LocalizedTexts::notEnoughCreditsToAcceptMission);
        return true;
    }
    return false;
}

void MissionsPrefabGen::Refuse(engine::LocalizedString LocalizedTexts::*message) {
    if (errorSound) errorSound->Play();
    if (errorTxt) errorTxt->text = localizedTexts ? ((*localizedTexts).*message).GetLocalizedString() : std::string();
    if (animateUpward) animateUpward->gameObject().SetActive(true);
    else engine::Log::Error("MissionsPrefabGen: animateUpward is null");
    StartRoutine(LockAcceptButton());
}

engine::Routine MissionsPrefabGen::LockAcceptButton() {
    if (!acceptButton) co_return;
    acceptButton->interactable = false;
    co_await engine::WaitForSecondsRealtime(kRefusalLock);
    // Tested again, as the button may be gone by the end of the wait.
    if (acceptButton) acceptButton->interactable = true;
}

void MissionsPrefabGen::Accept(MissionGen& card) {
    if (mapRedDot) mapRedDot->SetActive(true);
    card.gameObject().SetActive(false);
    if (infoPanel) infoPanel->SetActive(false);
    if (GameResources* money = GameResources::instance.get()) money->ChangeMoney(-static_cast<float>(card.missionFee));
    else engine::Log::Error("MissionsPrefabGen: no money counter to charge the fee");
    // Called once per acceptance, because a defence draws its enemy at random and the field and
    // the record must carry the same result.
    oppositeFaction = OppositeFactionFor(card);
    if (card.mission == Mission::Escort) StartFreighter();
    MissionInfos record;
    record.missionLocation = card.locationName;
    record.completeBefore = card.completeBefor;
    record.reward = card.reward;
    record.difficulty = card.difficulty;
    record.missionType = card.missionType;
    record.reputation = card.difficulty;
    record.faction = faction;
    // Left unset for an escort, so it is saved as null and not as an empty string.
    if (card.mission != Mission::Escort) record.oppositeFaction = oppositeFaction;
    Saves::allSaves.allMissions.push_back(record);
    engine::Log::Trace("MissionsPrefabGen: accepted " + DescribeMission(record));
    // Forgets the card, so a further press finds no offer and cannot charge or record it again.
    missionGen.reset();
    if (acceptButton) acceptButton->gameObject().SetActive(false);
    if (markMissionsMap) markMissionsMap->isNewMissionAccepted = true;
    if (currentMissions) currentMissions->PopulateNewMissions();
    else engine::Log::Error("MissionsPrefabGen: currentMissions is null");
    if (successSound) successSound->Play();
    // Counts the save's missions, so it has to follow the push_back above.
    ShowCounter();
}

// An escort fights nobody.
std::string MissionsPrefabGen::OppositeFactionFor(const MissionGen& card) const {
    switch (card.mission) {
        case Mission::Defend: return DefendAttacker();
        case Mission::Intercept: return card.locationFaction;
        case Mission::PirateHunt: return Helper::pirate;
        case Mission::Escort: return {};
    }
    return {};
}

void MissionsPrefabGen::StartFreighter() {
    if (shipSpawner) shipSpawner->FreighterSpawn(faction);
    else engine::Log::Error("MissionsPrefabGen: no spawner to bring the escort's freighter");
}

// On a Faction1 board a draw of 0.7 gives Faction2 while that side holds sectors, and the pirates
// when its count is 0; a draw of 0.5 or less gives the pirates outright. The last line serves a
// pirate board, and also a board whose side is empty, without looking at sector counts.
std::string MissionsPrefabGen::DefendAttacker() const {
    const bool high = engine::Random::value() > kAttackerShare;
    if (faction == Helper::faction1) return high && MapNodes::faction2TotalSectors != 0 ? Helper::faction2 : Helper::pirate;
    if (faction == Helper::faction2) return high && MapNodes::faction1TotalSectors != 0 ? Helper::faction1 : Helper::pirate;
    return high ? Helper::faction1 : Helper::faction2;
}

}  // namespace fleet
