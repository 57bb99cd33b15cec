#pragma once
// The interface shell of the main menu, the tutorial and every sector scene: one full-screen page
// at a time, three independent pauses, the game speed with its physics step, the auto save, and the
// faction controls (relation icons, attack popups, the warning panel).
#include <chrono>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/localization/LocalizedString.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/combat/EnemyAllyList.h"
#include "game/galaxy/AILerp.h"
#include "game/galaxy/CheckForMissions.h"
#include "game/galaxy/TargetMover.h"
#include "game/sector/ShipSpawner.h"

namespace fleet {

class PageManager : public engine::Component {
    ENGINE_COMPONENT(PageManager, engine::Component)
public:
    using Objects = std::vector<engine::Handle<engine::GameObject>>;
    using Clock = std::chrono::system_clock;
    using LocalizedStrings = std::vector<engine::LocalizedString>;

    static constexpr int kMinSpeed = 1;
    static constexpr int kMaxSpeed = 8;
    static constexpr float kMutedDb = -80.0f;
    static constexpr float kPauseCamSize = 25.0f;
    static constexpr float kCameraDetailsDelay = 0.01f;
    static constexpr float kSaveDelay = 0.1f;
    static constexpr float kBlinkSeconds = 1.0f;
    static constexpr float kWarningFadeSeconds = 1.0f;
    static constexpr float kWarningHoldSeconds = 5.0f;

    // Sector scenes entered since the menu or the tutorial.
    static inline int gameScene = 0;
    static inline Clock::time_point lastSaveTime = Clock::now();

