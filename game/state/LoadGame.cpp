/*
 * Moves save records between slot files, the live record in Saves and the cloud. Slots report
 * their records into two parallel lists, and a click on a slot fixes the file name that later
 * load, save and delete actions use. Loading a slot and continuing the newest save both end in
 * ContinueWith, which checks the record before replacing the running game. A manual save is split
 * over two clicks when a file would be overwritten, so its text and destination wait in members.
 * Cloud answers arrive through callbacks and reach this object through handles that may have
 * emptied meanwhile.
 */
#include "game/state/LoadGame.h"

#include <algorithm>

#include "engine/cloud/SavedGamesClient.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"
#include "game/galaxy/SectorScenes.h"
#include "game/sector/ShipSpawner.h"
#include "game/state/CloudLoadGame.h"
#include "game/state/FirstMonoScript.h"
#include "game/state/GPSave.h"
#include "game/state/GameResources.h"
#include "game/state/LevelLoader.h"
#include "game/state/PageManager.h"
#include "game/state/Saves.h"
#include "game/state/ShellNames.h"

namespace fleet {

namespace {

const std::string kTutorialCompletedKey = "TutorialCompleted";

// An unset handle is skipped, so callers need no check of their own.
void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void Play(const engine::Handle<engine::AudioSource>& sound) {
    if (sound) sound->Play();
}

// The cloud gets the same JSON form as a save file, as plain bytes without a closing zero.
std::vector<std::uint8_t> Bytes(const AllSaves& record) {
    std::string text = WriteSaveJson(ToSaveJson(record));
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

}  // namespace

bool LoadGame::InMainMenu() { return FirstMonoScript::activeSceneName == kMainMenuScene; }

void LoadGame::Awake() {
    // Cleared before the page is shown, so the reset cannot wipe anything a waking slot stores.
    autoSave.reset();
    // Showing the page wakes its slots, which read their files and fill the lists.
    if (InMainMenu()) SetShown(loadSavesPage, true);
}

void LoadGame::Start() {
    // The page was shown in Awake only so its slots would read their files. The test for an empty
    // list below depends on that having happened.
    if (InMainMenu()) SetShown(loadSavesPage, false);
    pageManager = GetComponent<PageManager>();
    levelLoader = GetComponent<LevelLoader>();
    if (!InMainMenu() || !allSavesList.empty()) return;
    for (const auto& button : {loadButtonMainMenu, continueButtonMainMenu})
        if (button) button->interactable = false;
    for (const auto& label : {loadText, continueText})
        if (label) label->color = kNoSaveLabelColor;
}

// ---- the lists ----------------------------------------------------------------------------------

void LoadGame::AddSave(SaveSlot& slot) {
    // Matches by the slot's address, and one index serves both lists. A slot found at position 2
    // has record 2 replaced; a new slot is appended to both, which keeps them in step.
    if (!slot.saveForThisSlot) return;
    auto it = std::find_if(allSavesSlots.begin(), allSavesSlots.end(),
                           [&](const engine::Handle<SaveSlot>& listed) { return listed.get() == &slot; });
    if (it != allSavesSlots.end()) {
        allSavesList[static_cast<std::size_t>(it - allSavesSlots.begin())] = *slot.saveForThisSlot;
        return;
    }
    allSavesList.push_back(*slot.saveForThisSlot);
    allSavesSlots.emplace_back(&slot);
}

// Also removes entries whose slot no longer exists. The index stays put after an erase because the
// next entry moves into its place: with entry 1 of three removed, the former entry 2 is tested
// next at index 1.
void LoadGame::DropSave(SaveSlot& slot) {
    for (std::size_t i = 0; i < allSavesSlots.size();) {
        if (allSavesSlots[i].get() == &slot || !allSavesSlots[i]) {
            allSavesSlots.erase(allSavesSlots.begin() + static_cast<std::ptrdiff_t>(i));
            allSavesList.erase(allSavesList.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

// ---- choosing a slot ----------------------------------------------------------------------------

SaveSlot* LoadGame::SelectedSlot() const { return lastSelectedSlot.get(); }

// Records the choice and shows only the actions the slot allows: load and delete need an existing
// save, and delete is withheld from the auto save.
void LoadGame::OnClickASlot(SaveSlot* saveSlot) {
    if (!saveSlot) {
        engine::Log::Error("LoadGame: OnClickASlot without a slot");
        return;
    }
    selectedSlotFileName = saveSlot->fullFileNameInFolder;
    selectedSlotObj = &saveSlot->gameObject();
    SetShown(buttonLoad, saveSlot->isSaveExist);
    // The old slot is reset before the new one is marked, so clicking the same slot twice leaves
    // it marked.
    if (lastSelectedSlot && lastSelectedSlot->image) lastSelectedSlot->image->sprite = defaultSprite;
    if (saveSlot->image) saveSlot->image->sprite = selectedSprite;
    lastSelectedSlot = saveSlot;
    SetShown(buttonDelete, !saveSlot->isAutoSave && saveSlot->isSaveExist);
    // No one saves into the auto save by hand.
    if (!InMainMenu()) SetShown(buttonSave, !saveSlot->isAutoSave);
}

// Only the buttons and the highlight go; the chosen slot and its file name stay recorded.
void LoadGame::OnClickBackInLoadGamePage() {
    SetShown(buttonLoad, false);
    SetShown(buttonDelete, false);
    if (!InMainMenu()) SetShown(buttonSave, false);
    if (lastSelectedSlot && lastSelectedSlot->image) lastSelectedSlot->image->sprite = defaultSprite;
}

void LoadGame::RereadSelectedSlot() {
    if (SaveSlot* slot = SelectedSlot()) slot->IsFileExist();
}

// ---- manual save --------------------------------------------------------------------------------

void LoadGame::ManualSave() {
    // The source is the auto save file on disk, not the live record, so a manual save holds the
    // state of the last auto save.
    if (!SelectedSlot()) {
        engine::Log::Error("LoadGame: no slot is chosen to save into");
        return;
    }
    const auto autoSavePath = JsonDataService::FullPath(Saves::fullPathAutoSave);
    std::string error;
    std::optional<std::string> text;
    // A missing file and a failed read both leave the text empty and share the branch below; only
    // the failed read can add an error message.
    if (engine::Files::IsRegularFile(autoSavePath)) text = engine::Files::ReadAllText(autoSavePath, &error);
    if (!text) {
        engine::Log::Error("LoadGame: there is no auto save to copy " + error);
        Play(errorSound);
        return;
    }
    SetShown(selectedSlotObj, false);
    // Both values are kept in members because ConfirmOverwrite may need them on a later click.
    autoSaveFileContent = std::move(*text);
    destinationPathSave = JsonDataService::FullPath(
        (std::filesystem::path(Saves::newSaveFolderName) / selectedSlotFileName).string());
    // When the file exists nothing is written yet; the player's answer decides.
    if (engine::Files::Exists(destinationPathSave)) SetShown(OverwriteWarningPage, true);
    else SaveStep();
    RereadSelectedSlot();
    SetShown(selectedSlotObj, true);
}

// Relies on ManualSave having filled the text and the destination just before the question.
void LoadGame::ConfirmOverwrite() {
    SetShown(OverwriteWarningPage, false);
    SetShown(selectedSlotObj, false);
    SaveStep();
    RereadSelectedSlot();
    SetShown(selectedSlotObj, true);
}

void LoadGame::SaveStep() {
    SaveSlot* slot = SelectedSlot();
    if (!slot) return;
    // Parsing comes before any write, so an unreadable auto save leaves the slot's file as it was.
    try {
        modifiedAutoSaveData = AllSavesFromSaveJson(ParseSaveJson(autoSaveFileContent));
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("LoadGame: the auto save cannot be copied: ") + e.what());
        Play(errorSound);
        return;
    }
    slot->ShowRecord(modifiedAutoSaveData, DateTime::Now());
    // A name entered on the slot wins; otherwise the name in the slot's earlier record is kept. An
    // empty entry over a save called "Alpha" therefore stays "Alpha".
    std::string name = slot->slotNameByUser;
    if (name.empty() && slot->saveForThisSlot) name = slot->saveForThisSlot->slotNameByUser;
    const std::string relativePath = (std::filesystem::path(Saves::newSaveFolderName) / selectedSlotFileName).string();
    // A name has to go inside the record, so the record is written out anew. Without one the auto
    // save's text is copied unchanged.
    if (!name.empty()) {
        modifiedAutoSaveData.slotNameByUser = name;
        Saves::DataService->SaveData(relativePath, modifiedAutoSaveData, false);
    } else {
        std::string error;
        if (!engine::Files::WriteAllTextAtomic(destinationPathSave, autoSaveFileContent, &error))
            engine::Log::Error("LoadGame: cannot write " + destinationPathSave.string() + ": " + error);
    }
    OpenSavedGameWhenSaving(slot->identifierName);
}

// ---- loading and new games ----------------------------------------------------------------------

void LoadGame::ContinueWith(AllSaves record) {
    // A game left before its first auto save has no sector yet: it starts where new games start.
    auto sector = record.strings.find(kContinueSectorKey);
    // A sector named by the save must be a valid save target, while the default start only has to
    // exist as a scene.
    const bool named = sector != record.strings.end();
    const std::string target = named ? sector->second : std::string(kNewGameSector);
    if (!levelLoader) {
        engine::Log::Error("LoadGame: levelLoader is null");
        return;
    }
    if ((named && !IsSaveTarget(target)) || !engine::SceneRegistry::Exists(target)) {
        engine::Log::Error("LoadGame: the save goes on in \"" + target + "\", which is no sector; it is not loaded");
        return;
    }
    // The name belongs to the manual slot, so the running game does not carry it into its auto
    // saves.
    record.slotNameByUser.clear();
    // Must precede the request below, because the level loader reads the live record to decide on
    // a detour. Every refusal above leaves the running game untouched.
    Saves::allSaves = std::move(record);
    Saves::autoSaveIsThisGame = true;
    GameResources::isFirstScene = true;
    ShipSpawner::enemiesFollowingPlayer = {};
    levelLoader->LoadLevelUsingString(target);
}

void LoadGame::LoadGameSave() {
    AllSaves record;
    try {
        record = Saves::DataService->LoadData<AllSaves>(
            (std::filesystem::path(Saves::newSaveFolderName) / selectedSlotFileName).string(), false);
    } catch (const std::exception&) {
        return;  // logged by the data service; the running game is untouched
    }
    ContinueWith(std::move(record));
}

// Any listed save can be continued: an undated one (the earliest date) ranks oldest, and of equal
// dates the first listed wins.
std::optional<AllSaves> LoadGame::NewestSave() const {
    const AllSaves* best = nullptr;
    // The strict comparison replaces the best only by a later date: of days 3, 5 and 5 the second
    // record is chosen.
    for (const AllSaves& record : allSavesList)
        if (!best || best->dateTime < record.dateTime) best = &record;
    return best ? std::optional<AllSaves>(*best) : std::nullopt;
}

void LoadGame::OnClickContinue() {
    auto newest = NewestSave();
    if (!newest) {
        engine::Log::Error("LoadGame: there is no save to continue");
        return;
    }
    ContinueWith(std::move(*newest));
}

// The warning about a running game takes precedence over the tutorial offer. The setting counts by
// its presence, whatever its value.
void LoadGame::OnClickNewGame() {
    if (autoSave || !engine::Settings::HasKey(kTutorialCompletedKey)) {
        if (!pageManager) {
            engine::Log::Error("LoadGame: pageManager is null");
            return;
        }
        pageManager->GoToSelectedPage(autoSave ? newGameWarningPage.get() : playTutorialPage.get());
        return;
    }
    ConfirmNewGame();
}

// Also marks the tutorial as dealt with, so later new games skip the offer while the setting
// remains.
void LoadGame::ConfirmNewGame() {
    engine::Settings::SetString(kTutorialCompletedKey, "True");
    // Old data goes first, then a blank record becomes the live one and is written as the auto
    // save. It names no sector, and ContinueWith would start such a save in the new game sector.
    Saves::DeleteDataForNewGame();
    Saves::allSaves = AllSaves();
    Saves::autoSaveIsThisGame = true;
    Saves::SaveData(Saves::fullPathAutoSave);
    GameResources::isFirstScene = true;
    if (!levelLoader) {
        engine::Log::Error("LoadGame: levelLoader is null");
        return;
    }
    levelLoader->LoadLevelUsingString(std::string(kNewGameSector));
}

void LoadGame::ConfirmDeleteSave() {
    SetShown(selectedSlotObj, false);
    const auto path =
        JsonDataService::FullPath((std::filesystem::path(Saves::newSaveFolderName) / selectedSlotFileName).string());
    std::string error;
    // An empty name would resolve to the save folder itself; these checks keep anything but a
    // slot's regular file from being deleted.
    if (!SaveSlot::IsSlotFileName(selectedSlotFileName) || !engine::Files::IsRegularFile(path))
        engine::Log::Error("LoadGame: \"" + selectedSlotFileName + "\" is no save file to delete");
    else if (!engine::Files::Delete(path, &error))
        engine::Log::Error("LoadGame: cannot delete " + path.string() + ": " + error);
    // Runs after a failed delete too, so the slot is refreshed either way.
    RereadSelectedSlot();
    SetShown(selectedSlotObj, true);
}

// ---- cloud --------------------------------------------------------------------------------------

void LoadGame::OpenSavedGameWhenSaving(const std::string& filename) {
    // Without a cloud client the local save stands alone, and no error is shown.
    engine::SavedGamesClient* client = GPSave::Service().Client();
    if (!client) return;
    // The answer may come after this page is gone, so the callback holds a handle and tests it
    // instead of using a bare pointer.
    engine::Handle<LoadGame> self(this);
    client->Open(filename, [self](const engine::OpenResult& result) {
        if (result.status != engine::CloudStatus::Success) {
            engine::Log::Error("LoadGame: Save game didn not opened");
            return;
        }
        if (self) CloudLoadGame::SaveGame(result.handle, Bytes(self->modifiedAutoSaveData), CloudLoadGame::PlayedTime());
    });
}

// Uploads the listed slots in one batch and counts the answers. The button stays disabled
// meanwhile and is enabled again only after a failure.
void LoadGame::SaveAllFilesToCloud() {
    if (uploadToCloudButton) uploadToCloudButton->interactable = false;
    totalScript = scriptCompleted = uploadsAnswered = 0;
    // Holds the outcome back while requests are still going out. If the first of three slots
    // answered at once, one answer would equal a total of one and end the batch early.
    uploadsIssued = false;
    SetShown(spinnerObj, true);
    SetShown(successObj, false);
    SetShown(failureObj, false);
    engine::Handle<LoadGame> self(this);
    // Works on a copy, so changes to the slot list during the loop cannot disturb the iteration.
    const auto slots = allSavesSlots;
    for (const auto& slot : slots) {
        ++totalScript;
        engine::SavedGamesClient* client = GPSave::Service().Client();
        // A slot that cannot be sent still counts as an answer; otherwise the totals would never
        // meet and the spinner would stay.
        if (!client || !slot) {
            UploadAnswered(false);
            continue;
        }
        client->Open(slot->identifierName, [self, slot](const engine::OpenResult& result) {
            if (!self) return;
            if (result.status != engine::CloudStatus::Success) {
                engine::Log::Error("LoadGame: Save game didn not opened");
                self->UploadAnswered(false);
                return;
            }
            // The slot may have vanished or lost its record while the cloud save was being opened.
            if (!slot || !slot->saveForThisSlot) {
                self->UploadAnswered(false);
                return;
            }
            CloudLoadGame::SaveGame(result.handle, Bytes(*slot->saveForThisSlot), CloudLoadGame::PlayedTime(),
                                    [self](bool saved) {
                                        if (self) self->UploadAnswered(saved);
                                    });
        });
    }
    uploadsIssued = true;
    // Covers the case where every answer came during the loop, and the empty list, where zero
    // equals zero.
    if (uploadsAnswered == totalScript) ShowUploadOutcome();
}

// The outcome waits for every answer: success only when each slot was committed.
void LoadGame::UploadAnswered(bool completed) {
    if (completed) ++scriptCompleted;
    ++uploadsAnswered;
    if (uploadsIssued && uploadsAnswered == totalScript) ShowUploadOutcome();
}

// One failure decides the whole batch: two commits out of three show the failure and allow another
// try.
void LoadGame::ShowUploadOutcome() {
    SetShown(spinnerObj, false);
    if (scriptCompleted == totalScript) {
        SetShown(successObj, true);
        SetShown(uploadedSuccessfullyMessage, true);
        Play(successSound);
        return;
    }
    SetShown(failureObj, true);
    SetShown(uploadfailedMessage, true);
    Play(errorSound);
    if (uploadToCloudButton) uploadToCloudButton->interactable = true;
}

}  // namespace fleet
