/*
 * Plays a complete sector scene to see that five kinds of beam activity occur in it. SetUp loads
 * the weapon, utility and upgrade templates into a catalogue, makes it the global instance and
 * marks it to outlive the scene load that follows. The test then steps one frame at a time, notes
 * each kind when it is first seen at work, and stops early once it has all five.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "game/combat/ATBTarget.h"
#include "game/combat/BeamSpawner.h"
#include "game/combat/RepairBeam.h"
#include "game/combat/TractorBeam.h"
#include "game/state/DoNotDestroy.h"
#include "tests/support/EngineFixture.h"

using namespace fleet;
using engine::GameObject;

namespace {

class BeamSceneTest : public fleet::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* kept = GameObject::Create("Kept");
        // Inactive, so the catalogue component does not wake by itself; its lists and the instance
        // are set by hand below.
        kept->SetActive(false);
        engine::DontDestroyOnLoad(kept);
        auto* catalogue = kept->AddComponent<DoNotDestroy>();
        for (const char* tier : {"WeaponMain/1", "WeaponMain/2", "WeaponMain/3"})
            for (GameObject* t : engine::Resources::LoadAll(tier)) catalogue->weaponPrefabs1To3.emplace_back(t);
        for (GameObject* t : engine::Resources::LoadAll("UtilityMain")) catalogue->utilityPrefabs.emplace_back(t);
        for (GameObject* t : engine::Resources::LoadAll("Upgrades")) catalogue->upgradePrefabs.emplace_back(t);
        DoNotDestroy::instance = catalogue;
    }

    // Inactive objects are included. The results are kept as handles, so a component destroyed
    // during the battle tests as null instead of leaving a dangling pointer.
    template <class T>
    static std::vector<engine::Handle<T>> All() {
        std::vector<engine::Handle<T>> found;
        for (T* component : engine::FindObjectsOfType<T>(true)) found.emplace_back(component);
        return found;
    }
};

// Faction 1 fights the pirates with beams only: attack, defence, repair, tractor and advanced tractor.
TEST_F(BeamSceneTest, EveryBeamKindWorksInTheBeamTestSector) {
    engine::SceneManager::LoadSceneNow("Beam Test");
    Frames(2);
    const auto beams = All<BeamSpawner>();
    const auto repairs = All<RepairBeam>();
    const auto tractors = All<TractorBeam>();
    ASSERT_FALSE(beams.empty());
    ASSERT_FALSE(repairs.empty());
    ASSERT_FALSE(tractors.empty());
    std::set<std::string> seen;
    // At most 3600 frames, a minute's worth at 60 frames per second. A kind not seen by then is
    // missing from the set compared below.
    for (int frame = 0; frame < 60 * 60 && seen.size() < 5; ++frame) {
        Frames(1);
        for (const auto& beam : beams)
            if (beam && beam->isLaserEnabled && beam->lineRenderer && beam->lineRenderer->enabled())
                seen.insert(beam->isAttackTurret ? "attack beam" : "defence beam");
        for (const auto& repair : repairs)
            if (repair && repair->isLaserEnabled && repair->lineRenderer->enabled()) seen.insert("repair beam");
        for (const auto& tractor : tractors) {
            // Being lit is not enough for a tractor beam: it counts only once it holds its target.
            if (!tractor || !tractor->isTargetGrabbed) continue;
            seen.insert(tractor->isAdvancedTractorBeam ? "advanced catch" : "basic catch");
        }
    }
    EXPECT_EQ(seen, (std::set<std::string>{"advanced catch", "attack beam", "basic catch", "defence beam", "repair beam"}));
    EXPECT_EQ(log.ErrorCount(), 0);
}

}  // namespace
