/*
 * Gives tests a save's whole round trip: Record builds one in memory, WriteSlotFile stores it
 * through the game's data service, and ReadSlotRecord parses the file again. Page and Slot fetch
 * the live components of the entered scene, so they need an Enter first.
 */
#pragma once
// The load and save page of the shell's fixture scenes: slots "Auto" and "Manual 1" to "Manual 3"
// on "Interface/Managers/Load Saves", save files written and read under "SaveFiles".
#include <filesystem>
#include <string>

#include "engine/platform/Files.h"
#include "game/state/GPSave.h"
#include "game/state/LoadGame.h"
#include "game/state/SaveSlot.h"
#include "game/state/Saves.h"
#include "tests/state/ShellFixtures.h"

namespace fleet::testing {

inline DateTime Date(int year, int month, int day, int hour = 12, int minute = 0) {
    // The result is dereferenced unchecked, so the parts must form a real date.
    return *DateTime::FromParts(year, month, day, hour, minute, 0);
}

class LoadPageTest : public ShellTest {
protected:
    static constexpr const char* kLoadSaves = "Interface/Managers/Load Saves";
    static AllSaves Record(float money, DateTime date, const std::string& sector = "Shell Sector",
                           const std::string& name = "") {
        AllSaves record;
        record.floats["Money"] = money;
        // The sector to load is kept under this key; tests erase it to get a record without one.
        record.strings["AllEnemiesAreDone"] = sector;
        record.dateTime = date;
        record.slotNameByUser = name;
        return record;
    }
    static std::filesystem::path SlotPath(const std::string& fileName) {
        return JsonDataService::FullPath("SaveFiles/" + fileName);
    }
    static void WriteSlotFile(const std::string& fileName, const AllSaves& record) {
        std::filesystem::create_directories(SlotPath(fileName).parent_path());
        // ASSERT_TRUE leaves only this function, which must therefore return void; the calling
        // test runs on.
        ASSERT_TRUE(Saves::DataService->SaveData("SaveFiles/" + fileName, record, false));
    }
    static std::string ReadSlotFile(const std::string& fileName) {
        // The marker keeps a missing file apart from an empty one.
        return engine::Files::ReadAllText(SlotPath(fileName)).value_or("<none>");
    }
    static AllSaves ReadSlotRecord(const std::string& fileName) {
        return AllSavesFromSaveJson(ParseSaveJson(ReadSlotFile(fileName)));
    }
    static LoadGame& Page() { return Get<LoadGame>("Interface/Managers"); }
    static SaveSlot& Slot(const std::string& name) {
        return Get<SaveSlot>(std::string(kLoadSaves) + "/Slots/" + name);
    }
    // In a sector the page's slots wake when it is first shown.
    static void OpenLoadPage() { Object(kLoadSaves).SetActive(true); }
    void SignIn() {
        GPSave::Service().AuthenticateInteractive([](engine::CloudStatus status) {
            // The instance is looked up when the answer arrives, as there may be none by then.
            if (GPSave::instance) GPSave::instance->ProcessAuthentication(status);
        });
        Frames(2);
    }
};

}  // namespace fleet::testing
