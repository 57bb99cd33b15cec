/*
 * Loads "Level 65", lets the faction lists go through their first refresh and then checks the
 * result on the live sector object: its components and references, the player's enemies, the icon
 * colors and the attack layers.
 */
#include <gtest/gtest.h>

#include "engine/content/SceneManager.h"
#include "game/combat/EnemyAllyList.h"
#include "game/combat/StationSpawner.h"
#include "game/sector/ShipSpawner.h"
#include "game/state/HideAllUI.h"
#include "game/state/PageManager.h"
#include "game/state/Helper.h"
#include "tests/world/WorldFixture.h"

using namespace fleet;
using fleet::testing::WorldTest;

namespace {

// A new game's first sector: every reputation at 0, so the pirates are hostile and the factions neutral.
TEST_F(WorldTest, TheSectorsFactionListsSetTheRelationsAndRefreshWithoutAnErrorLine) {
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Level 65"));
    // The two delays follow one another, so their sum has to pass before the lists can be read;
    // the extra 0.1 s leaves room for the refresh itself.
    RunRealSeconds(EnemyAllyList::kRelationsDelay + EnemyAllyList::kFirstRefreshDelay + 0.1);
    for (const engine::LogLine& line : log.Lines())
        if (line.level == engine::LogLevel::Error) ADD_FAILURE() << line.text;
    EnemyAllyList* lists = EnemyAllyList::instance.get();
    ASSERT_NE(lists, nullptr);
    // The sector is reached through the lists' own object, which proves that the spawners and the
    // lists sit together.
    engine::GameObject& sector = lists->gameObject();
    EXPECT_EQ(sector.name(), "Sector");
    ASSERT_NE(sector.GetComponent<ShipSpawner>(), nullptr);
    EXPECT_NE(sector.GetComponent<HideAllUI>(), nullptr);
    EXPECT_NE(sector.GetComponent<StationSpawner>(), nullptr);
    EXPECT_TRUE(lists->mapDrawGraph);
    EXPECT_TRUE(lists->gameOverPage);
    EXPECT_TRUE(sector.GetComponent<ShipSpawner>()->taskDetails);
    EXPECT_EQ(lists->playerEnemies, (EnemyAllyList::Sides{"Pirate"}));
    // Both icons are asserted before their colors are read through them.
    ASSERT_TRUE(lists->faction1Icon && lists->pirateIcon);
    EXPECT_EQ(lists->faction1Icon->color, Helper::neutralColor);
    EXPECT_EQ(lists->pirateIcon->color, Helper::enemyColor);
    EXPECT_EQ(lists->playerTargetShipLayerAttack, EnemyAllyList::kPirateAttackLayers);
}

}  // namespace
