#pragma once
// One slot of the load and save page: the auto save or manual slot N, each one file under
// "SaveFiles" and one cloud slot of the same name. It shows the money, the date and, for a manual
// slot, its name; choosing, saving, loading and deleting are the page's.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/localization/LocalizedString.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/state/AllSaves.h"

namespace fleet {

class CloudLoadGame;
class LoadGame;

class SaveSlot : public engine::Component {
    ENGINE_COMPONENT(SaveSlot, engine::Component)
public:
    ENGINE_FIELD(bool, isAutoSave, false);
    ENGINE_FIELD(std::string, slotNumber);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, saveSlotInfoObj);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, emptyObj);
    ENGINE_FIELD(engine::Handle<engine::Text>, creditTxt);
    ENGINE_FIELD(engine::Handle<engine::Text>, dateTimeTxt);
    ENGINE_FIELD(engine::Handle<engine::Text>, slotNameTxt);
    ENGINE_FIELD(engine::Handle<engine::InputField>, inputField);
    ENGINE_FIELD(engine::Handle<engine::Text>, inputFieldPlaceholder);
    ENGINE_FIELD(engine::LocalizedString, manualSaveLocalized);
    ENGINE_FIELD(engine::Handle<LoadGame>, loadGame);
    ENGINE_FIELD(engine::Handle<CloudLoadGame>, cloudLoadGame);

    engine::Handle<engine::Button> button;
    engine::Handle<engine::Image> image;
    std::string fullFileNameInFolder;
    std::string identifierName;
    // Relative to the persistent data folder.
    std::string filePath;
    std::filesystem::path fullFilePath;
    // None until read, and again once the file is gone.
    std::optional<AllSaves> saveForThisSlot;
    bool isSaveExist = false;
    // A name given while the slot is empty; the next manual save into it carries the name.
    std::string slotNameByUser;
    // The last downloaded cloud copy.
    std::string jsonString;

    // "dd/MM/yyyy - HH:mm" whatever the locale.
    static std::string FormatDate(const DateTime& date);
    // Rounded to no decimals.
    static std::string FormatMoney(float money);
    // "Auto Save.json" or "Manual Save " + N + ".json" with a slot number N.
    static bool IsSlotFileName(std::string_view fileName);

    // Reads the slot's file and shows what it holds.
    void IsFileExist();
    ENGINE_METHOD(IsFileExist);
    void SaveSlotName(const std::string& newSlotName);
    ENGINE_METHOD(SaveSlotName);
    // Writes the slot's cloud copy over its file, then counts the slot as completed.
    void OpenSavedGameWhenDownloading();
    ENGINE_METHOD(OpenSavedGameWhenDownloading);

    // The localized manual-save word + " " + the slot number.
    std::string DefaultName() const;
    // Shows the money and date of a record.
    void ShowRecord(const AllSaves& record, const DateTime& date);

    void Awake() override;
    void OnEnable() override;

private:
    void ForgetRecord();
    void ShowName(const std::string& name);
    void WriteDownloaded(const std::string& text);
    void ReportDownload(bool written);
};

}  // namespace fleet

// The reference fields above need their types complete wherever this header is used.
#include "game/state/CloudLoadGame.h"
#include "game/state/LoadGame.h"
