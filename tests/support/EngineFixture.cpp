/*
 * Gives each test a fresh world with an empty scene and a data directory of its own, then steps
 * frames by count, game time or real time; tear-down resets the world before it deletes the
 * directory.
 */
#include "tests/support/EngineFixture.h"

#include <unistd.h>

#include <random>

#include "engine/content/AssetPaths.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Settings.h"

namespace fleet::testing {

void EngineTest::SetUp() {
    engine::World::Reset();
    engine::Input::Reset();
    engine::AssetPaths::ResetRoots();
    std::random_device rd;
    // Process id and random number keep test runs side by side out of each other's directories.
    dataDir = std::filesystem::temp_directory_path() /
              ("fleet-test-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(dataDir);
    engine::Paths::Configure(dataDir);
    engine::Settings::Reload();
    engine::World::Get().NewEmptyScene("Test");
}

void EngineTest::TearDown() {
    engine::World::Reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}

void EngineTest::Frames(int count, double realDelta) {
    for (int i = 0; i < count; ++i) engine::World::Get().Frame(realDelta);
}

void EngineTest::RunGameSeconds(double seconds, double realDelta) {
    double end = engine::Time::timeAsDouble() + seconds;
    // Game time stands still at a time scale of zero, so the frame limit ends a loop that time
    // alone would not.
    int guard = 0;
    do {
        engine::World::Get().Frame(realDelta);
    } while (engine::Time::timeAsDouble() + 1e-9 < end && ++guard < 10000000);
}

void EngineTest::RunRealSeconds(double seconds, double realDelta) {
    double end = engine::Time::unscaledTimeAsDouble() + seconds;
    do {
        engine::World::Get().Frame(realDelta);
    } while (engine::Time::unscaledTimeAsDouble() + 1e-9 < end);
}

}  // namespace fleet::testing
