/*
 * Kills ships of several kinds and checks what remains: small explosions, a big one at the end, a
 * wreck, and the ship's value taken off its side's strength. The fixture fills a pool with
 * explosions and builds a wreck template, and Dying makes a ship that refers to both. The tests on
 * that fixture call Killed, mostly run game time so the death can play out, and read the result
 * back through ActiveCopies and Orders. The last test uses none of this and plays a whole scene
 * instead.
 */
#include <gtest/gtest.h>

#include "engine/content/SceneManager.h"
#include "engine/core/Random.h"
#include "game/combat/DestroyedShip.h"
#include "game/combat/Explosion.h"
#include "game/combat/ObjectPool.h"
#include "game/sector/ShipSpawner.h"
#include "tests/combat/CombatFixture.h"

using namespace fleet;
using engine::GameObject;
using fleet::testing::Kind;
using fleet::testing::ShipDesign;

namespace {

// A sector with a pool of small and big explosions (three particle renderers each) and a wreck
// template; ships are given the names and the wreck.
class DeathTest : public fleet::testing::CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        GameObject* poolObject = GameObject::Create("Pool");
        // The pool object is off while itemsToPool is filled, so the pool wakes with its four
        // small and two big explosions already listed.
        poolObject->SetActive(false);
        pool = poolObject->AddComponent<ObjectPool>();
        pool->itemsToPool = {Item(Effect("Small"), 4), Item(Effect("Big"), 2)};
        poolObject->SetActive(true);
        wreck = GameObject::Create("Wreck");
        // The template stays inactive; the tests look for its copy under the name Wreck(Clone).
        wreck->SetActive(false);
        wreck->AddComponent<engine::SpriteRenderer>();
        wreck->AddComponent<DestroyedShip>();
    }
    // The particle children are made before the Explosion component and the object is switched on
    // last, so the component wakes with its three renderers in place.
    static GameObject* Effect(const std::string& name) {
        GameObject* effect = GameObject::Create(name);
        effect->SetActive(false);
        for (int i = 0; i < 3; ++i)
            GameObject::Create("Particles", &effect->transform())->AddComponent<engine::ParticleSystem>();
        effect->AddComponent<Explosion>();
        effect->SetActive(true);
        return effect;
    }
    static ObjectPoolItem Item(GameObject* original, int amount) {
        ObjectPoolItem item;
        item.objectToPool = original;
        item.amountToPool = amount;
        return item;
    }
    // The value of 800 and the position (10, 20) are the figures the tests compare with after the
    // death.
    ShipController& Dying(const ShipDesign& design) {
        ShipController& ship = *MakeShip(design);
        ship.mainScript2->explosionName = "Small";
        ship.mainScript2->bigExplosionName = "Big";
        ship.mainScript2->destroyedPrefab = wreck;
        ship.totalValue = 800;
        // It stays where it is placed, dying or not.
        ship.disableRotationNMovement = true;
        ship.transform().SetPosition({10, 20, 0});
        return ship;
    }
    // Goes by active state and by name with the (Clone) suffix, so free copies and the other kind
    // of explosion are left out.
    std::vector<GameObject*> ActiveCopies(const std::string& name) const {
        std::vector<GameObject*> out;
        for (auto& copy : pool->pooledObjects)
            if (copy->activeSelf() && copy->name() == name + "(Clone)") out.push_back(copy.get());
        return out;
    }
    static std::vector<int> Orders(GameObject* effect) {
        std::vector<int> orders;
        for (auto& ps : effect->GetComponent<Explosion>()->PSRS) orders.push_back(ps->sortingOrder);
        return orders;
    }

    ObjectPool* pool = nullptr;
    GameObject* wreck = nullptr;
};

