/*
 * Drives research through keys in Saves::allSaves: a bool marks a finished item, an int holds its
 * remaining jumps, a string names the one now running, and floats hold the points of each line.
 * Awake counts the running item down and may finish it; Start then grants points and opens the
 * next item of each line, so an item finished in Awake already counts there. Choosing an item
 * through ShowSubject stores it in researchSubject, and ResearchTech acts on that stored choice.
 */
#include "game/outfitting/Research.h"

#include <algorithm>
#include <array>

#include "engine/core/Log.h"
#include "game/combat/BeamSpawner.h"
#include "game/combat/FighterSpawner.h"
#include "game/combat/MissileSpawner.h"
#include "game/combat/ProjectileSpawner.h"
#include "game/combat/ShipUpgrade.h"
#include "game/combat/Utility.h"
#include "game/state/FirstMonoScript.h"
#include "game/state/PageManager.h"
#include "game/state/ShellNames.h"
#include "game/state/Saves.h"

namespace fleet {

namespace {

// Not in the first sector scene after the menu or the tutorial.
constexpr int kFirstScoringScene = 2;

// The line name becomes part of the key: "Laser" adds to "PlayerLaserPoint".
void AddPoints(const std::string& line, float points) {
    Saves::allSaves.floats["Player" + line + "Point"] += points;
}

// Ties a line's buttons to its unlock keys by position: button i is opened by the absence of key
// i. A null key ends a shorter line.
struct Chain {
    Research::Buttons Research::*buttons;
    std::array<const char*, 3> keys;
};

// Keys stand in the order they must be unlocked, so reordering them changes which item opens next.
const std::array<Chain, 8> kChains{{
    {&Research::laserButtons, {"Laser2Unlocked", "Laser3Unlocked", nullptr}},
    {&Research::beamButtons, {"Beam2Unlocked", "Beam3Unlocked", "BeamATBUnlocked"}},
    {&Research::missileButtons, {"Missile2Unlocked", "Missile3Unlocked", "MissileSerpentUnlocked"}},
    {&Research::utilityButtons, {"Utility2Unlocked", "Utility3Unlocked", nullptr}},
    {&Research::upgradeButtons, {"Upgrade2Unlocked", "Upgrade3Unlocked", nullptr}},
    {&Research::fighterButtons, {"Fighter2Unlocked", "Fighter3Unlocked", nullptr}},
    {&Research::hyperDriveButtons, {"HyperDrive2Unlocked", "HyperDrive3Unlocked", "HyperDrive4Unlocked"}},
    {&Research::sensorRangeButtons, {"SensorRange2Unlocked", "SensorRange3Unlocked", nullptr}},
}};

void ShowObject(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

// Tests that the entry exists, not its value: CountDown leaves it in place at 0, so it also
// records that the research was paid for.
bool HasDaysLeft(const std::string& unlockKey) {
    return Saves::allSaves.ints.contains(unlockKey + Research::kDaysLeftSuffix);
}

// Each further module adds less, and nothing is added past five: 3 modules give 2.4, while 5 and 7
// both give 3.0. The early return keeps the index from going below 0.
float Research::PointsForModules(int count) {
    if (count <= 0) return 0.0f;
    constexpr std::array<float, 5> kPoints{1.0f, 1.8f, 2.4f, 2.8f, 3.0f};
    return kPoints[static_cast<std::size_t>(std::min(count, 5) - 1)];
}

// Jumps are sector scenes entered; the tutorial counts none.
void Research::Awake() {
    if (!IsMenuOrTutorial(FirstMonoScript::activeSceneName)) CountDown();
}

void Research::CountDown() {
    auto& strings = Saves::allSaves.strings;
    const auto running = strings.find(kCurrentlyResearching);
    if (running == strings.end()) return;
    // A copy, because the stored string is erased below while the name is still needed for the
    // log.
    const std::string unlock = running->second;
    // A duration of 3 goes to 2, 1 and 0, finishing on the third jump. Anything below 0 finishes
    // as well.
    const std::int32_t left = --Saves::allSaves.ints[unlock + kDaysLeftSuffix];
    if (left > 0) return;
    ShowObject(redDot, true);
    // OpenChains and ShowSubject look only for the key's presence, so writing it is what unlocks
    // the item.
    Saves::allSaves.bools[unlock] = true;
    strings.erase(kCurrentlyResearching);
    engine::Log::Trace("Research: " + unlock + " done");
}

// The player now sees what the red dot announced.
void Research::Start() {
    ShowObject(redDot, false);
    if (PageManager::gameScene >= kFirstScoringScene) GrantPoints();
    OpenChains();
    if (researchButtonText && Saves::allSaves.strings.contains(kCurrentlyResearching))
        researchButtonText->text = inProgressLocalized.GetLocalizedString();
}

// Granted before the items show, so their labels read the new totals.
void Research::GrantPoints() {
    const std::array<std::pair<const char*, int>, 5> modules{{
        {"Laser", ProjectileSpawner::playerLaserCount},
        {"Beam", BeamSpawner::playerBeamCount},
        {"Missile", MissileSpawner::playerMissileCount},
        {"Utility", Utility::playerUtilityCount},
        {"Upgrade", ShipUpgrade::playerUpgradeCount},
    }};
    for (const auto& [line, count] : modules)
        if (count > 0) AddPoints(line, PointsForModules(count));
    // Fighters earn one point each without a cap: 7 fighters give 7 points, where 7 lasers give 3.
    if (FighterSpawner::playerFighterCount > 0)
        AddPoints("Fighter", static_cast<float>(FighterSpawner::playerFighterCount));
    // These two lines have no modules to count and get a flat point per grant.
    AddPoints("HyperDrive", 1.0f);
    AddPoints("SensorRange", 1.0f);
    for (ResearchSubject* item : GetComponentsInChildren<ResearchSubject>()) item->Refresh();
}

// The first absent key of a line opens its button.
void Research::OpenChains() {
    // With Laser2Unlocked present and Laser3Unlocked absent, step 1 enables laserButtons[1] and
    // the line stops. Buttons are only switched on here, so the others keep the state they had.
    for (const Chain& chain : kChains) {
        const Buttons& buttons = this->*chain.buttons;
        for (std::size_t step = 0; step < chain.keys.size() && chain.keys[step]; ++step) {
            if (Saves::allSaves.bools.contains(chain.keys[step])) continue;
            if (step < buttons.size() && buttons[step]) buttons[step]->interactable = true;
            break;
        }
    }
}

// The counts are static and would outlive the page; Start has already turned them into points.
void Research::OnDisable() {
    ProjectileSpawner::playerLaserCount = 0;
    BeamSpawner::playerBeamCount = 0;
    MissileSpawner::playerMissileCount = 0;
    Utility::playerUtilityCount = 0;
    ShipUpgrade::playerUpgradeCount = 0;
    FighterSpawner::playerFighterCount = 0;
}

void Research::ShowPanel(engine::GameObject* panel) {
    // Hiding comes first: when the same panel is chosen again, the opposite order would leave it
    // hidden.
    if (prevInfoPanel) prevInfoPanel->SetActive(false);
    if (panel) panel->SetActive(true);
    prevInfoPanel = panel;
}

void Research::ShowSubject(ResearchSubject& subject) {
    ShowObject(infoPanel, true);
    researchSubject = &subject;
    if (subjectTitle) subjectTitle->text = subject.moduleName;
    ShowPanel(subject.infoPanel.get());
    const auto label = [&](const engine::LocalizedString& text) {
        if (researchButtonText) researchButtonText->text = text.GetLocalizedString();
    };
    const auto duration = [&](const std::string& value) {
        if (durationText) durationText->text = value;
    };
    const auto startable = [&](bool on) {
        if (researchButton) researchButton->interactable = on;
    };
    const std::string jumps = " " + jumpsLocalized.GetLocalizedString();
    // Finished is tested before running, so a completed item cannot be offered or shown as in
    // progress even if its flag is still set.
    if (Saves::allSaves.bools.contains(subject.unlockKey)) {
        startable(false);
        label(finishedLocalized);
        duration("");
    } else if (subject.isResearching) {
        startable(false);
        label(inProgressLocalized);
        duration(std::to_string(Saves::allSaves.ints[subject.unlockKey + kDaysLeftSuffix]) + jumps);
    } else {
        startable(true);
        label(researchLocalized);
        duration(std::to_string(subject.duration) + jumps);
    }
}

// Shares prevInfoPanel with ShowSubject, so a panel opened by either one is closed by the other.
// The chosen research item stays as it was.
void Research::GetOnlyInfo(engine::GameObject* panel) {
    ShowObject(infoPanel, false);
    ShowPanel(panel);
}

void Research::ResearchTech() {
    ResearchSubject* subject = researchSubject.get();
    if (!subject) {
        engine::Log::Error("Research: no research item chosen");
        return;
    }
    const bool paid = HasDaysLeft(subject->unlockKey);
    // A reference into the store, so the subtraction below changes the saved total directly.
    float& points = Saves::allSaves.floats[subject->pointKey];
    // Written as a negated comparison so that a total that is not a number also counts as too
    // little. A paid item passes whatever the total.
    if (!(points >= static_cast<float>(subject->pointsRequired)) && !paid) {
        if (errorSound) errorSound->Play();
        return;
    }
    if (researchButton) researchButton->interactable = false;
    subject->isResearching = true;
    // With 5 points and a price of 3, the first start leaves 2 and stores the full duration; a
    // resumed item keeps both its points and its remaining jumps.
    if (!paid) {
        points -= static_cast<float>(subject->pointsRequired);
        Saves::allSaves.ints[subject->unlockKey + kDaysLeftSuffix] = subject->duration;
    }
    // Only one name fits here. Starting another item replaces it, and the earlier one keeps its
    // jump count for a later free resume.
    Saves::allSaves.strings[kCurrentlyResearching] = subject->unlockKey;
    if (researchButtonText) researchButtonText->text = inProgressLocalized.GetLocalizedString();
    // Off and on again reruns the item's enable step, so this must follow the changes to the store
    // above.
    subject->gameObject().SetActive(false);
    subject->gameObject().SetActive(true);
    if (successSound) successSound->Play();
}

}  // namespace fleet
