/*
 * Checks the game's scenes against the data they are made from: the galaxy table, the values
 * worked out per sector row and the sprite folder. Some tests take a scene from Build and look
 * objects up in it by path with At, without running it. Others load a registered scene through
 * SceneManager and run a few frames, so that errors and objects of a live scene show up. The small
 * helpers at the top flatten an object's children to names, or visit a whole tree, for those
 * comparisons.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "engine/content/AssetPaths.h"
#include "engine/localization/LocalizationCheck.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/galaxy/SectorScenes.h"
#include "game/sector/Loot.h"
#include "game/state/GameResources.h"
#include "game/state/FirstMonoScript.h"
#include "tests/world/WorldFixture.h"

using namespace engine;
using fleet::testing::WorldTest;
using ::testing::IsEmpty;

namespace {

// Visits the parent before its children and goes down to the leaves. It does not look at the
// active flag, so closed pages and other inactive objects are visited too.
void Walk(GameObject& object, const std::function<void(GameObject&)>& visit) {
    visit(object);
    for (auto& child : object.childObjects()) Walk(*child, visit);
}

// Direct children only, in sibling order, whether they are active or not.
std::vector<std::string> ChildNames(const GameObject& object) {
    std::vector<std::string> names;
    for (auto& child : object.childObjects()) names.push_back(child->name());
    return names;
}

// Asks each child for its own flag, not for that of its parents, so a child counts here even below
// an inactive ancestor. Sibling order is kept, and callers compare it.
std::vector<std::string> ActiveChildNames(const GameObject& object) {
    std::vector<std::string> names;
    for (auto& child : object.childObjects())
        if (child->activeSelf()) names.push_back(child->name());
    return names;
}

TEST_F(WorldTest, TheGivenScenesAndEverySectorAreRegistered) {
    for (const char* name : {"Splash", "Main Menu", "Tutorial", "Art Preview"})
        EXPECT_TRUE(SceneRegistry::Exists(name)) << name;
    for (const fleet::SectorRow& row : Table().Rows()) EXPECT_TRUE(SceneRegistry::Exists(row.scene)) << row.scene;
}

TEST_F(WorldTest, WithoutTheGalaxyTableNoSectorSceneIsMade) {
    // The registry has to be emptied first, or the scenes registered earlier would still be found
    // below. With dataDir as the only root the table cannot be found.
    SceneRegistry::Clear();
    AssetPaths::SetRoots({dataDir});
    EXPECT_FALSE(fleet::RegisterSectorScenes());
    EXPECT_TRUE(log.ContainsError("SectorScenes: no galaxy table galaxy/sectors.json"));
    EXPECT_FALSE(SceneRegistry::Exists("Level 65"));
    // The tutorial is registered by the same call, so it is missing together with the sectors.
    EXPECT_FALSE(SceneRegistry::Exists(std::string(fleet::kTutorialScene)));
}

TEST_F(WorldTest, EverySceneLoadsAndRunsWithoutAnErrorLine) {
    for (const std::string& name : SceneRegistry::Names()) {
        // Emptied per scene, so that an error line is blamed on the scene that wrote it while
        // loading or in its first three frames.
        log.Clear();
        ASSERT_TRUE(SceneManager::LoadSceneNow(name)) << name;
        Frames(3);
        for (const LogLine& line : log.Lines())
            if (line.level == LogLevel::Error) ADD_FAILURE() << name << ": " << line.text;
    }
}

// A credit pick-up adds to the money counter, so a scene whose ships drop loot needs one. The
// sector scenes share one template; "Level 65" stands for them.
TEST_F(WorldTest, EverySceneThatDropsLootHasAMoneyCounter) {
    std::set<std::string> sectors;
    for (const fleet::SectorRow& row : Table().Rows()) sectors.insert(row.scene);
    for (const std::string& name : SceneRegistry::Names()) {
        // The other sectors are passed over to save loading the same template again for each row.
        if (sectors.contains(name) && name != "Level 65") continue;
        ASSERT_TRUE(SceneManager::LoadSceneNow(name)) << name;
        Frames(1);
        // The rule goes one way: a scene without loot passes whether it has a counter or not.
        if (FindObjectOfType<fleet::Loot>(true))
            EXPECT_NE(FindObjectOfType<fleet::GameResources>(true), nullptr) << name;
    }
}

TEST_F(WorldTest, EveryLocalizedTextOfTheContentHasItsEnglishText) {
    EXPECT_THAT(FindUnresolvedLocalizedStrings(), IsEmpty());
}

TEST_F(WorldTest, ASectorSceneIsTheTemplateFilledWithItsRow) {
    // The two ends of the table and the sector the other tests use. Find is dereferenced
    // unchecked, so the table must hold a "Level 65" row.
    for (const fleet::SectorRow& row : {Table().Rows().front(), *Table().Find("Level 65"), Table().Rows().back()}) {
        SCOPED_TRACE(row.scene);
        Json values = fleet::SectorSceneValues(row);
        auto scene = Build(row.scene);
        ASSERT_TRUE(scene);
        GameObject* nebula = At(*scene, "Background/Nebula");
        ASSERT_NE(nebula, nullptr);
        EXPECT_EQ(nebula->GetComponent<SpriteRenderer>()->sprite.name(), values["nebula"].get<std::string>());
        // The position is stored as an array, x at index 0 and y at index 1.
        EXPECT_FLOAT_EQ(nebula->transform().localPosition().x, values["nebulaPosition"][0].get<float>());
        EXPECT_FLOAT_EQ(nebula->transform().localPosition().y, values["nebulaPosition"][1].get<float>());
        EXPECT_TRUE(At(*scene, "Page Manager/Map Page")->activeSelf()) << "the map page is open as a sector starts";
    }
}

TEST_F(WorldTest, BackgroundsFollowTheSeed) {
    fleet::SectorRow a = *Table().Find("Level 65");
    fleet::SectorRow b = a;
    // The seed is the only field that differs between the two rows, so a different nebula position
    // can come from nothing else. Comparing the values of one row with themselves shows that a
    // repeated call gives the same result.
    b.seed = a.seed + 1;
    EXPECT_EQ(fleet::SectorSceneValues(a), fleet::SectorSceneValues(a));
    EXPECT_NE(fleet::SectorSceneValues(a)["nebulaPosition"], fleet::SectorSceneValues(b)["nebulaPosition"]);
}

TEST_F(WorldTest, TheTutorialIsASectorSceneWithItsMapClosed) {
    auto tutorial = Build(std::string(fleet::kTutorialScene));
    ASSERT_TRUE(tutorial);
    GameObject* map = At(*tutorial, "Page Manager/Map Page");
    ASSERT_NE(map, nullptr);
    EXPECT_FALSE(map->activeSelf());
    EXPECT_NE(At(*tutorial, "Tutorial Enemy"), nullptr);
}

// The page manager shows one page at a time out of all its children; only the in-game page, the
// map page (closed by the current node) and the loading page (hidden by the scene loader) are open
// as a sector starts.
TEST_F(WorldTest, EveryChildOfThePageManagerIsAPage) {
    struct Case {
        std::string scene;
        std::vector<std::string> open;
    };
    for (const Case& c : {Case{"Level 65", {"In Game Page", "Loading Page", "Map Page"}},
                          Case{"Tutorial", {"In Game Page", "Loading Page"}},
                          Case{"Main Menu", {"Main Page", "Loading Page"}}}) {
        SCOPED_TRACE(c.scene);
        auto scene = Build(c.scene);
        ASSERT_TRUE(scene);
        GameObject* pages = At(*scene, "Page Manager");
        ASSERT_NE(pages, nullptr);
        // The vectors are compared in order, so moving a page among its siblings fails here just
        // as opening one does.
        EXPECT_EQ(ActiveChildNames(*pages), c.open);
        // Closed pages are checked as well. The canvas may sit on the page itself or on an object
        // below it.
        for (auto& page : pages->childObjects()) {
            bool shown = page->GetComponent<Canvas>() || page->GetComponentInChildren<Canvas>(true);
            EXPECT_TRUE(shown) << page->name() << " is no interface page";
        }
    }
}

TEST_F(WorldTest, TheSharedSectorObjectsStandWhereTheSectorLooksForThem) {
    auto scene = Build("Level 65");
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->GetRootGameObjects().front()->name(), "Anchor") << "the anchor wakes first";
    GameObject* sector = At(*scene, "Sector");
    ASSERT_NE(sector, nullptr);
    // ElementsAre wants exactly this list, so a second child under the sector fails the test.
    EXPECT_THAT(ChildNames(*sector), ::testing::ElementsAre("Off-Screen Indicators"));
    // Formation slots stand at twice their default offsets.
    GameObject* waypoints = At(*scene, "Waypoints");
    ASSERT_NE(waypoints, nullptr);
    const Vector3 slots[] = {{0, 8, 0}, {24, 0, 0}, {-24, 0, 0}, {0, -20, 0}};
    // The size is asserted before the loop because the loop indexes the children by slot number,
    // and the order of the slots counts.
    ASSERT_EQ(waypoints->childObjects().size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(waypoints->childObjects()[i]->transform().localPosition(), slots[i]);
    GameObject* camera = At(*scene, "Main Camera");
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->CompareTag("MainCamera"));
}

TEST_F(WorldTest, TheArtPreviewShowsEverySprite) {
    std::set<std::string> sprites;
    // List gives names relative to the folder, so the prefix is put back to match the names that
    // sprites carry.
    for (const char* extension : {".svg", ".png"})
        for (const std::string& name : AssetPaths::List("sprites", extension, true)) sprites.insert("sprites/" + name);
    auto preview = Build("Art Preview");
    ASSERT_TRUE(preview);
    std::set<std::string> shown;
    for (GameObject* root : preview->GetRootGameObjects())
        Walk(*root, [&](GameObject& o) {
            // A sprite shown by several images is counted once, and an image without a sprite is
            // passed over.
            if (auto* image = o.GetComponent<Image>(); image && image->sprite) shown.insert(image->sprite.name());
        });
    // Equality works both ways: a sprite file that is not shown fails, and so does a shown sprite
    // that the folder does not list.
    EXPECT_EQ(shown, sprites) << "run python3 tools/preview/make_art_preview.py";
}

}  // namespace
