/*
 * Makes inactive copies of templates and hands them out by name for the pools. FillPool builds the
 * list and files each copy in FreeCopies, which is then kept current through ActivityChanged.
 * TakeFromPool can so find a free copy without scanning the whole list, and makes a new one only
 * where the template's item allows it.
 */
#include "game/combat/ObjectPoolItem.h"

namespace fleet {
namespace {

const std::string kCloneSuffix = "(Clone)";

engine::GameObject* MakeCopy(engine::Component& pool, const engine::GameObject& original, PooledObjects& out,
                             FreeCopies& free) {
    engine::GameObject* copy = engine::Instantiate(original, &pool.transform());
    // Deactivated before it is filed, so that Add records it as free.
    copy->SetActive(false);
    copy->WatchActivity(&pool);
    out.emplace_back(copy);
    free.Add(*copy, out.size() - 1);
    return copy;
}

// A copy last shown under a ship (a shield hit) comes home first, so that it is never handed out
// again beneath a ship that has since gone inactive.
engine::GameObject* HandOut(engine::GameObject& pool, engine::GameObject& copy) {
    if (copy.transform().parent() != &pool.transform()) {
        // Under an inactive ship the copy may itself still be switched on, and moving it home
        // would wake it before the caller has placed it.
        copy.SetActive(false);
        copy.transform().SetParent(&pool.transform(), true);
    }
    return &copy;
}

bool IsFree(const engine::GameObject* copy, const std::string& copyName) {
    return copy && !copy->activeInHierarchy() && copy->name() == copyName;
}

}  // namespace

// The place is an index into the pool's list, so that list may only grow at its end.
void FreeCopies::Add(const engine::GameObject& copy, std::size_t place) {
    places_[copy.instanceId()] = Place{copy.name(), place};
    ActivityChanged(copy);
}

void FreeCopies::ActivityChanged(const engine::GameObject& copy) {
    auto it = places_.find(copy.instanceId());
    if (it == places_.end()) return;
    std::set<std::size_t>& places = free_[it->second.name];
    if (copy.activeInHierarchy()) places.erase(it->second.place);
    else places.insert(it->second.place);
}

engine::GameObject* FreeCopies::First(const std::string& copyName, const PooledObjects& copies) {
    auto named = free_.find(copyName);
    if (named == free_.end()) return nullptr;
    std::set<std::size_t>& places = named->second;
    // A copy destroyed or renamed since it was filed is dropped on the way.
    while (!places.empty()) {
        std::size_t place = *places.begin();
        engine::GameObject* copy = place < copies.size() ? copies[place].get() : nullptr;
        // The copy stays filed until it is activated, so a second request before that returns the
        // same one.
        if (IsFree(copy, copyName)) return copy;
        places.erase(places.begin());
    }
    return nullptr;
}

PooledObjects FillPool(engine::Component& pool, const std::vector<ObjectPoolItem>& items, FreeCopies& free) {
    PooledObjects made;
    for (const ObjectPoolItem& item : items) {
        if (!item.objectToPool) continue;
        for (int i = 0; i < item.amountToPool; ++i) MakeCopy(pool, *item.objectToPool, made, free);
    }
    return made;
}

engine::GameObject* TakeFromPool(engine::Component& pool, const std::vector<ObjectPoolItem>& items,
                                 PooledObjects& pooledObjects, FreeCopies& free, const std::string& name) {
    // A template named "Spark" is looked up as "Spark(Clone)", the name its copies carry.
    const std::string copyName = name + kCloneSuffix;
    if (engine::GameObject* copy = free.First(copyName, pooledObjects)) return HandOut(pool.gameObject(), *copy);
    for (const ObjectPoolItem& item : items)
        if (item.objectToPool && item.objectToPool->name() == name && item.shouldExpand)
            return MakeCopy(pool, *item.objectToPool, pooledObjects, free);
    return nullptr;
}

}  // namespace fleet
