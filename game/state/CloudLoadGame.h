#pragma once
// Copies of the saves in the cloud slots of the platform's saved-games service: the upload of the
// live record that the auto save makes, the download of every slot over its file, the cloud
// button's sign-in and the choice to skip the silent sign-in. Uploads are only logged; the
// download shows a success or failure mark.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/cloud/CloudTypes.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace fleet {

class PageManager;
class SaveSlot;

class CloudLoadGame : public engine::Component {
    ENGINE_COMPONENT(CloudLoadGame, engine::Component)
public:
    // The stored setting of a player who skips the silent sign-in.
    static inline const std::string kDisableCloudSaveKey = "DisableCloudSave";

    static inline engine::Handle<CloudLoadGame> instance;

    ENGINE_FIELD(engine::Handle<engine::GameObject>, loginInFailedMessage);
    ENGINE_FIELD(engine::Handle<PageManager>, pageManager);
    ENGINE_FIELD(std::vector<engine::Handle<SaveSlot>>, allSaveSlots);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, spinnerObj);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, successObj);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, failureObj);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, downloadedSuccessfullyMessage);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, downloadedfailedMessage);
    ENGINE_FIELD(engine::Handle<engine::AudioSource>, successSound);
    ENGINE_FIELD(engine::Handle<engine::AudioSource>, errorSound);
    ENGINE_FIELD(engine::Handle<engine::Button>, downloadFromCloudButton);
    int totalScript = 0;
    int scriptCompleted = 0;

    // Uploads the live record, as it is when the slot has opened, to the cloud slot `filename`;
    // nothing while the player is not signed in.
    void OpenSavedGameWhenSaving(const std::string& filename);
    // Commits the bytes with the played time and the description of now to an opened slot;
    // `onAnswered` learns whether the commit succeeded.
    static void SaveGame(engine::SavedGameHandle game, std::vector<std::uint8_t> savedData,
                         std::chrono::milliseconds totalPlaytime, std::function<void(bool)> onAnswered = {});
    // The played time of the play-time record: the total stored at the last quit.
    static std::chrono::milliseconds PlayedTime();

    void DownloadAllSaves();
    ENGINE_METHOD(DownloadAllSaves);
    // A slot's download has answered, with its copy written over its file or not.
    void SlotDownloadAnswered(bool written);
    // The cloud button: a sign-in while signed out, else the cloud page.
    void ManuallyAuth(engine::GameObject* cloudSavePage);
    ENGINE_METHOD(ManuallyAuth);
    void DisableCloudSave(bool value);
    ENGINE_METHOD(DisableCloudSave);

    void Awake() override;

private:
    static std::vector<std::uint8_t> LiveRecordBytes();
    void ShowDownloadOutcome();

    int downloadsAnswered = 0;
    bool downloadsIssued = false;
};

}  // namespace fleet

// The reference fields above need their types complete wherever this header is used.
#include "game/state/PageManager.h"
#include "game/state/SaveSlot.h"