TEST_F(DeathTest, AWarshipExplodesThreeOrFourTimesThenLeavesItsWreckAndABigExplosion) {
    MakeShip({.name = "Before"});  // takes orders 0 to 5
    ShipController& ship = Dying({.tag = "Faction2"});
    // This short run lets the ship add its 800 to its side's strength, so that the fall to 0 after
    // Killed can be seen.
    RunGameSeconds(0.05);
    EXPECT_FLOAT_EQ(ShipSpawner::faction2Strenght, 800.0f);
    EXPECT_EQ(ship.orderInLayer, 6);

    // Four small explosions 1.5 s apart: the count, then for each its offset, scale, volume and wait.
    engine::Random::ForceNext({0.99f, 0.5f, 0.5f, 0.0f, 0.0f, 0.5f, 0.5f, 0.5f, 0.0f, 0.0f, 0.5f,
                               0.5f, 0.5f, 0.0f, 0.0f, 0.5f, 0.5f, 0.5f, 0.0f, 0.0f, 0.5f});
    // The forced values are one for the count and five for each of four explosions, 21 in all. The
    // middle value 0.5 gives no offset, so x stays at 10, and 0.0 gives the scale of 4.
    ship.Killed();
    EXPECT_FLOAT_EQ(ShipSpawner::faction2Strenght, 0.0f);
    EXPECT_FLOAT_EQ(ship.totalValue, 0.0f);
    ASSERT_EQ(ActiveCopies("Small").size(), 1u);
    GameObject* first = ActiveCopies("Small")[0];
    EXPECT_FLOAT_EQ(first->transform().position().x, 10.0f);
    EXPECT_FLOAT_EQ(first->transform().localScale().x, 4.0f);
    // One above the ship's own order of 6; the big explosion and the wreck get the same 7.
    EXPECT_EQ(Orders(first), (std::vector<int>{7, 7, 7}));

    // Explosions start at 0, 1.5, 3 and 4.5 s. At 4 s three have started and the first is already
    // off, which leaves two. The next 3 s pass the end of the fourth wait at 6 s.
    RunGameSeconds(4.0);
    EXPECT_EQ(ActiveCopies("Small").size(), 2u) << "the first has switched itself off, the fourth is due";
    EXPECT_TRUE(ship.gameObject().activeSelf());
    RunGameSeconds(3.0);
    EXPECT_FALSE(ship.gameObject().activeSelf());
    EXPECT_TRUE(ship.isKilled);
    ASSERT_EQ(ActiveCopies("Big").size(), 1u);
    EXPECT_EQ(Orders(ActiveCopies("Big")[0]), (std::vector<int>{7, 7, 7}));
    EXPECT_FLOAT_EQ(ActiveCopies("Big")[0]->transform().position().y, 20.0f);

    GameObject* left = GameObject::Find("Wreck(Clone)");
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->transform().position(), ship.transform().position());
    EXPECT_EQ(left->GetComponent<engine::SpriteRenderer>()->sortingOrder, 7);
}

TEST_F(DeathTest, AFighterExplodesSmallerAndItsBigExplosionStepsDownFromThreeAbove) {
    ShipController& fighter = Dying({.tag = "Player", .kind = Kind::PlayerFighter});
    RunGameSeconds(0.05);
    fighter.Killed();
    RunGameSeconds(4.5);
    EXPECT_FALSE(fighter.gameObject().activeSelf());
    ASSERT_EQ(ActiveCopies("Big").size(), 1u);
    // The fighter is the first ship of this test and so has order 0, which makes its three
    // renderers 0 + 3, 0 + 2 and 0 + 1.
    EXPECT_EQ(Orders(ActiveCopies("Big")[0]), (std::vector<int>{3, 2, 1}));
    // No random values are forced here, so the scale is checked against its range and not one
    // number.
    const float scale = ActiveCopies("Big")[0]->transform().localScale().x;
    EXPECT_GE(scale, 0.2f);
    EXPECT_LE(scale, 0.8f);
    EXPECT_EQ(GameObject::Find("Wreck(Clone)"), nullptr);
    EXPECT_FLOAT_EQ(ShipSpawner::playerStrenght, 0.0f);
}

TEST_F(DeathTest, AFighterTakenByATractorBeamVanishesWithoutExplosion) {
    ShipController& fighter = Dying({.kind = Kind::EnemyFighter});
    fighter.deathWithoutExplosion = true;
    // No game time runs after this call: the ship is switched off, and the flag cleared, within
    // Killed itself.
    fighter.Killed();
    EXPECT_FALSE(fighter.gameObject().activeSelf());
    EXPECT_FALSE(fighter.deathWithoutExplosion);
    EXPECT_TRUE(ActiveCopies("Small").empty());
    EXPECT_TRUE(ActiveCopies("Big").empty());
}

TEST_F(DeathTest, AShipWhosePoolHasNoFreeExplosionStillDies) {
    // An active copy counts as taken, so switching on all of them leaves none free for the ship.
    for (auto& copy : pool->pooledObjects) copy->SetActive(true);
    ShipController& ship = Dying({.kind = Kind::Station});
    ship.Killed();
    RunGameSeconds(7.0);
    EXPECT_FALSE(ship.gameObject().activeSelf());
    EXPECT_TRUE(log.ContainsError("MainScript2: the pool has no free \"Small\""));
}

}  // namespace

namespace {

// Rests on the plain engine fixture because the loaded scene brings its own faction lists and
// ships.
class CombatSceneTest : public fleet::testing::EngineTest {};

TEST_F(CombatSceneTest, TheTestSceneShowsShipsOfEverySideDyingIntoWrecks) {
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Combat Test"));
    Frames(1);
    ASSERT_TRUE(EnemyAllyList::instance);
    EXPECT_EQ(EnemyAllyList::instance->allFaction1SC.size(), 6u);
    EXPECT_EQ(EnemyAllyList::instance->allPlayerSC.size(), 4u);
    GameObject* warship = GameObject::Find("Ships/F1 Warship1");
    ASSERT_NE(warship, nullptr);
    RunGameSeconds(15.0, 1.0 / 20.0);
    EXPECT_FALSE(warship->activeSelf());
    EXPECT_NE(GameObject::Find("Wreck Medium(Clone)"), nullptr);
    EXPECT_EQ(log.ErrorCount(), 0);
}

}  // namespace
