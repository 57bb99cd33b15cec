/*
 * Switches between the pages of the scene's interface and controls what goes with them: pauses,
 * game speed, auto saves, and the controls and warnings about factions. Exactly which pause is in
 * force is spread over separate flags for pages, the in-game pause button and the pause page, and
 * resuming one consults the others where they must hold. Awake takes the normal physics step that
 * speed changes multiply, and Start collects the child pages that GoToSelectedPage hides. Auto
 * saves, icon fades and warnings run as routines on real time, so they go on while the game stands
 * still.
 */
#include "game/state/PageManager.h"

#include "engine/audio/AudioMixer.h"
#include "engine/cloud/CloudSlotNames.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Settings.h"
#include "engine/ui/EventSystem.h"
#include "game/state/CloudLoadGame.h"
#include "game/state/FirstMonoScript.h"
#include "game/state/GameResources.h"
#include "game/state/Helper.h"
#include "game/state/Saves.h"
#include "game/state/ShellNames.h"

namespace fleet {

// Starts the save clock at the present moment, so the quit page has a sensible time to count from
// before the first auto save.
static engine::ResetHook resetPageManagerStatics([] {
    PageManager::gameScene = 0;
    PageManager::lastSaveTime = engine::Time::WallClockNow();
});

namespace {

// The mixer's parameter and the player's stored setting have different names. Muting touches only
// the mixer, so the stored volume is there to return to.
const std::string kEffectsVolume = "SFXVol";
const std::string kStoredEffectsVolume = "SFXUIVol";

}  // namespace

void PageManager::SetEffectsVolume(float dB) { engine::AudioMixer::Instance().SetFloat(kEffectsVolume, dB); }

// Without a stored setting the volume is 0 dB, which leaves the level unchanged.
float PageManager::StoredEffectsVolume() { return engine::Settings::GetFloat(kStoredEffectsVolume, 0.0f); }

// ---- life cycle ---------------------------------------------------------------------------------

void PageManager::Awake() {
    // Must be read while the step is still at its normal length. Every speed multiplies this
    // value, and OnDisable and the level loader put it back.
    fixedDeltaTime = engine::Time::fixedDeltaTime();
    SetEffectsVolume(StoredEffectsVolume());
    GatherMapNodes();
    isPaused = false;
    isInGamePause = false;
    // Counts the sectors entered in a row: the menu or tutorial gives 0, the first sector after it
    // 1, the next 2.
    gameScene = IsMenuOrTutorial(FirstMonoScript::activeSceneName) ? 0 : gameScene + 1;
}

void PageManager::Start() {
    ShowMobileObjects();
    canvasGroup = GetComponent<engine::CanvasGroup>();
    cam = engine::Camera::main();
    pages.clear();
    // Only direct children count as pages; nested objects are not hidden by a page change.
    for (engine::Transform* child : transform().children()) pages.emplace_back(&child->gameObject());
    TakeSaveIconColors();
    const std::string& scene = FirstMonoScript::activeSceneName;
    // An auto save writes this key, so a sector entered without it belongs to a game that has not
    // been saved there yet.
    isFirstIntroScene = !Saves::allSaves.strings.contains(kContinueSectorKey) && !IsMenuOrTutorial(scene);
    TakeWarningGroup();
    if (scene != kMainMenuScene) StartRoutine(KeepCameraDetails());
    GiveLosingFactionTheHostileForceIcon();
    // Restarts the save clock for a game just begun or loaded; otherwise the quit page would count
    // from a save of the previous game.
    if (GameResources::isFirstScene) lastSaveTime = engine::Time::WallClockNow();
}

// The faction lists wake before the page manager; a scene without sides has none.
void PageManager::OnEnable() {
    if (FirstMonoScript::activeSceneName == kMainMenuScene || !EnemyAllyList::instance) return;
    // The source is remembered so that OnDisable unsubscribes from the same object, even if the
    // static instance has changed by then.
    relationSource = EnemyAllyList::instance;
    relationSubscription = relationSource->enemyAddedOrRemoved.Subscribe(
        [this](const std::string& faction) { UpdateFactionIconColors(faction); });
}

void PageManager::OnDisable() {
    // A faster speed has stretched the physics step, and the setting is global, so it is put back
    // before this object goes.
    engine::Time::SetFixedDeltaTime(fixedDeltaTime);
    // The subscribed callback holds a bare pointer to this object and must not outlast it.
    if (relationSource) relationSource->enemyAddedOrRemoved.Unsubscribe(relationSubscription);
    relationSource.reset();
}

void PageManager::GatherMapNodes() {
    if (!mapNodesParent) return;
    for (engine::Transform* node : mapNodesParent->transform().children()) mapNodes.emplace_back(&node->gameObject());
}

// An object in both lists ends up active, because the second loop runs last.
void PageManager::ShowMobileObjects() {
    for (auto& object : disableInMobile)
        if (object) object->SetActive(false);
    for (auto& object : enableInMobile)
        if (object) object->SetActive(true);
}

void PageManager::TakeSaveIconColors() {
    if (!saveIconSR) return;
    fullAlpha = saveIconSR->color;
    // Keeps the icon's own red, green and blue, so a fade changes nothing but its opacity.
    zeroAlpha = fullAlpha;
    zeroAlpha.a = 0.0f;
}

void PageManager::TakeWarningGroup() {
    if (warningTransform) warningCanvasGroup = warningTransform->GetComponent<engine::CanvasGroup>();
}

// Applies once the cinematic's key is in the save, and only in sectors. If the losing faction is
// neither of the two, both icons stay as they are.
void PageManager::GiveLosingFactionTheHostileForceIcon() {
    if (!Saves::allSaves.strings.contains(kVXCinematicOverKey) || IsMenuOrTutorial(FirstMonoScript::activeSceneName))
        return;
    std::string losing = Saves::GetString(kLosingFactionKey);
    if (losing == Helper::faction1) iconFaction1->sprite = VXIcon;
    else if (losing == Helper::faction2) iconFaction2->sprite = VXIcon;
}

// Waits in real time, so a pause does not delay it. The handles are tested after the wait, since
// their objects may have gone meanwhile.
engine::Routine PageManager::KeepCameraDetails() {
    co_await engine::WaitForSecondsRealtime(kCameraDetailsDelay);
    if (cam) {
        camOrthoSizeInStart = cam->orthographicSize;
        camTransformInStart = cam->transform().position();
    }
    if (aILerp) AILerpTransInStart = aILerp->transform().position();
}

// ---- pages --------------------------------------------------------------------------------------

void PageManager::GoToSelectedPage(engine::GameObject* obj) {
    // An empty page is refused before anything is hidden, so the current page stays usable.
    if (!obj) {
        engine::Log::Error("PageManager: no page to show");
        return;
    }
    // Input is off during the switch, so no half-changed page can be pressed.
    if (canvasGroup) canvasGroup->interactable = false;
    if (clickSound) clickSound->Play();
    // A page that is already open is hidden here as well and then shown again.
    for (auto& page : pages)
        if (page && page->activeSelf()) page->SetActive(false);
    obj->SetActive(true);
    if (canvasGroup) canvasGroup->interactable = true;
}

void PageManager::GoToMapPage(engine::GameObject* page) {
    mapAStar->SetActive(true);
    GoToSelectedPage(page);
}

// Clicks the real button, so opening the map by other means runs the same handlers.
void PageManager::CheckCanOpenMap() { actualMapButton->Click(); }

// Clicks instead of hiding the page directly, so whatever else the back button is wired to also
// runs.
void PageManager::RunBack(const engine::Handle<engine::Button>& backButton) { backButton->Click(); }

void PageManager::CloseMapOrFormationView() {
    if (mapAStar->activeInHierarchy()) RunBack(backButtonMapPage);
    else if (formationInsideCamera->activeInHierarchy()) RunBack(backButtonFormationPage);
}

// Makes one button both open and close its page. Opening pauses the game; closing leaves
// everything to the back button's handlers.
void PageManager::OpenOrClose(const engine::Handle<engine::GameObject>& page,
                              const engine::Handle<engine::Button>& backButton) {
    if (page->activeSelf()) {
        RunBack(backButton);
        return;
    }
    GoToSelectedPage(page.get());
    PauseGame();
}

void PageManager::OnClickFormation() {
    // The map is left first, so the two special views are never opened over each other.
    if (mapAStar->activeInHierarchy()) RunBack(backButtonMapPage);
    if (formationPage->activeSelf()) {
        RunBack(backButtonFormationPage);
        return;
    }
    GoToSelectedPage(formationPage.get());
    PauseGame();
    // Stores the current camera size, so it belongs only on the opening path; closing has returned
    // above.
    PauseCamSize();
    formationInsideCamera->SetActive(true);
}

void PageManager::OnClickMap() {
    if (formationInsideCamera->activeInHierarchy()) RunBack(backButtonFormationPage);
    if (mapPage->activeSelf()) RunBack(backButtonMapPage);
    else CheckCanOpenMap();
}

void PageManager::OnClickResearch() {
    // Comes before the page opens, so the pause set by OpenOrClose has the last word over anything
    // the back button does. The three handlers below keep the same order.
    CloseMapOrFormationView();
    OpenOrClose(researchPage, backButtonResearchPage);
}

void PageManager::OnClickLoadouts() {
    CloseMapOrFormationView();
    OpenOrClose(loadoutsPage, backButtonLoadoutsPage);
}

void PageManager::OnClickMissions() {
    CloseMapOrFormationView();
    OpenOrClose(missionsPage, backButtonMissionPage);
}

void PageManager::OnClickStation() {
    CloseMapOrFormationView();
    OpenOrClose(stationPage, backButtonStationPage);
}

void PageManager::QuitGame() { engine::World::Get().Quit(); }

// ---- pauses and speed ---------------------------------------------------------------------------

void PageManager::StopTime() {
    // Sets no flag itself; each caller records its own reason for the stop.
    engine::Time::SetTimeScale(0.0f);
    SetEffectsVolume(kMutedDb);
}

// The physics step grows with the speed to keep the number of steps per real second the same. With
// a normal step of 0.02 at 4x, the step is 0.08 and four game seconds pass each second: still 50
// steps.
void PageManager::RunAtSpeed() {
    engine::Time::SetTimeScale(static_cast<float>(timeSpeed));
    engine::Time::SetFixedDeltaTime(fixedDeltaTime * static_cast<float>(timeSpeed));
    SetEffectsVolume(StoredEffectsVolume());
}

void PageManager::PauseGame() {
    isPaused = true;
    StopTime();
}

// Leaving a page ends only the page's pause. If the player also paused with the in-game button,
// time stays stopped.
void PageManager::ResumeGame() {
    isPaused = false;
    if (isInGamePause) return;
    RunAtSpeed();
}

// Toggles the player's own pause, which survives opening and closing pages because ResumeGame
// respects its flag.
void PageManager::InGamePauseNResume() {
    if (isInGamePause) {
        isInGamePause = false;
        RunAtSpeed();
        if (inGamePauseNResumeImage) inGamePauseNResumeImage->sprite = normalImage;
        return;
    }
    isInGamePause = true;
    StopTime();
    if (inGamePauseNResumeImage) inGamePauseNResumeImage->sprite = selectedImage;
}

void PageManager::OnClickPause() {
    isInPausePage = true;
    StopTime();
    // Runs before the save check below, which reads the lists' targets.
    if (FirstMonoScript::activeSceneName != kTutorialScene && EnemyAllyList::instance)
        EnemyAllyList::instance->AllPlayerTargets();
    ShowWhetherSaveIsAllowed();
}

// Saving needs a calm sector: no hostile ships, no cinematic, no pursuers entering and no mission.
const engine::LocalizedString* PageManager::SaveRefusalFromPausePage() const {
    // The first reason that applies is the one shown, and null means saving is allowed. Outside
    // the tutorial, missing faction lists refuse the save just as hostile ships do.
    if (FirstMonoScript::activeSceneName == kTutorialScene) return &saveRefusedInTutorial;
    const EnemyAllyList* lists = EnemyAllyList::instance.get();
    if (!lists || !lists->playerAllTargetsSC.empty()) return &saveRefusedWithHostiles;
    if (lists->isCinematicScene) return &saveRefusedInCinematic;
    if (lists->hostileShipEnteringSector) return &saveRefusedWhileShipsEnter;
    if (ShipSpawner::missionInThisScene) return &saveRefusedDuringMission;
    return nullptr;
}

void PageManager::ShowWhetherSaveIsAllowed() {
    const engine::LocalizedString* refusal = SaveRefusalFromPausePage();
    if (saveButton) saveButton->interactable = !refusal;
    if (saveRefusedText) saveRefusedText->text = refusal ? refusal->GetLocalizedString() : "";
}

// The pause page can lie over another pause. Opened while the research page has the game paused,
// it closes without starting time again.
void PageManager::ResumeFromPausePage() {
    isInPausePage = false;
    if (isPaused || isInGamePause) return;
    RunAtSpeed();
}

void PageManager::IncreaseSpeed() {
    // Done even at the limit. A step up always makes a step down possible, except when the speed
    // was already at its maximum, where it was possible before.
    decreaseSpeedButton->interactable = true;
    if (timeSpeed >= kMaxSpeed) return;
    timeSpeed *= 2;
    // Tested again after doubling, so the button goes dead on the press that reaches the limit,
    // not one press later.
    if (timeSpeed >= kMaxSpeed) increaseSpeedButton->interactable = false;
    ApplyChangedSpeed();
}

void PageManager::DecreaseSpeed() {
    // The mirror of IncreaseSpeed: halving undoes one doubling, so 4x returns to 2x.
    increaseSpeedButton->interactable = true;
    if (timeSpeed <= kMinSpeed) return;
    timeSpeed /= 2;
    if (timeSpeed <= kMinSpeed) decreaseSpeedButton->interactable = false;
    ApplyChangedSpeed();
}

// While paused the new speed is only kept; the next resume runs at it.
void PageManager::ApplyChangedSpeed() {
    // A time scale of zero stands for every kind of pause, so no flag needs to be asked here.
    if (engine::Time::timeScale() != 0.0f) {
        engine::Time::SetTimeScale(static_cast<float>(timeSpeed));
        engine::Time::SetFixedDeltaTime(fixedDeltaTime * static_cast<float>(timeSpeed));
    }
    gameSpeedText->text = std::to_string(timeSpeed) + "x";
}

// Pairs with ResumeCamSize. A second call in between would store the pause size and lose the
// player's zoom.
void PageManager::PauseCamSize() {
    camSize = cam->orthographicSize;
    cam->orthographicSize = kPauseCamSize;
}

void PageManager::ResumeCamSize() { cam->orthographicSize = camSize; }

// ---- auto save ----------------------------------------------------------------------------------

bool PageManager::IsNoPlaceToSave() const {
    // Refuses the tutorial, a finished game, and the hostile force's sector until its pirate
    // attack is recorded.
    const std::string& scene = FirstMonoScript::activeSceneName;
    if (scene == kTutorialScene) return true;
    if (gameOverPage && gameOverPage->activeInHierarchy()) return true;
    return scene == Saves::GetString(kVorraxSectorKey) && !Saves::allSaves.strings.contains(kPirateAttackSectorKey);
}

// The place is checked once, before the routine starts, and not again during its steps.
void PageManager::SaveEverythingMidGame() {
    if (IsNoPlaceToSave()) return;
    StartRoutine(SaveProcess());
}

// Real time throughout, so a save goes on during a pause. The second write carries the condition
// the ships write meanwhile.
engine::Routine PageManager::SaveProcess() {
    co_await engine::WaitForSecondsRealtime(kSaveDelay);
    // Names this sector as the place to go on in, which is what a later continue reads.
    Saves::allSaves.strings[kContinueSectorKey] = FirstMonoScript::activeSceneName;
    SaveFleetCondition();
    Saves::allSaves.dateTime = DateTime::Now();
    TakeShopStock();
    // An early write, so there is already a file if the game closes during the blinking. Three
    // fades then give the condition routines time before the second write.
    Saves::SaveData(Saves::fullPathAutoSave);
    if (saveIconSR) saveIconSR->gameObject().SetActive(true);
    co_await FadeSaveIcon(zeroAlpha, fullAlpha);
    co_await FadeSaveIcon(fullAlpha, zeroAlpha);
    co_await FadeSaveIcon(zeroAlpha, fullAlpha);
    Saves::SaveData(Saves::fullPathAutoSave);
    // Follows the second write, so the upload is asked for only once the fuller record is stored.
    UploadAutoSave();
    lastSaveTime = engine::Time::WallClockNow();
    co_await FadeSaveIcon(fullAlpha, zeroAlpha);
    if (saveIconSR) saveIconSR->gameObject().SetActive(false);
}

// Each ship's condition write runs here, so it goes on if the ship is destroyed meanwhile.
void PageManager::SaveFleetCondition() {
    for (int slot = 1; slot <= kFleetSlots; ++slot) {
        engine::Handle<ShipController> ship = RosterShip(slot);
        // An empty slot loses its key, so a ship lost since the last save does not return on
        // loading.
        if (!ship) {
            Saves::allSaves.strings.erase(FleetSlotKey(slot));
            continue;
        }
        if (ship->shipStats) StartRoutine(ship->shipStats->SaveHullNShiedMain());
        else engine::Log::Error("PageManager: the ship in fleet slot " + std::to_string(slot) + " has no shipStats");
    }
}

void PageManager::TakeShopStock() {
    // With no stock on display the earlier list is kept, not replaced by an empty one. The stock
    // is recorded by object name.
    if (!spawnSlotsParent || spawnSlotsParent->transform().childCount() == 0) return;
    std::vector<std::string> stock;
    for (engine::Transform* slot : spawnSlotsParent->transform().children()) stock.push_back(slot->gameObject().name());
    Saves::allSaves.shopModules = std::move(stock);
}

void PageManager::SetSaveIconColor(engine::Color color) {
    if (saveIconSR) saveIconSR->color = color;
}

// Time is added before the colour is set, so the first frame already moves and the last one has a
// ratio of at least 1, the end of the fade.
engine::Routine PageManager::FadeSaveIcon(engine::Color from, engine::Color to) {
    float t = 0.0f;
    while (t < kBlinkSeconds) {
        t += engine::Time::unscaledDeltaTime();
        SetSaveIconColor(engine::Color::Lerp(from, to, t / kBlinkSeconds));
        co_await engine::NextFrame{};
    }
}

// A run started in a later scene than the splash has no kept object, and so no cloud saves.
void PageManager::UploadAutoSave() {
    if (CloudLoadGame::instance) CloudLoadGame::instance->OpenSavedGameWhenSaving(std::string(engine::kAutoSaveSlotName));
}

// ---- faction controls ---------------------------------------------------------------------------

void PageManager::ClosePopUp(engine::GameObject* parent) {
    // The part to hide is the second child, so a popup with fewer children is refused.
    if (!parent || parent->transform().childCount() < 2) {
        engine::Log::Error("PageManager: the popup has no second child");
        return;
    }
    parent->transform().GetChild(1)->gameObject().SetActive(false);
}

void PageManager::OpenClosePopup(engine::GameObject* panel) {
    if (!panel) {
        engine::Log::Error("PageManager: no popup to open");
        return;
    }
    if (panel->activeSelf()) {
        panel->SetActive(false);
        return;
    }
    panel->SetActive(true);
    OnOffAttack(*panel);
}

void PageManager::OnOffAttack(engine::GameObject& panel) {
    engine::EventSystem* events = engine::EventSystem::current();
    // The popup learns its faction from the name of the button just pressed, so that object must
    // be named exactly as the faction is in the lists.
    engine::GameObject* pressed = events ? events->currentSelectedGameObject() : nullptr;
    if (!pressed || !EnemyAllyList::instance) return;
    if (panel.transform().childCount() < 2) {
        engine::Log::Error("PageManager: the popup " + panel.name() + " has no two options");
        return;
    }
    bool attacked = EnemyAllyList::Holds(EnemyAllyList::instance->playerEnemiesTmp, pressed->name());
    // Exactly one option shows: the first child while the faction is not under attack, the second
    // while it is.
    panel.transform().GetChild(0)->gameObject().SetActive(!attacked);
    panel.transform().GetChild(1)->gameObject().SetActive(attacked);
}

void PageManager::AttackFaction(const std::string& factionName) {
    EnemyAllyList* lists = EnemyAllyList::instance.get();
    if (!lists) {
        engine::Log::Error("PageManager: EnemyAllyList is null");
        return;
    }
    // Asked before MakeHostile, because the alliance has to be judged as it stood before the
    // attack changes it.
    if (EnemyAllyList::Holds(lists->playerAllies, factionName) && ShipSpawner::missionInThisScene) {
        // Cleared first, so a further attack on an ally does not fail the same mission twice.
        ShipSpawner::missionInThisScene = false;
        FailSectorMission();
    }
    lists->MakeHostile(factionName);
    // Separate from the sector's mission: a task fails only when the attacked faction is the one
    // that gave it.
    if (shipSpawner && shipSpawner->taskFrom == factionName) shipSpawner->TaskFailed();
}

// Attacking an ally fails the mission running in the sector, whichever side gave it.
void PageManager::FailSectorMission() {
    if (!checkForMissions) {
        engine::Log::Error("PageManager: checkForMissions is null");
        return;
    }
    // A mission type outside these three fails nothing here.
    const std::string& type = checkForMissions->missionType;
    if (type == Helper::pirateHuntMission) checkForMissions->pirateHunt->MissionFailed();
    else if (type == Helper::defendStationMission) checkForMissions->defenceMission->MissionFailed();
    else if (type == Helper::interceptMission) checkForMissions->intercept->MissionFailed();
}

void PageManager::StopAttackFaction(const std::string& factionName) {
    if (!EnemyAllyList::instance) {
        engine::Log::Error("PageManager: EnemyAllyList is null");
        return;
    }
    EnemyAllyList::instance->StopAttackByPlayer(factionName);
}

// The enemy list is asked first and so wins over the ally list; a faction in neither is neutral.
// Unknown factions and calls without a relation source change nothing.
void PageManager::UpdateFactionIconColors(const std::string& faction) {
    engine::Image* icon = nullptr;
    if (faction == Helper::faction1) icon = iconFaction1.get();
    else if (faction == Helper::faction2) icon = iconFaction2.get();
    else if (faction == Helper::pirate) icon = iconPirate.get();
    if (!icon || !relationSource) return;
    if (EnemyAllyList::Holds(relationSource->playerEnemies, faction)) icon->color = Helper::enemyColor;
    else if (EnemyAllyList::Holds(relationSource->playerAllies, faction)) icon->color = Helper::allyColor;
    else icon->color = Helper::neutralColor;
}

std::string PageManager::RandomWarningLine() const {
    if (warningDialogs.empty()) return "";
    // The size is passed as the upper bound, which relies on Range leaving that bound out: three
    // lines give an index from 0 to 2.
    return warningDialogs[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(warningDialogs.size())))]
        .GetLocalizedString();
}

