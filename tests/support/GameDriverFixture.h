#pragma once
// Runs a driver script through the whole application with the game's own content, in a fresh data
// folder under the test's own.
#include <string>
#include <vector>

#include "tests/support/EngineFixture.h"

namespace fleet::testing {

class GameDriverTest : public EngineTest {
protected:
    // The application's exit code; what it wrote to stderr is kept in stderrText. `extraArgs`
    // follow the fixture's own ("--scene", "Level 12").
    int RunScript(const std::string& script, const std::vector<std::string>& extraArgs = {});

    std::string stderrText;
};

}  // namespace fleet::testing
