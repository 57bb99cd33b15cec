/*
 * Holds the live save record in static state and guards the auto-save file against being
 * overwritten by another game. Awake gives the run a fresh record; Start then sets the auto-save
 * path, creates the folder and migrates an older save, in that order because the migration moves
 * its file to that path. Writes go through SaveData, which asks MayWriteAutoSave when the target
 * is the auto save.
 */
#include "game/state/Saves.h"

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"

namespace fleet {

namespace Files = engine::Files;

// Puts the static state back to its starting values, including the private storeWoken, which it
// reaches as a friend. Without that, the Awake of a new run would be taken for a second wake and
// keep the old record. A new mutable static belongs here too.
struct SavesReset {
    static void Run() {
        Saves::allSaves = AllSaves();
        Saves::fullPathAutoSave = "SaveFiles/Auto Save.json";
        Saves::DisableAllInputs = false;
        Saves::isTouchDevice = false;
        Saves::isMobile = false;
        Saves::autoSaveIsThisGame = false;
        Saves::storeWoken = false;
    }
};

static engine::ResetHook resetSavesStatics([] { SavesReset::Run(); });

std::string Saves::GetString(const std::string& key) {
    // A lookup with [] would insert an empty entry, which would then be written into the save.
    auto it = allSaves.strings.find(key);
    return it == allSaves.strings.end() ? std::string() : it->second;
}

void Saves::SetString(const std::string& key) {
    if (engine::Settings::HasKey(key)) allSaves.strings[key] = engine::Settings::GetString(key);
}

void Saves::SetFloat(const std::string& key) { allSaves.floats[key] = engine::Settings::GetFloat(key); }

void Saves::SaveData(const std::string& fileName) {
    // The paths are compared as text, so a caller must pass fullPathAutoSave itself; another
    // spelling of the same path would pass by the guard.
    if (fileName == fullPathAutoSave && !MayWriteAutoSave()) return;
    DataService->SaveData(fileName, allSaves, false);
}

// A game that was neither loaded nor started over the warning (a run begun in a sector, the
// tutorial) must not take the place of the player's game.
bool Saves::MayWriteAutoSave() {
    if (autoSaveIsThisGame) return true;
    if (IsSavePresent(fullPathAutoSave)) {
        engine::Log::Error("Saves: the auto save holds a game that this run did not load; it is kept and this game is "
                           "not written over it");
        return false;
    }
    // With no auto save in the way, this game claims the file. The flag must be set now, because
    // after the first write the file exists and the next save would otherwise be refused.
    autoSaveIsThisGame = true;
    return true;
}

bool Saves::IsSavePresent(const std::string& RelativePath) {
    return Files::Exists(JsonDataService::FullPath(RelativePath));
}

void Saves::DeleteDataForNewGame() {
    auto path = JsonDataService::FullPath(fullPathAutoSave);
    std::string error;
    // A missing auto save is no error. The live record and autoSaveIsThisGame are left unchanged.
    if (Files::IsRegularFile(path) && !Files::Delete(path, &error))
        engine::Log::Error("Saves: cannot delete the auto save: " + error);
}

void Saves::Awake() {
    // A second wake would wipe the progress that the run has made.
    if (storeWoken) {
        engine::Log::Error("Saves: a second save store woke; the live record is kept");
        return;
    }
    storeWoken = true;
    allSaves = AllSaves();
    autoSaveIsThisGame = false;
}

void Saves::Start() {
    isTouchDevice = true;
    isMobile = true;
    // Joining through a path uses the platform's own separator, so the text can differ from the
    // default set above.
    fullPathAutoSave = (std::filesystem::path(newSaveFolderName) / autoSaveFileName).string();
    CreateSaveFolder();
    MigrateOlderSave();
}

void Saves::CreateSaveFolder() {
    const auto folder = JsonDataService::FullPath(newSaveFolderName);
    std::string error;
    if (!Files::CreateDirectories(folder, &error)) {
        engine::Log::Error("Saves: cannot create the folder " + newSaveFolderName + ": " + error);
        return;
    }
    for (const auto& stale : Files::RemoveStaleTemporaries(folder))
        engine::Log::Trace("Saves: removed " + stale.filename().string() + ", left by a save that was cut short");
}

void Saves::MigrateOlderSave() {
    auto older = JsonDataService::FullPath(saveFileName);
    if (!Files::Exists(older)) return;
    AllSaves record;
    try {
        record = AllSavesFromSaveJson(ParseSaveJson(JsonDataService::ReadSaveText(older)));
    } catch (const std::exception& e) {
        SetAsideUnreadable(e.what());
        return;
    }
    // The file's creation time becomes the date of the save. It is read before the rewrite below,
    // which may give the file a new one.
    if (auto created = Files::CreationTime(older)) record.dateTime = DateTime::FromTimePoint(*created);
    if (IsSavePresent(kSectorsVisitedFile)) {
        try {
            auto visited = DataService->LoadData<SectorsVisited>(kSectorsVisitedFile, false);
            // The separate file's list replaces the record's own when it has one; otherwise the
            // record keeps what it held.
            if (visited.sectorsVisited) record.sectorsVisited = *visited.sectorsVisited;
        } catch (const std::exception&) {
            // Logged by the data service; the save moves on without the list rather than never.
        }
    }
    std::string error;
    // The completed record is written over the older file first and moved afterwards, so the
    // auto-save path receives a finished file. If either step fails, the older file is still there
    // for the next start to try.
    if (!Files::WriteAllTextAtomic(older, WriteSaveJson(ToSaveJson(record)), &error)) {
        engine::Log::Error("Saves: cannot write " + saveFileName + ": " + error);
        return;
    }
    auto autoSave = JsonDataService::FullPath(fullPathAutoSave);
    // An auto save already in place wins: the older file is then deleted and its record is not
    // used.
    bool done = Files::Exists(autoSave) ? Files::Delete(older, &error) : Files::Move(older, autoSave, &error);
    if (!done) {
        engine::Log::Error("Saves: cannot move " + saveFileName + " into place: " + error);
        return;
    }
    engine::Log::Trace("File moved and renamed successfully.");
}

void Saves::SetAsideUnreadable(const std::string& reason) {
    std::string error;
    // The name in the log comes from the returned path, not from the requested one, so it is the
    // name the file really got.
    auto moved = Files::MoveAside(JsonDataService::FullPath(saveFileName),
                                  JsonDataService::FullPath(unreadableSaveFileName), &error);
    engine::Log::Error("Saves: " + saveFileName + " cannot be read (" + reason + ")" +
                       (moved ? "; it is kept as " + moved->filename().string() : "; it cannot be put aside: " + error));
}

}  // namespace fleet
