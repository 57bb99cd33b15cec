#pragma once
// Runs a driver script through the whole application with the game's own content, in a fresh data
// folder under the test's own.
#include <string>

#include "tests/support/EngineFixture.h"

namespace fleet::testing {

class GameDriverTest : public EngineTest {
protected:
    // The application's exit code; what it wrote to stderr is kept in stderrText.
    int RunScript(const std::string& script);

    std::string stderrText;
};

}  // namespace fleet::testing
