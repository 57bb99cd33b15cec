#include "tests/support/GameDriverFixture.h"

#include <fstream>
#include <vector>

#include "engine/app/App.h"
#include "game/state/GameSetup.h"

namespace fleet::testing {

int GameDriverTest::RunScript(const std::string& script, const std::vector<std::string>& extraArgs) {
    const std::filesystem::path file = dataDir / "script.txt";
    std::ofstream(file) << script;
    const std::filesystem::path gameData = dataDir / "game";
    std::vector<std::string> args = {"fleet",    "--headless",  "--data-dir", gameData.string(),
                                     "--script", file.string(), "--seed",     "3"};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    ::testing::internal::CaptureStderr();
    const int code = engine::RunApp(static_cast<int>(argv.size()), argv.data(), GameAppConfig());
    stderrText = ::testing::internal::GetCapturedStderr();
    return code;
}

}  // namespace fleet::testing
