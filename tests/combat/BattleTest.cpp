/*
 * Plays a whole battle between the player, faction 1 and the pirates until at most one side is
 * left, and checks that each expected kind of weapon was seen in use. SetUp must come first: it
 * stores the ships' weapon slots, the reputation and the prefab catalogue before the scene is
 * loaded. The test then steps one game second at a time, and Look adds what the two object pools
 * hold to a growing set. At the end the set and the error log are checked.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/combat/EnemyAllyList.h"
#include "game/combat/Missile.h"
#include "game/combat/ObjectPool.h"
#include "game/combat/ObjectPool2.h"
#include "game/combat/Projectile.h"
#include "game/state/DoNotDestroy.h"
#include "game/state/GameSetup.h"
#include "game/state/Reputation.h"
#include "game/state/Saves.h"
#include "tests/support/EngineFixture.h"

using namespace fleet;
using engine::GameObject;

namespace {

class BattleTest : public fleet::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SetLayerCollisions();
        // A fixed seed makes the random draws start from the same state on each run.
        engine::Random::InitState(7);
        const std::vector<std::vector<const char*>> fits = {
            {"Laser1", "Missile1", "DLaser1"},
            {"Laser2", "Missile2", "DLaser2", "Laser3", "DChaff"},
            {"Laser4", "MissileSerpent", "Missile3", "Laser1", "DLaser1", "DLaser2"}};
        // Indexes count from 0 and the keys from 1: fits[1][4], "DChaff", is stored under
        // "SlotShip2Slot5".
        for (std::size_t ship = 0; ship < fits.size(); ++ship)
            for (std::size_t slot = 0; slot < fits[ship].size(); ++slot)
                Saves::allSaves.strings["SlotShip" + std::to_string(ship + 1) + "Slot" + std::to_string(slot + 1)] = fits[ship][slot];
        // Faction 1 holds the player in contempt: all three sides fight each other.
        Saves::allSaves.ints[Reputation::faction1Key] = -50;
        // The holder is deactivated before the catalogue component is added, and marked to outlive
        // the scene load in the test. The instance pointer is therefore set by hand below, once
        // the lists are filled.
        GameObject* kept = GameObject::Create("Kept");
        kept->SetActive(false);
        engine::DontDestroyOnLoad(kept);
        auto* catalogue = kept->AddComponent<DoNotDestroy>();
        // Tiers 1 to 3 share one list, while tier 4 has its own.
        for (const char* tier : {"WeaponMain/1", "WeaponMain/2", "WeaponMain/3"})
            for (GameObject* t : engine::Resources::LoadAll(tier)) catalogue->weaponPrefabs1To3.emplace_back(t);
        for (GameObject* t : engine::Resources::LoadAll("WeaponMain/4")) catalogue->weaponPrefabs4.emplace_back(t);
        for (GameObject* t : engine::Resources::LoadAll("UtilityMain")) catalogue->utilityPrefabs.emplace_back(t);
        for (GameObject* t : engine::Resources::LoadAll("Upgrades")) catalogue->upgradePrefabs.emplace_back(t);
        DoNotDestroy::instance = catalogue;
    }

    // What is in flight now, by kind.
    static void Look(std::set<std::string>& seen) {
        for (const auto& copy : ObjectPool2::SharedInstance->pooledObjects) {
            if (!copy || !copy->activeInHierarchy()) continue;
            const Projectile& shot = *copy->GetComponent<Projectile>();
            const ProjectileData& data = *shot.projectileData;
            // An attack turret's shot is split by its data into burst or single; chaff is asked
            // for next, and whatever remains counts as an anti-missile shot.
            seen.insert(shot.isAttackTurret ? (data.maxNumberOfFires > 1 ? "burst shot" : "single shot")
                        : shot.isChaff      ? "chaff"
                                            : "anti-missile shot");
        }
        for (const auto& copy : ObjectPool::SharedInstance->pooledObjects) {
            const Missile* missile = copy ? copy->GetComponent<Missile>() : nullptr;
            if (!missile) continue;
            // Asked before the active check, so a missile that was intercepted and already
            // switched off between two looks still counts.
            if (missile->isIntercepted) seen.insert("intercepted missile");
            if (!copy->activeInHierarchy()) continue;
            const MissileData& data = *missile->missileData;
            // The first match wins: a serpent is never also counted as a straight or salvo
            // missile, and a straight missile with several fires is not a salvo.
            seen.insert(data.isSerpent                ? "serpent"
                        : missile->disableHoming      ? "straight missile"
                        : data.minNumberOfFires > 1   ? "salvo missile"
                                                      : "homing missile");
        }
    }

    static int SidesLeft() {
        const EnemyAllyList& lists = *EnemyAllyList::instance;
        return (lists.allPlayerSC.empty() ? 0 : 1) + (lists.allFaction1SC.empty() ? 0 : 1) + (lists.allPirateSC.empty() ? 0 : 1);
    }
};

// Heavy warships with full shields take several minutes of game time to wear each other down.
constexpr int kLongestBattleSeconds = 600;

TEST_F(BattleTest, ThreeSidesFightItOutWithEveryWeaponKind) {
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Battle Test"));
    engine::Time::SetTimeScale(8.0f);
    // With time running 8 times faster, a step of 0.16 game seconds is 0.02 s of unscaled time. A
    // game second then needs about 6 physics steps.
    engine::Time::SetFixedDeltaTime(0.16f);
    Frames(1);
    // Without all three sides present the loop could end at once and prove nothing about the
    // fight.
    ASSERT_EQ(SidesLeft(), 3);
    std::set<std::string> seen;
    // Ends early when a side has won, and otherwise gives up after 600 game seconds. Look samples
    // once a second, so a shot that lives and ends between two samples is missed.
    for (int second = 0; second < kLongestBattleSeconds && SidesLeft() > 1; ++second) {
        RunGameSeconds(1.0);
        Look(seen);
    }
    // Zero is accepted too, for the case where the last two sides destroy each other.
    EXPECT_LE(SidesLeft(), 1);
    for (const char* kind : {"single shot", "burst shot", "anti-missile shot", "chaff", "homing missile", "straight missile",
                             "salvo missile", "serpent", "intercepted missile"})
        EXPECT_TRUE(seen.contains(kind)) << kind;
    // A test scene is no node of the galaxy map, which the sector's owner change asks for.
    for (const auto& line : log.Lines())
        if (line.level == engine::LogLevel::Error && line.text.find("Map node is null") == std::string::npos &&
            line.text.find("Still null?") == std::string::npos)
            ADD_FAILURE() << line.text;
}

}  // namespace
