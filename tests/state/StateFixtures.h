#pragma once
// The fixture scenes and templates of these tests, found before the game's own content.
#include <string>

#include "engine/content/AssetPaths.h"

namespace fleet::testing {

inline void UseStateFixturesBeforeTheGamesContent() {
    engine::AssetPaths::ResetRoots();
    auto roots = engine::AssetPaths::Roots();
    roots.insert(roots.begin(), std::string(FLEET_TEST_DATA_DIR) + "/state");
    engine::AssetPaths::SetRoots(roots);
}

}  // namespace fleet::testing