    // Pages and interface.
    ENGINE_FIELD(engine::Handle<engine::AudioSource>, clickSound);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, formationPage);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, mapPage);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, researchPage);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, loadoutsPage);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, missionsPage);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, stationPage);
    ENGINE_FIELD(engine::Handle<engine::Button>, backButtonFormationPage);
    ENGINE_FIELD(engine::Handle<engine::Button>, backButtonMapPage);
    ENGINE_FIELD(engine::Handle<engine::Button>, backButtonResearchPage);
    ENGINE_FIELD(engine::Handle<engine::Button>, backButtonLoadoutsPage);
    ENGINE_FIELD(engine::Handle<engine::Button>, backButtonMissionPage);
    ENGINE_FIELD(engine::Handle<engine::Button>, backButtonStationPage);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, formationInsideCamera);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, mapAStar);
    ENGINE_FIELD(engine::Handle<engine::Button>, actualMapButton);
    ENGINE_FIELD(engine::Handle<engine::Button>, mapButton);
    ENGINE_FIELD(Objects, disableInMobile);
    ENGINE_FIELD(Objects, enableInMobile);

    // Scene references other components take from here.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, gameOverPage);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, InGamePage);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, cancelJumpButton);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, goToHyperJumpPageButton);
    ENGINE_FIELD(engine::Handle<TargetMover>, targetMover);
    ENGINE_FIELD(engine::Handle<AILerp>, aILerp);
    ENGINE_FIELD(engine::Handle<CheckForMissions>, checkForMissions);
    ENGINE_FIELD(engine::Handle<ShipSpawner>, shipSpawner);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, mapNodesParent);

    // Pause and speed.
    ENGINE_FIELD(bool, isPaused, false);
    ENGINE_FIELD(bool, isInGamePause, false);
    ENGINE_FIELD(bool, isInPausePage, false);
    ENGINE_FIELD(int, timeSpeed, 1);
    ENGINE_FIELD(engine::Handle<engine::Image>, inGamePauseNResumeImage);
    ENGINE_FIELD(engine::Asset<engine::Sprite>, normalImage);
    ENGINE_FIELD(engine::Asset<engine::Sprite>, selectedImage);
    ENGINE_FIELD(engine::Handle<engine::Button>, decreaseSpeedButton);
    ENGINE_FIELD(engine::Handle<engine::Button>, increaseSpeedButton);
    ENGINE_FIELD(engine::Handle<engine::Text>, gameSpeedText);
    ENGINE_FIELD(engine::Handle<engine::Button>, saveButton);
    // Beside the save button while it is grey: which rule keeps the game from saving now.
    ENGINE_FIELD(engine::Handle<engine::Text>, saveRefusedText);
    ENGINE_FIELD(engine::LocalizedString, saveRefusedInTutorial);
    ENGINE_FIELD(engine::LocalizedString, saveRefusedWithHostiles);
    ENGINE_FIELD(engine::LocalizedString, saveRefusedInCinematic);
    ENGINE_FIELD(engine::LocalizedString, saveRefusedWhileShipsEnter);
    ENGINE_FIELD(engine::LocalizedString, saveRefusedDuringMission);

    // The first sector of a new game.
    ENGINE_FIELD(bool, isFirstIntroScene, false);

    // Auto save.
    ENGINE_FIELD(engine::Handle<engine::Image>, saveIconSR);
    // Its children's names are the station's module stock.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, spawnSlotsParent);

    // Faction controls.
    ENGINE_FIELD(engine::Handle<engine::Image>, iconFaction1);
    ENGINE_FIELD(engine::Handle<engine::Image>, iconFaction2);
    ENGINE_FIELD(engine::Handle<engine::Image>, iconPirate);
    ENGINE_FIELD(engine::Asset<engine::Sprite>, VXIcon);
    ENGINE_FIELD(engine::Handle<engine::Transform>, warningTransform);
    ENGINE_FIELD(engine::Handle<engine::Text>, warningText);
    ENGINE_FIELD(engine::Handle<engine::Image>, warningFactionIcon);
    ENGINE_FIELD(engine::Asset<engine::Sprite>, faction1Icon);
    ENGINE_FIELD(engine::Asset<engine::Sprite>, faction2Icon);
    ENGINE_FIELD(engine::Asset<engine::Sprite>, pirateIcon);
    ENGINE_FIELD(LocalizedStrings, warningDialogs);
    // Set by the damage rules when they start the warning; once per scene.
    ENGINE_FIELD(bool, warningMessageAlreadyShown, false);

    // Gathered when the component wakes and starts.
    Objects mapNodes;
    Objects pages;
    engine::Handle<engine::CanvasGroup> canvasGroup;
    engine::Handle<engine::CanvasGroup> warningCanvasGroup;
    engine::Handle<engine::Camera> cam;
    float camSize = 0.0f;
    // Where the view stood as the scene began, for the last ship's jump to put it back.
    float camOrthoSizeInStart = 0.0f;
    engine::Vector3 camTransformInStart;
    engine::Vector3 AILerpTransInStart;
    // The base physics step of the scene.
    float fixedDeltaTime = 0.0f;

    // Pages.
    void GoToSelectedPage(engine::GameObject* obj);
    ENGINE_METHOD(GoToSelectedPage);
    void GoToMapPage(engine::GameObject* mapPage);
    ENGINE_METHOD(GoToMapPage);
    void CheckCanOpenMap();
    ENGINE_METHOD(CheckCanOpenMap);
    void OnClickFormation();
    ENGINE_METHOD(OnClickFormation);
    void OnClickMap();
    ENGINE_METHOD(OnClickMap);
    void OnClickResearch();
    ENGINE_METHOD(OnClickResearch);
    void OnClickLoadouts();
    ENGINE_METHOD(OnClickLoadouts);
    void OnClickMissions();
    ENGINE_METHOD(OnClickMissions);
    void OnClickStation();
    ENGINE_METHOD(OnClickStation);
    void QuitGame();
    ENGINE_METHOD(QuitGame);

    // Pauses and speed.
    void PauseGame();
    ENGINE_METHOD(PauseGame);
    void ResumeGame();
    ENGINE_METHOD(ResumeGame);
    void InGamePauseNResume();
    ENGINE_METHOD(InGamePauseNResume);
    void OnClickPause();
    ENGINE_METHOD(OnClickPause);
    void ResumeFromPausePage();
    ENGINE_METHOD(ResumeFromPausePage);
    void IncreaseSpeed();
    ENGINE_METHOD(IncreaseSpeed);
    void DecreaseSpeed();
    ENGINE_METHOD(DecreaseSpeed);
    void PauseCamSize();
    ENGINE_METHOD(PauseCamSize);
    void ResumeCamSize();
    ENGINE_METHOD(ResumeCamSize);

    // Auto save: starts one save process unless this is no place to save.
    void SaveEverythingMidGame();
    ENGINE_METHOD(SaveEverythingMidGame);

    // Faction controls.
    void OpenClosePopup(engine::GameObject* panel);
    ENGINE_METHOD(OpenClosePopup);
    void ClosePopUp(engine::GameObject* parent);
    ENGINE_METHOD(ClosePopUp);
    // The player's orders to attack a side, and to stop attacking it.
    void AttackFaction(const std::string& factionName);
    ENGINE_METHOD(AttackFaction);
    void StopAttackFaction(const std::string& factionName);
    ENGINE_METHOD(StopAttackFaction);
    // The warning shown when the player keeps hurting a side at peace with the player; real time.
    engine::Routine LerpWarningMessage1(std::string faction);
    engine::Routine LerpWarningMessage2();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    static void SetEffectsVolume(float dB);
    static float StoredEffectsVolume();
    void StopTime();
    // Time scale and physics step at the game speed, sound effects back on.
    void RunAtSpeed();
    void ApplyChangedSpeed();
    void RunBack(const engine::Handle<engine::Button>& backButton);
    void CloseMapOrFormationView();
    void OpenOrClose(const engine::Handle<engine::GameObject>& page, const engine::Handle<engine::Button>& backButton);

    void GatherMapNodes();
    void ShowMobileObjects();
    void TakeSaveIconColors();
    void TakeWarningGroup();
    void GiveLosingFactionTheHostileForceIcon();
    engine::Routine KeepCameraDetails();

    bool IsNoPlaceToSave() const;
    engine::Routine SaveProcess();
    void SaveFleetCondition();
    void TakeShopStock();
    void SetSaveIconColor(engine::Color color);
    engine::Routine FadeSaveIcon(engine::Color from, engine::Color to);
    static void UploadAutoSave();

    // The handler of the relation event: the side's icon takes the colour of its relation.
    void UpdateFactionIconColors(const std::string& faction);
    // Offers the attack or the stop order, whichever the side of the button just pressed needs.
    void OnOffAttack(engine::GameObject& panel);
    void FailSectorMission();
    // The rule that keeps the pause page from saving now; nullptr when saving is allowed.
    const engine::LocalizedString* SaveRefusalFromPausePage() const;
    void ShowWhetherSaveIsAllowed();

    void SetWarningAlpha(float alpha);
    engine::Routine FadeWarning(float from, float to);
    std::string RandomWarningLine() const;

    engine::Color zeroAlpha;
    engine::Color fullAlpha;
    engine::Handle<EnemyAllyList> relationSource;
    engine::Event<const std::string&>::Subscription relationSubscription;
};

}  // namespace fleet
