/*
 * Checks the two object pools, which make copies of templates in advance and lend them out by
 * name, and the timed effects that switch themselves off. A pool builds its copies as its object
 * becomes active, so the helpers fill in the item list first. From then on a copy's active state
 * alone tells whether it is in use: callers activate what they get, and switching it off gives it
 * back. The effect tests run an explosion from such a pool and a wreck on game time, including a
 * pause.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/DestroyedShip.h"
#include "game/combat/Explosion.h"
#include "game/combat/ObjectPool.h"
#include "game/combat/ObjectPool2.h"
#include "tests/support/EngineFixture.h"

using namespace fleet;
using engine::GameObject;

namespace {

class PoolTest : public fleet::testing::EngineTest {
protected:
    // The template is off when it is copied, so its copies start out inactive too.
    static GameObject* Template(const std::string& name) {
        GameObject* object = GameObject::Create(name);
        object->SetActive(false);
        return object;
    }
    static ObjectPoolItem Item(GameObject* original, int amount, bool expand) {
        ObjectPoolItem item;
        item.objectToPool = original;
        item.amountToPool = amount;
        item.shouldExpand = expand;
        return item;
    }
    // Works for both pool classes. The object stays off until the list is assigned, because
    // activation is the moment the copies are made; a pool woken earlier would find the list
    // empty.
    template <class Pool>
    static Pool* MakePool(std::vector<ObjectPoolItem> items) {
        GameObject* object = GameObject::Create("Pool");
        object->SetActive(false);
        auto* pool = object->AddComponent<Pool>();
        pool->itemsToPool = std::move(items);
        object->SetActive(true);
        return pool;
    }
};

TEST_F(PoolTest, ThePoolMakesItsCopiesInListOrderInactiveUnderItself) {
    GameObject* shot = Template("Shot");
    GameObject* spark = Template("Spark");
    auto* pool = MakePool<ObjectPool2>({Item(shot, 2, false), Item(spark, 1, false)});
    // Two shots followed by one spark: index 2 is the first place after the shots.
    ASSERT_EQ(pool->pooledObjects.size(), 3u);
    EXPECT_EQ(pool->pooledObjects[0]->name(), "Shot(Clone)");
    EXPECT_EQ(pool->pooledObjects[2]->name(), "Spark(Clone)");
    for (auto& copy : pool->pooledObjects) {
        EXPECT_FALSE(copy->activeSelf());
        EXPECT_EQ(copy->parentObject(), &pool->gameObject());
    }
    EXPECT_EQ(ObjectPool2::SharedInstance.get(), pool);
    // Each pool class keeps its own shared instance, so creating one must leave the other unset.
    EXPECT_FALSE(ObjectPool::SharedInstance);
}

TEST_F(PoolTest, AFreeCopyIsHandedOutFirstMadeFirstAndAgainUntilItIsActivated) {
    auto* pool = MakePool<ObjectPool>({Item(Template("Missile"), 3, false)});
    // Activating copies directly is enough to mark them as taken; the pool needs no separate call.
    pool->pooledObjects[0]->SetActive(true);
    pool->pooledObjects[1]->SetActive(true);
    GameObject* third = pool->GetPooledObject("Missile");
    EXPECT_EQ(third, pool->pooledObjects[2].get());
    // Handing out a copy does not reserve it. A caller that asks twice without activating the
    // first result gets the same object both times.
    EXPECT_EQ(pool->GetPooledObject("Missile"), third);
    third->SetActive(true);
    EXPECT_EQ(pool->GetPooledObject("Missile"), nullptr);
    pool->pooledObjects[0]->SetActive(false);
    EXPECT_EQ(pool->GetPooledObject("Missile"), pool->pooledObjects[0].get());
    // Lookup goes by the template's name, although the copies themselves carry the clone suffix.
    EXPECT_EQ(pool->GetPooledObject("Missile(Clone)"), nullptr);
    EXPECT_EQ(pool->GetPooledObject("Nothing"), nullptr);
    EXPECT_EQ(pool->pooledObjects.size(), 3u);
}

TEST_F(PoolTest, WhenEveryCopyIsInUseTheFirstItemThatMayGrowMakesOneMore) {
    GameObject* first = Template("Fighter");
    GameObject* second = Template("Fighter");
    // Both items share a name. The first may not grow, so the request must pass on to the second,
    // which starts with no copies at all.
    auto* pool = MakePool<ObjectPool>({Item(first, 1, false), Item(second, 0, true)});
    pool->pooledObjects[0]->SetActive(true);
    // The count is the expected pool size after each request, 2 and then 3. Activating the new
    // copy leaves none free, so the next round has to grow the pool again.
    for (int made = 2; made <= 3; ++made) {
        GameObject* copy = pool->GetPooledObject("Fighter");
        ASSERT_NE(copy, nullptr);
        EXPECT_FALSE(copy->activeSelf());
        EXPECT_EQ(copy->parentObject(), &pool->gameObject());
        EXPECT_EQ(pool->pooledObjects.size(), static_cast<std::size_t>(made));
        copy->SetActive(true);
    }
}

class EffectsTest : public fleet::testing::EngineTest {
protected:
    // Explosion templates are stored active, so their copies wake in the pool at template scale.
    static GameObject* ExplosionTemplate() {
        // Built while off, so that Explosion wakes with the scale and both particle systems, its
        // own and the child's, already in place.
        GameObject* object = GameObject::Create("Explosion");
        object->SetActive(false);
        object->transform().SetLocalScale({1.5f, 1.5f, 1.5f});
        object->AddComponent<engine::ParticleSystem>();
        object->AddComponent<Explosion>();
        GameObject::Create("Debris", &object->transform())->AddComponent<engine::ParticleSystem>();
        object->SetActive(true);
        return object;
    }
    GameObject* PooledExplosion() {
        GameObject* original = ExplosionTemplate();
        GameObject* poolObject = GameObject::Create("Pool");
        poolObject->SetActive(false);
        ObjectPoolItem item;
        item.objectToPool = original;
        item.amountToPool = 1;
        poolObject->AddComponent<ObjectPool>()->itemsToPool = {item};
        poolObject->SetActive(true);
        // Must come after the pool has made its copy, which has to be taken from an active
        // template. Switching the template off then keeps it from playing along.
        original->SetActive(false);
        return ObjectPool::SharedInstance->GetPooledObject("Explosion");
    }
};

TEST_F(EffectsTest, AnExplosionSwitchesOffThreeAndAHalfSecondsAfterEachActivationAtItsTemplateScale) {
    GameObject* explosion = PooledExplosion();
    ASSERT_NE(explosion, nullptr);
    EXPECT_EQ(explosion->GetComponent<Explosion>()->PSRS.size(), 2u);
    // A scale set by a user of the copy must not last: switching off restores the template's 1.5.
    explosion->transform().SetLocalScale({4, 4, 4});
    explosion->SetActive(true);
    RunGameSeconds(1.0);
    explosion->SetActive(false);
    EXPECT_FLOAT_EQ(explosion->transform().localScale().x, 1.5f);
    explosion->SetActive(true);
    // The first activation was cut short after 1 s. If its timer were still running, it would end
    // 2.5 s into the second one, and the check at 3 s would fail.
    RunGameSeconds(3.0);
    EXPECT_TRUE(explosion->activeSelf());
    RunGameSeconds(0.55);
    EXPECT_FALSE(explosion->activeSelf());
}

TEST_F(EffectsTest, APauseKeepsAnExplosionOnAndAWreckFromFading) {
    GameObject* explosion = PooledExplosion();
    explosion->SetActive(true);
    GameObject* wreck = GameObject::Create("Wreck");
    wreck->SetActive(false);
    // The root and its part get different colours, so the check below can tell that the part took
    // over the root's green of 0.5 in place of its own 1.
    wreck->AddComponent<engine::SpriteRenderer>()->color = engine::Color(1.0f, 0.5f, 0.25f, 1.0f);
    GameObject::Create("Part", &wreck->transform())->AddComponent<engine::SpriteRenderer>()->color =
        engine::Color(0, 1, 0, 1);
    wreck->AddComponent<DestroyedShip>()->orderInLayer = 13;
    wreck->SetActive(true);
    RunGameSeconds(1.5);
    engine::Time::SetTimeScale(0.0f);
    // Ten real seconds exceed both effects' lifetimes, so one running on real time would be gone
    // after the pause.
    RunRealSeconds(10.0);
    engine::Time::SetTimeScale(1.0f);
    EXPECT_TRUE(explosion->activeSelf());
    auto sprites = wreck->GetComponentsInChildren<engine::SpriteRenderer>();
    for (auto* sprite : sprites) {
        EXPECT_EQ(sprite->sortingOrder, 13);
        // Half the opacity after 1.5 s of game time fits a fade of 3 s. The wreck must therefore
        // still be on at 2.9 s and off at 3.1 s.
        EXPECT_NEAR(sprite->color.a, 0.5f, 0.03f);
        EXPECT_FLOAT_EQ(sprite->color.g, 0.5f) << "every sprite in the first one's colour";
    }
    RunGameSeconds(1.4);
    EXPECT_TRUE(wreck->activeSelf());
    RunGameSeconds(0.2);
    EXPECT_FALSE(wreck->activeSelf());
}

TEST_F(PoolTest, ACopyLeftUnderAShipThatWentInactiveComesBackUnderThePoolWhenHandedOut) {
    auto* pool = MakePool<ObjectPool>({Item(Template("Shield Hit"), 1, false)});
    GameObject* ship = GameObject::Create("Ship");
    GameObject* effect = pool->GetPooledObject("Shield Hit");
    effect->transform().SetParent(&ship->transform(), true);
    effect->SetActive(true);
    // The copy itself stays switched on but is no longer active in the scene. The pool must treat
    // that as free, or copies left under dead ships would be lost to it.
    ship->SetActive(false);

    GameObject* again = pool->GetPooledObject("Shield Hit");
    ASSERT_EQ(again, effect);
    EXPECT_EQ(again->parentObject(), &pool->gameObject());
    // It comes back switched off, like other free copies, so activating it is a real change again.
    EXPECT_FALSE(again->activeSelf());
    again->SetActive(true);
    EXPECT_TRUE(again->activeInHierarchy());
}

TEST_F(PoolTest, TheFirstFreeCopyIsFoundHoweverCopiesWentAndCameBack) {
    auto* pool = MakePool<ObjectPool2>({Item(Template("Shot"), 4, false), Item(Template("Spark"), 1, false)});
    // Looks copies up by place in the pool's list. The indices stay valid in this test because a
    // destroyed copy leaves its place behind; Spark is still found at 4.
    auto copy = [&](int i) { return pool->pooledObjects[static_cast<std::size_t>(i)].get(); };
    for (int i = 0; i < 4; ++i) copy(i)->SetActive(true);
    GameObject* ship = GameObject::Create("Ship");
    GameObject* underShip = copy(1);
    underShip->transform().SetParent(&ship->transform(), true);
    engine::Destroy(copy(0));
    // Destruction takes effect by the end of the frame, so the lookups come after one.
    Frames(1);
    EXPECT_EQ(pool->GetPooledObject("Shot"), nullptr);
    EXPECT_EQ(pool->GetPooledObject("Spark"), copy(4));

    // Free again: one through its ship going inactive, one by itself, the later first.
    copy(3)->SetActive(false);
    ship->SetActive(false);
    // Place in the list decides, not the time of release: copy 1 is handed out before copy 3
    // although it became free later.
    EXPECT_EQ(pool->GetPooledObject("Shot"), underShip);
    EXPECT_EQ(underShip->parentObject(), &pool->gameObject());
    underShip->SetActive(true);
    EXPECT_EQ(pool->GetPooledObject("Shot"), copy(3));
    copy(3)->SetActive(true);
    // A copy that was busy during the earlier searches must be found as soon as it is free.
    copy(2)->SetActive(false);
    EXPECT_EQ(pool->GetPooledObject("Shot"), copy(2));
}

}  // namespace
