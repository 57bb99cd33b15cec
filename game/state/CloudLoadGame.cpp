/*
 * Sends the live save record to a cloud slot, runs the download of all slots and opens the cloud
 * page after a sign-in. An upload goes in two steps that answer through callbacks: the slot is
 * opened, then the record is turned into bytes and committed. A download hands the work to the
 * slots, which report back through SlotDownloadAnswered; counters decide when the last answer is
 * in and which outcome is shown.
 */
#include "game/state/CloudLoadGame.h"

#include <ctime>

#include "engine/cloud/SavedGamesClient.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Settings.h"
#include "game/state/DoNotDestroy.h"
#include "game/state/GPSave.h"
#include "game/state/PageManager.h"
#include "game/state/SaveSlot.h"
#include "game/state/Saves.h"

namespace fleet {

static engine::ResetHook resetCloudLoadGameStatics([] { CloudLoadGame::instance.reset(); });

namespace {

std::string LocalDateAndTime() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

}  // namespace

// The kept object's component serves the whole run; a page's own one stands in only while none is.
void CloudLoadGame::Awake() {
    if (!instance) instance = this;
}

std::chrono::milliseconds CloudLoadGame::PlayedTime() {
    float seconds = DoNotDestroy::instance ? DoNotDestroy::instance->sectorsVisitedScript.totalTime : 0.0f;
    // The float is widened to double before the multiplication so that a long total loses no
    // further precision, and the cast cuts off any part of a millisecond: 12.5 seconds give 12500.
    // Without a DoNotDestroy instance the played time is 0.
    return std::chrono::milliseconds(static_cast<std::int64_t>(static_cast<double>(seconds) * 1000.0));
}

std::vector<std::uint8_t> CloudLoadGame::LiveRecordBytes() {
    std::string text = WriteSaveJson(ToSaveJson(Saves::allSaves));
    // The bytes are the JSON text alone, with no terminating zero.
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

void CloudLoadGame::OpenSavedGameWhenSaving(const std::string& filename) {
    engine::SavedGamesClient* client = GPSave::Service().Client();
    if (!client) return;
    // The callback holds a handle and not a plain pointer, because the answer can arrive after
    // this component is gone; the upload is then dropped.
    engine::Handle<CloudLoadGame> self(this);
    client->Open(filename, [self](const engine::OpenResult& result) {
        if (result.status != engine::CloudStatus::Success) {
            engine::Log::Error("CloudLoadGame: Save game didn not opened");
            return;
        }
        if (self) SaveGame(result.handle, LiveRecordBytes(), PlayedTime());
    });
}

void CloudLoadGame::SaveGame(engine::SavedGameHandle game, std::vector<std::uint8_t> savedData,
                             std::chrono::milliseconds totalPlaytime, std::function<void(bool)> onAnswered) {
    // The time in the description is taken when the commit is requested, not when the service
    // answers.
    std::string description = "Saved game at " + LocalDateAndTime();
    engine::SavedGamesClient* client = GPSave::Service().Client();
    if (!client) {
        // Without a client the caller hears false before this function returns; otherwise the
        // answer comes from the commit callback. Code passing onAnswered has to cope with both.
        if (onAnswered) onAnswered(false);
        return;
    }
    client->Commit(game, std::move(savedData), totalPlaytime.count(), std::move(description),
                   [onAnswered = std::move(onAnswered)](engine::CloudStatus status) {
                       const bool saved = status == engine::CloudStatus::Success;
                       if (saved)
                           engine::Log::Trace("CloudLoadGame: Game successfully saved to cloud");
                       else
                           engine::Log::Error("CloudLoadGame: Game failed to save to cloud");
                       if (onAnswered) onAnswered(saved);
                   });
}

// ---- download of every slot ---------------------------------------------------------------------

void CloudLoadGame::DownloadAllSaves() {
    if (downloadFromCloudButton) downloadFromCloudButton->interactable = false;
    // The counts of an earlier download must be back at zero before the first slot starts, since a
    // slot may answer inside its own call.
    totalScript = scriptCompleted = downloadsAnswered = 0;
    downloadsIssued = false;
    if (successObj) successObj->SetActive(false);
    if (failureObj) failureObj->SetActive(false);
    if (spinnerObj) spinnerObj->SetActive(true);
    // Looping over a copy keeps the iteration valid even if an answer leads to a change of
    // allSaveSlots.
    const auto slots = allSaveSlots;
    for (const auto& slot : slots) {
        ++totalScript;
        if (slot) slot->OpenSavedGameWhenDownloading();
        else SlotDownloadAnswered(false);
    }
    // While slots are still being started, the flag holds the outcome back. With three slots, a
    // first one answering at once would otherwise give 1 == 1 and end the download early. If all
    // answered inside the loop, the next line shows the outcome; if not, the last later answer
    // does.
    downloadsIssued = true;
    if (downloadsAnswered == totalScript) ShowDownloadOutcome();
}

// The outcome waits for every answer: success only when each slot was brought down.
void CloudLoadGame::SlotDownloadAnswered(bool written) {
    if (written) ++scriptCompleted;
    ++downloadsAnswered;
    if (downloadsIssued && downloadsAnswered == totalScript) ShowDownloadOutcome();
}

void CloudLoadGame::ShowDownloadOutcome() {
    if (spinnerObj) spinnerObj->SetActive(false);
    // With no slots at all this compares 0 with 0 and counts as success.
    const bool success = scriptCompleted == totalScript;
    engine::GameObject* mark = success ? successObj.get() : failureObj.get();
    engine::GameObject* message = success ? downloadedSuccessfullyMessage.get() : downloadedfailedMessage.get();
    if (mark) mark->SetActive(true);
    if (message) message->SetActive(true);
    engine::AudioSource* sound = success ? successSound.get() : errorSound.get();
    if (sound) sound->Play();
    // After a success the button stays disabled; a failure enables it again for another try.
    if (!success && downloadFromCloudButton) downloadFromCloudButton->interactable = true;
}

// ---- sign-in ------------------------------------------------------------------------------------

void CloudLoadGame::ManuallyAuth(engine::GameObject* cloudSavePage) {
    if (!GPSave::instance) {
        engine::Log::Error("CloudLoadGame: GPSave is null");
        return;
    }
    if (!GPSave::instance->isLoggedIn) {
        GPSave::Service().AuthenticateInteractive([](engine::CloudStatus status) {
            // The instance is looked up again here because the object may have gone by the time
            // the player finishes the sign-in.
            if (GPSave::instance) GPSave::instance->ProcessAuthentication(status);
        });
        // The answer comes later: this press shows the failure, a press after the sign-in the page.
        if (!GPSave::instance->isLoggedIn) {
            if (loginInFailedMessage) loginInFailedMessage->SetActive(true);
            return;
        }
    }
    if (!pageManager) {
        engine::Log::Error("CloudLoadGame: pageManager is null");
        return;
    }
    pageManager->GoToSelectedPage(cloudSavePage);
}

void CloudLoadGame::DisableCloudSave(bool value) {
    if (value) engine::Settings::SetInt(kDisableCloudSaveKey, 1);
    else engine::Settings::DeleteKey(kDisableCloudSaveKey);
}

}  // namespace fleet
