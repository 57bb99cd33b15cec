#pragma once
// The load and save page and the menu's game buttons: continue the newest save, load a slot, start
// a new game (after a warning over a running game, or with the tutorial offered), save a running
// game into a manual slot as a copy of the auto save, overwrite after a question, delete, and
// upload every slot to the cloud. Shares its object with the page manager and the scene loader.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/state/AllSaves.h"
#include "game/state/SaveSlot.h"

namespace fleet {

class CloudLoadGame;
class LevelLoader;
class PageManager;

class LoadGame : public engine::Component {
    ENGINE_COMPONENT(LoadGame, engine::Component)
public:
    // The dimmed colour of the menu's load and continue labels while there is no save.
    static constexpr engine::Color kNoSaveLabelColor = engine::Color::From8Bit(0, 140, 126, 255);

    ENGINE_FIELD(engine::Handle<engine::GameObject>, loadSavesPage);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, newGameWarningPage);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, OverwriteWarningPage);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, playTutorialPage);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, buttonSave);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, buttonLoad);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, buttonDelete);
    ENGINE_FIELD(engine::Handle<engine::Button>, loadButtonMainMenu);
    ENGINE_FIELD(engine::Handle<engine::Button>, continueButtonMainMenu);
    ENGINE_FIELD(engine::Handle<engine::Text>, loadText);
    ENGINE_FIELD(engine::Handle<engine::Text>, continueText);
    ENGINE_FIELD(engine::Asset<engine::Sprite>, selectedSprite);
    ENGINE_FIELD(engine::Asset<engine::Sprite>, defaultSprite);

    // The upload of every slot.
    ENGINE_FIELD(engine::Handle<CloudLoadGame>, cloudLoadGame);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, spinnerObj);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, successObj);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, failureObj);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, uploadedSuccessfullyMessage);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, uploadfailedMessage);
    ENGINE_FIELD(engine::Handle<engine::AudioSource>, successSound);
    ENGINE_FIELD(engine::Handle<engine::AudioSource>, errorSound);
    ENGINE_FIELD(engine::Handle<engine::Button>, uploadToCloudButton);
    int totalScript = 0;
    int scriptCompleted = 0;

    engine::Handle<PageManager> pageManager;
    engine::Handle<LevelLoader> levelLoader;

    // Filled by the slots as they read their files: each slot once, in the order they first read.
    std::vector<AllSaves> allSavesList;
    std::vector<engine::Handle<SaveSlot>> allSavesSlots;
    std::optional<AllSaves> autoSave;

    std::string selectedSlotFileName;
    engine::Handle<engine::GameObject> selectedSlotObj;
    engine::Handle<SaveSlot> lastSelectedSlot;

    std::string autoSaveFileContent;
    std::filesystem::path destinationPathSave;
    AllSaves modifiedAutoSaveData;

    // A slot's record is listed, or its entry refreshed.
    void AddSave(SaveSlot& slot);
    // A slot without a record leaves the lists.
    void DropSave(SaveSlot& slot);

    void OnClickASlot(SaveSlot* saveSlot);
    ENGINE_METHOD(OnClickASlot);
    void ManualSave();
    ENGINE_METHOD(ManualSave);
    void ConfirmOverwrite();
    ENGINE_METHOD(ConfirmOverwrite);
    void LoadGameSave();
    ENGINE_METHOD(LoadGameSave);
    void OnClickContinue();
    ENGINE_METHOD(OnClickContinue);
    void OnClickNewGame();
    ENGINE_METHOD(OnClickNewGame);
    void ConfirmNewGame();
    ENGINE_METHOD(ConfirmNewGame);
    void ConfirmDeleteSave();
    ENGINE_METHOD(ConfirmDeleteSave);
    void OnClickBackInLoadGamePage();
    ENGINE_METHOD(OnClickBackInLoadGamePage);
    // Uploads the copy just saved into a manual slot to the cloud slot `filename`.
    void OpenSavedGameWhenSaving(const std::string& filename);
    void SaveAllFilesToCloud();
    ENGINE_METHOD(SaveAllFilesToCloud);

    // The newest of the listed records, the first of equals; none when none is listed.
    std::optional<AllSaves> NewestSave() const;

    void Awake() override;
    void Start() override;

private:
    static bool InMainMenu();
    SaveSlot* SelectedSlot() const;
    void SaveStep();
    void RereadSelectedSlot();
    // Replaces the live record by a checked one and goes on in its sector.
    void ContinueWith(AllSaves record);
    void UploadAnswered(bool completed);
    void ShowUploadOutcome();

    int uploadsAnswered = 0;
    bool uploadsIssued = false;
};

}  // namespace fleet
