/*
 * Loads scenes from the driver test data and checks the resulting objects, the active scene's name
 * and the log. The fixture sets the asset roots first, since the scene names are looked up after
 * that. Tests load either in one call or through an operation that moves on as frames are run.
 */
#include <gtest/gtest.h>

#include "engine/content/AssetPaths.h"
#include "engine/content/SceneManager.h"
#include "engine/core/GameObject.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class SceneFiles : public fleet::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AssetPaths::SetRoots({std::string(FLEET_TEST_DATA_DIR) + "/driver"});
    }
};

TEST_F(SceneFiles, IncludedFilesJoinTheSceneWithScenePaths) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("Included"));
    GameObject* inner = GameObject::Find("Holder/Inner");
    ASSERT_NE(inner, nullptr);
    // A reference held by an included object must lead to the object of that path in the joined
    // scene.
    EXPECT_EQ(inner->GetComponent<fleet::testing::Recorder>()->target.get(), GameObject::Find("Second"));
    EXPECT_NE(GameObject::Find("Third"), nullptr);
}

TEST_F(SceneFiles, AFamilySceneTakesItsRowValues) {
    // The family has one row, so Level 1 loads under the row's name and Level 2 is refused.
    SceneRegistry::AddFamily("scenes/Driver Test.json", {{"Level 1", Json{{"unused", 1}}}});
    ASSERT_TRUE(SceneManager::LoadSceneNow("Level 1"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Level 1");
    EXPECT_FALSE(SceneManager::LoadSceneNow("Level 2"));
    EXPECT_TRUE(log.ContainsError("SceneManager: no scene named \"Level 2\""));
}

TEST_F(SceneFiles, AnAsynchronousLoadReportsProgressOverFrames) {
    auto op = SceneManager::LoadSceneAsync("Included");
    ASSERT_TRUE(op);
    std::vector<float> progress;
    // Ten frames is the limit, so a load that never finishes fails the test instead of hanging it.
    for (int i = 0; i < 10 && !op->isDone; ++i) {
        Frames(1);
        progress.push_back(op->progress);
    }
    EXPECT_TRUE(op->isDone);
    EXPECT_GE(progress.size(), 3u);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Included");
    EXPECT_EQ(SceneManager::LoadSceneAsync("../etc/passwd"), nullptr);
}

}  // namespace
