#include "game/combat/ObjectPoolItem.h"

namespace fleet {
namespace {

const std::string kCloneSuffix = "(Clone)";

engine::GameObject* MakeCopy(engine::GameObject& pool, const engine::GameObject& original, PooledObjects& out) {
    engine::GameObject* copy = engine::Instantiate(original, &pool.transform());
    copy->SetActive(false);
    out.emplace_back(copy);
    return copy;
}

// A copy last shown under a ship (a shield hit) comes home first, so that it is never handed out
// again beneath a ship that has since gone inactive.
engine::GameObject* HandOut(engine::GameObject& pool, engine::GameObject& copy) {
    if (copy.transform().parent() != &pool.transform()) {
        copy.SetActive(false);
        copy.transform().SetParent(&pool.transform(), true);
    }
    return &copy;
}

}  // namespace

PooledObjects FillPool(engine::GameObject& pool, const std::vector<ObjectPoolItem>& items) {
    PooledObjects made;
    for (const ObjectPoolItem& item : items) {
        if (!item.objectToPool) continue;
        for (int i = 0; i < item.amountToPool; ++i) MakeCopy(pool, *item.objectToPool, made);
    }
    return made;
}

engine::GameObject* TakeFromPool(engine::GameObject& pool, const std::vector<ObjectPoolItem>& items,
                                 PooledObjects& pooledObjects, const std::string& name) {
    const std::string copyName = name + kCloneSuffix;
    for (const auto& copy : pooledObjects)
        if (copy && !copy->activeInHierarchy() && copy->name() == copyName) return HandOut(pool, *copy);
    for (const ObjectPoolItem& item : items)
        if (item.objectToPool && item.objectToPool->name() == name && item.shouldExpand)
            return MakeCopy(pool, *item.objectToPool, pooledObjects);
    return nullptr;
}

}  // namespace fleet
