/*
 * Checks that a PostProcessVolume passes its values to the shared render settings only while its
 * object is active, and that deactivating it turns bloom off.
 */
#include <gtest/gtest.h>

#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderModule.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

using PostProcessVolumeTest = fleet::testing::EngineTest;

TEST_F(PostProcessVolumeTest, BloomRunsWhileTheVolumeIsActiveAtItsIntensity) {
    GameObject* post = GameObject::Create("Post Processing");
    // The object is inactive while the fields are filled in, so activation is the moment they
    // reach the settings.
    post->SetActive(false);
    auto* volume = post->AddComponent<PostProcessVolume>();
    volume->bloomIntensity = 1.3f;
    volume->interfaceThroughCamera = false;
    EXPECT_FALSE(RenderModule::Settings().bloom);
    post->SetActive(true);
    EXPECT_TRUE(RenderModule::Settings().bloom);
    EXPECT_FLOAT_EQ(RenderModule::Settings().bloomStrength, 1.3f);
    EXPECT_FALSE(RenderModule::Settings().interfaceThroughCamera);

    volume->SetBloomIntensity(0.4f);
    volume->SetInterfaceThroughCamera(true);
    EXPECT_FLOAT_EQ(RenderModule::Settings().bloomStrength, 0.4f);
    EXPECT_TRUE(RenderModule::Settings().interfaceThroughCamera);

    post->SetActive(false);
    EXPECT_FALSE(RenderModule::Settings().bloom);
    // On a hidden volume the setter only stores the value. The negative one is then refused with a
    // log line, so the stored 2.0 remains.
    volume->SetBloomIntensity(2.0f);
    EXPECT_FALSE(RenderModule::Settings().bloom) << "a hidden volume changes nothing";
    volume->SetBloomIntensity(-1.0f);
    EXPECT_TRUE(log.ContainsError("PostProcessVolume: no bloom intensity"));
    EXPECT_FLOAT_EQ(volume->bloomIntensity, 2.0f);
}

}  // namespace
