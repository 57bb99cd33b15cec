/*
 * Runs whole-application tests from a script. WriteAutoSave puts a save under the test's data
 * folder, and RunScript then starts the application on that same folder. Dump lines in the script
 * leave files beside it, which Read parses once the run is over.
 */
#include "tests/support/GameDriverFixture.h"

#include <fstream>
#include <vector>

#include "engine/app/App.h"
#include "engine/platform/Files.h"
#include "game/state/GameSetup.h"

namespace fleet::testing {

int GameDriverTest::RunScript(const std::string& script, const std::vector<std::string>& extraArgs) {
    const std::filesystem::path file = dataDir / "script.txt";
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the application opens it.
    std::ofstream(file) << script;
    const std::filesystem::path gameData = dataDir / "game";
    std::vector<std::string> args = {"fleet",    "--headless",  "--data-dir", gameData.string(),
                                     "--script", file.string(), "--seed",     "3"};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    std::vector<char*> argv;
    // These pointers refer to the strings in args, so args must not grow or change from here until
    // RunApp returns.
    for (auto& a : args) argv.push_back(a.data());
    ::testing::internal::CaptureStderr();
    const int code = engine::RunApp(static_cast<int>(argv.size()), argv.data(), GameAppConfig());
    stderrText = ::testing::internal::GetCapturedStderr();
    return code;
}

std::string GameDriverTest::Dump(const std::string& name) const {
    // The closing newline lets a test join the result directly to its next script line.
    return "dump " + (dataDir / name).string() + "\n";
}

engine::Json GameDriverTest::Read(const std::string& name) const {
    return engine::Json::parse(*engine::Files::ReadAllText(dataDir / name));
}

AllSaves GameDriverTest::CalmLevel65Save() {
    AllSaves save;
    auto& strings = save.strings;
    strings["AllEnemiesAreDone"] = "Level 65";
    strings["PirateDone"] = "Level 65";
    strings["SlotShip1Slot"] = "Ship2";
    strings["SlotShip1Slot1"] = "Missile1";
    strings["SlotShip1Slot2"] = "BeamLaser1";
    strings["SlotShip1Slot3"] = "DBeamLaser1";
    // Module place 4 stays unset.
    strings["SlotShip1Slot5"] = "DBeamLaser1";
    save.floats["Money"] = 60000.0f;
    save.ints["ReputationFaction1"] = 50;
    save.ints["ReputationFaction2"] = 0;
    save.ints["ReputationPirate"] = 0;
    save.dateTime = DateTime::Now();
    return save;
}

void GameDriverTest::WriteAutoSave(const AllSaves& save) const {
    const std::filesystem::path folder = dataDir / "game" / "SaveFiles";
    // An output stream creates no folders, so this must come first.
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "Auto Save.json") << WriteSaveJson(ToSaveJson(save));
}

}  // namespace fleet::testing
