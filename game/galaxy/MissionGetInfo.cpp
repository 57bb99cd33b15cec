/*
 * Fills the missions page's one information panel from the record of the mission panel that was
 * pressed. Start must run first: it finds the page among the parents and derives the kind's name
 * that ShowDifficulty compares, while saveObject has to be set from outside before a press. The
 * text lines belong to the page, so a press writes over what an earlier panel left there. A line
 * that is not wired up is skipped and the others are still filled.
 */
#include "game/galaxy/MissionGetInfo.h"

#include "engine/core/Log.h"
#include "game/galaxy/CurrentMissions.h"

namespace fleet {
namespace {

// Shows or hides the holder a line of the information panel sits in.
void ShowHolder(const engine::Text& line, bool shown) {
    if (engine::Transform* holder = line.transform().parent()) holder->gameObject().SetActive(shown);
}

// The member pointer lets one helper read any text of the asset behind a single null test. Without
// the asset the word is empty, and the number or name beside it still shows.
std::string Word(const engine::Asset<LocalizedTexts>& texts, engine::LocalizedString LocalizedTexts::*word) {
    return texts ? ((*texts).*word).GetLocalizedString() : std::string();
}

}  // namespace

void MissionGetInfo::Start() {
    missionType = MissionName(mission);
    currentMissions = gameObject().GetComponentInParent<CurrentMissions>(true);
}

void MissionGetInfo::ShowMissionInfo() {
    CurrentMissions* page = currentMissions.get();
    if (!page || !saveObject) {
        engine::Log::Error("MissionGetInfo: " + gameObject().name() + " has no missions page or no mission");
        return;
    }
    const MissionInfos& shown = *saveObject;
    if (page->clickSound) page->clickSound->Play();
    if (page->infoPanel) page->infoPanel->SetActive(true);
    ShowDifficulty(*page, shown);
    if (page->locationTxt)
        page->locationTxt->text = Word(localizedTexts, &LocalizedTexts::sector) + " " + shown.missionLocation.value_or("");
    if (engine::Text* deadline = page->completeBeforeTxt.get()) {
        // The limit itself is still told: 100 jumps are shown, 101 hide the line.
        const bool told = shown.completeBefore <= kLongestToldDeadline;
        if (told) deadline->text = std::to_string(shown.completeBefore) + " " + Word(localizedTexts, &LocalizedTexts::jump);
        ShowHolder(*deadline, told);
    }
    if (page->missionDescTxt) {
        // Escort is the fallback of this chain, so a kind added to Mission would get the escort's
        // description until it has a branch here.
        const engine::LocalizedString& description = mission == Mission::PirateHunt ? page->pirateHuntDesc
                                                     : mission == Mission::Defend   ? page->defendStationDesc
                                                     : mission == Mission::Intercept ? page->interceptDesc
                                                                                     : page->escortDesc;
        page->missionDescTxt->text = description.GetLocalizedString();
    }
    if (page->missionFrom) {
        const std::string giver = shown.faction.value_or("");
        if (giver == Helper::faction1) page->missionFrom->text = page->faction1Localized.GetLocalizedString();
        else if (giver == Helper::faction2) page->missionFrom->text = page->faction2Localized.GetLocalizedString();
        else if (giver == Helper::pirate) page->missionFrom->text = page->pirateLocalized.GetLocalizedString();
    }
    if (engine::Text* reward = page->rewardTxt.get()) {
        if (shown.reward != 0) reward->text = std::to_string(shown.reward);
        // Set for both outcomes, since an earlier mission without a reward may have left the
        // holder hidden.
        ShowHolder(*reward, shown.reward != 0);
    }
}

// An escort's danger lies on the road, so its difficulty is not told.
void MissionGetInfo::ShowDifficulty(const CurrentMissions& page, const MissionInfos& shown) const {
    engine::Text* line = page.difficultyTxt.get();
    if (!line) return;
    if (missionType == Helper::escortMission) {
        line->text = "???";
        return;
    }
    if (shown.difficulty == 1) line->text = easy.GetLocalizedString();
    else if (shown.difficulty == 2) line->text = normal.GetLocalizedString();
    else if (shown.difficulty == 3) line->text = hard.GetLocalizedString();
    ShowHolder(*line, true);
}

}  // namespace fleet
