/*
 * Ties a save slot's file, its texts on the page and its cloud copy together. Awake derives the
 * names and paths and then calls IsFileExist, which reads the file and keeps LoadGame's list in
 * step with the result; OnEnable picks the panel to show from isSaveExist. A download opens the
 * cloud slot, reads it and writes the file, and reports its outcome once as long as the slot still
 * exists. It does not touch saveForThisSlot or the texts, which change when IsFileExist runs
 * again.
 */
#include "game/state/SaveSlot.h"

#include <cmath>
#include <cstdio>

#include "engine/cloud/CloudSlotNames.h"
#include "engine/cloud/SavedGamesClient.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "game/state/CloudLoadGame.h"
#include "game/state/FirstMonoScript.h"
#include "game/state/GPSave.h"
#include "game/state/LoadGame.h"
#include "game/state/Saves.h"

namespace fleet {

namespace {

constexpr std::string_view kJsonExtension = ".json";

}  // namespace

std::string SaveSlot::FormatDate(const DateTime& date) {
    // The ISO form is "yyyy-MM-ddTHH:mm..." in the record's own wall-clock time.
    const std::string iso = date.ToIsoString();
    // The parts are cut at fixed positions: day at 8, month at 5, year at 0, and five characters
    // of hour and minute at 11.
    return iso.substr(8, 2) + "/" + iso.substr(5, 2) + "/" + iso.substr(0, 4) + " - " + iso.substr(11, 5);
}

std::string SaveSlot::FormatMoney(float money) {
    char buffer[64];
    // Rounding first takes halves away from zero, so 2.5 gives "3"; printf alone would round the
    // exact half to "2". A value of -0.4 rounds to -0.0, and adding 0.0 makes it plain zero.
    std::snprintf(buffer, sizeof buffer, "%.0f", std::round(static_cast<double>(money)) + 0.0);  // + 0.0: no "-0"
    return buffer;
}

bool SaveSlot::IsSlotFileName(std::string_view fileName) {
    if (!fileName.ends_with(kJsonExtension)) return false;
    return engine::CloudSlotFileStem(fileName.substr(0, fileName.size() - kJsonExtension.size())).has_value();
}

void SaveSlot::Awake() {
    saveForThisSlot.reset();
    button = GetComponent<engine::Button>();
    image = GetComponent<engine::Image>();
    if (inputFieldPlaceholder) inputFieldPlaceholder->text = DefaultName();
    // The cloud slot and the file share this name, so the file name is built from it. It needs
    // isAutoSave and slotNumber to be set before Awake.
    identifierName = isAutoSave ? std::string(engine::kAutoSaveSlotName)
                                : std::string(engine::kManualSaveSlotPrefix) + slotNumber;
    fullFileNameInFolder = identifierName + std::string(kJsonExtension);
    filePath = (std::filesystem::path(Saves::newSaveFolderName) / fullFileNameInFolder).string();
    // The data service takes the relative filePath, while the existence test needs the full path.
    // Both must be set before IsFileExist runs.
    fullFilePath = JsonDataService::FullPath(filePath);
    IsFileExist();
}

void SaveSlot::OnEnable() {
    if (saveSlotInfoObj) saveSlotInfoObj->SetActive(isSaveExist);
    if (emptyObj) emptyObj->SetActive(!isSaveExist);
    // In the menu an empty slot has nothing to load; in a game it can be saved into.
    if (button) button->interactable = isSaveExist || FirstMonoScript::activeSceneName != kMainMenuScene;
}

std::string SaveSlot::DefaultName() const { return manualSaveLocalized.GetLocalizedString() + " " + slotNumber; }

void SaveSlot::IsFileExist() {
    if (!engine::Files::Exists(fullFilePath)) {
        isSaveExist = false;
        // A deleted save is neither listed, named nor uploaded again.
        ForgetRecord();
        return;
    }
    // This says that a file is there, not that it can be read. With an unreadable file it stays
    // true while saveForThisSlot is empty, so OnEnable does not show the slot as empty.
    isSaveExist = true;
    try {
        // A throw skips the assignment, so an earlier record would survive; the handler clears it.
        saveForThisSlot = Saves::DataService->LoadData<AllSaves>(filePath, false);
    } catch (const std::exception&) {
        // Logged by the data service; the slot keeps its texts and is not listed.
        ForgetRecord();
        return;
    }
    const AllSaves& record = *saveForThisSlot;
    // The auto save carries no player-given name, so its name texts are left alone and its record
    // is handed to the page instead.
    if (isAutoSave) {
        if (loadGame) loadGame->autoSave = record;
    } else {
        ShowName(record.slotNameByUser.empty() ? DefaultName() : record.slotNameByUser);
    }
    if (loadGame) loadGame->AddSave(*this);
    ShowRecord(record, record.dateTime);
}

void SaveSlot::ShowRecord(const AllSaves& record, const DateTime& date) {
    auto money = record.floats.find("Money");
    // A record without the key leaves the credit text as it was; the date is still shown.
    if (money == record.floats.end()) {
        engine::Log::Error("Money key not available in dictionary");
        engine::Log::Error(FirstMonoScript::activeSceneName);
    } else if (creditTxt) {
        creditTxt->text = FormatMoney(money->second);
    }
    if (dateTimeTxt) dateTimeTxt->text = FormatDate(date);
}

void SaveSlot::ForgetRecord() {
    saveForThisSlot.reset();
    if (!loadGame) return;
    // This also runs for a slot that was never listed, since IsFileExist comes here for a missing
    // file, so DropSave has to accept that.
    loadGame->DropSave(*this);
    if (isAutoSave) loadGame->autoSave.reset();
}

void SaveSlot::ShowName(const std::string& name) {
    if (slotNameTxt) slotNameTxt->text = name;
    if (inputField) inputField->SetText(name);
}

void SaveSlot::SaveSlotName(const std::string& newSlotName) {
    // Without a record there is no file to rename, so the name waits in memory. With one, the
    // whole record is written again under the new name and handed to the page.
    if (!saveForThisSlot) {
        slotNameByUser = newSlotName;
        return;
    }
    saveForThisSlot->slotNameByUser = newSlotName;
    Saves::DataService->SaveData(filePath, *saveForThisSlot, false);
    if (loadGame) loadGame->AddSave(*this);
}

// ---- download -----------------------------------------------------------------------------------

void SaveSlot::OpenSavedGameWhenDownloading() {
    engine::SavedGamesClient* client = GPSave::Service().Client();
    if (!client) {
        ReportDownload(false);
        return;
    }
    // The answers can arrive after the slot is gone, so the callbacks capture a handle and test it
    // instead of holding a bare `this`.
    engine::Handle<SaveSlot> self(this);
    client->Open(identifierName, [self](const engine::OpenResult& opened) {
        if (!self) return;
        if (opened.status != engine::CloudStatus::Success) {
            engine::Log::Error("SaveSlot: Save game did not opened");
            self->ReportDownload(false);
            return;
        }
        // The client is fetched again because it may have gone between the request and the answer.
        engine::SavedGamesClient* reader = GPSave::Service().Client();
        if (!reader) {
            self->ReportDownload(false);
            return;
        }
        reader->Read(opened.handle, [self](const engine::ReadResult& read) {
            if (!self) return;
            if (read.status != engine::CloudStatus::Success) {
                engine::Log::Error("SaveSlot Can't read savedgame");
                self->ReportDownload(false);
                return;
            }
            self->WriteDownloaded(std::string(read.bytes.begin(), read.bytes.end()));
        });
    });
}

void SaveSlot::WriteDownloaded(const std::string& text) {
    // A slot never written in the cloud has no copy to bring down.
    if (text.empty()) {
        // Counted as a success so that the download can complete; the slot's file stays as it is.
        ReportDownload(true);
        return;
    }
    jsonString = text;
    AllSaves record;
    try {
        // The text is parsed into a record before anything is written, so a damaged cloud copy
        // cannot replace a good file.
        record = AllSavesFromSaveJson(ParseSaveJson(jsonString));
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("SaveSlot: the cloud copy of ") + identifierName + " is no save: " + e.what());
        ReportDownload(false);
        return;
    }
    ReportDownload(Saves::DataService->SaveData(filePath, record, false));
}

void SaveSlot::ReportDownload(bool written) {
    // The page assigned to the slot comes before the shared instance; with neither there is no one
    // to tell.
    CloudLoadGame* cloud = cloudLoadGame ? cloudLoadGame.get() : CloudLoadGame::instance.get();
    if (cloud) cloud->SlotDownloadAnswered(written);
}

}  // namespace fleet
