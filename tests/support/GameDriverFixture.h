#pragma once
// Runs a driver script through the whole application with the game's own content, in a fresh data
// folder under the test's own.
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "game/state/AllSaves.h"
#include "tests/support/EngineFixture.h"

namespace fleet::testing {

// A new game's first sector opens on the introduction, which holds the game in its pause; once the
// page is in sight, its skip button hands the game back to the player.
inline const std::string kSkipTheIntroduction =
    "wait-until Dialog Canvas/Dialog Page activeInHierarchy == true 5\n"
    "wait-until Dialog Canvas/Dialog Page CanvasGroup.alpha == 1 5\n"
    "click Dialog Canvas/Dialog Page/Skip\n";

// Extra arguments of a run whose "Level 65" has pirates in it, reached from the main menu or by
// "scene": the introduction's typing draws on the random source as the sector spawns.
inline const std::vector<std::string> kPiratesInLevel65 = {"--seed", "1"};

class GameDriverTest : public EngineTest {
protected:
    // The application's exit code; what it wrote to stderr is kept in stderrText. `extraArgs`
    // follow the fixture's own ("--scene", "Level 12").
    int RunScript(const std::string& script, const std::vector<std::string>& extraArgs = {});

    // A script line that dumps the world into the test's data folder, and such a dump read back.
    std::string Dump(const std::string& name) const;
    engine::Json Read(const std::string& name) const;

    // A game saved in "Level 65" after its pirates were beaten: the new game's frigate with its
    // modules in fleet place 1, 60,000 credits, standing 50 with faction 1.
    static AllSaves CalmLevel65Save();
    // Writes the run's auto save, the one Continue takes.
    void WriteAutoSave(const AllSaves& save) const;

    std::string stderrText;
};

}  // namespace fleet::testing
