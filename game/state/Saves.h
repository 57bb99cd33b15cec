#pragma once
// The save store: static access to the one live save record, the data service, the save paths and
// the run's flags. The component only prepares the save folder and moves the single save file of
// older versions into place when the game starts; exactly one wakes in a run.
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "game/state/AllSaves.h"
#include "game/state/JsonDataService.h"

namespace fleet {

class Saves : public engine::Component {
    ENGINE_COMPONENT(Saves, engine::Component)
public:
    static inline std::unique_ptr<IDataService> DataService = std::make_unique<JsonDataService>();
    // The live record, read and written in place by every subsystem.
    static inline AllSaves allSaves;
    static inline const std::string newSaveFolderName = "SaveFiles";
    // Relative to the persistent data folder.
    static inline std::string fullPathAutoSave = "SaveFiles/Auto Save.json";
    // The input lock held while the job board deals and the navigation bar slides; not counted.
    static inline bool DisableAllInputs = false;
    static inline bool isTouchDevice = false;
    static inline bool isMobile = false;
    // Whether the live record is the game of the auto-save file: one continued or loaded from a
    // save, or a new game the player started. Only such a game replaces an auto save that is there.
    static inline bool autoSaveIsThisGame = false;

    // The text of a strings key, "" when it is absent (the key stays absent).
    static std::string GetString(const std::string& key);
    // Take over a text or number that an older version kept in the stored settings: a text only
    // where the settings hold the key, a number always (0 where they do not).
    static void SetString(const std::string& key);
    static void SetFloat(const std::string& key);
    // Writes the live record to a file relative to the persistent data folder; an existing auto save
    // of another game is kept and the write refused with a line.
    static void SaveData(const std::string& fileName);
    static bool IsSavePresent(const std::string& RelativePath);
    static void DeleteDataForNewGame();

    void Awake() override;
    void Start() override;

private:
    static inline const std::string saveFileName = "Saves-all.json";
    // Where an older save that cannot be read is put aside, so it is not tried at every start.
    static inline const std::string unreadableSaveFileName = "Saves-all.unreadable.json";
    static inline bool storeWoken = false;
    const std::string autoSaveFileName = "Auto Save.json";
    friend struct SavesReset;

    static void CreateSaveFolder();
    static bool MayWriteAutoSave();
    void MigrateOlderSave();
    static void SetAsideUnreadable(const std::string& reason);
};

}  // namespace fleet