void PageManager::SetWarningAlpha(float alpha) {
    if (warningCanvasGroup) warningCanvasGroup->alpha = alpha;
}

// Runs on unscaled time, so a warning still fades in and out while the game is paused.
engine::Routine PageManager::FadeWarning(float from, float to) {
    float t = 0.0f;
    while (t < kWarningFadeSeconds) {
        t += engine::Time::unscaledDeltaTime();
        SetWarningAlpha(engine::Mathf::Lerp(from, to, t / kWarningFadeSeconds));
        co_await engine::NextFrame{};
    }
}

// The faction is taken by value, because the routine is still running after the caller's string
// may be gone. An unknown faction keeps the icon shown before.
engine::Routine PageManager::LerpWarningMessage1(std::string faction) {
    warningTransform->gameObject().SetActive(true);
    warningText->text = RandomWarningLine();
    if (faction == Helper::faction1) warningFactionIcon->sprite = faction1Icon;
    else if (faction == Helper::faction2) warningFactionIcon->sprite = faction2Icon;
    else if (faction == Helper::pirate) warningFactionIcon->sprite = pirateIcon;
    co_await FadeWarning(0.0f, 1.0f);
    // Sets full opacity exactly, whatever value the last fade step produced.
    SetWarningAlpha(1.0f);
    co_await engine::WaitForSecondsRealtime(kWarningHoldSeconds);
    // The fade-out is a routine of its own, so this one ends without waiting for it.
    StartRoutine(LerpWarningMessage2());
}

engine::Routine PageManager::LerpWarningMessage2() {
    co_await FadeWarning(1.0f, 0.0f);
    // Hidden only after the fade has finished; doing it earlier would cut the fade short.
    warningTransform->gameObject().SetActive(false);
}

}  // namespace fleet
