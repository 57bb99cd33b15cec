#pragma once
// One entry of a pool's list, and the filling and lookup that both pools share.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace fleet {

struct ObjectPoolItem {
    ENGINE_RECORD(ObjectPoolItem)
    ENGINE_FIELD(engine::Handle<engine::GameObject>, objectToPool);
    // Copies made when the pool wakes.
    ENGINE_FIELD(std::int32_t, amountToPool, 0);
    // Whether a further copy may be made when none is free.
    ENGINE_FIELD(bool, shouldExpand, false);
};

using PooledObjects = std::vector<engine::Handle<engine::GameObject>>;

// Makes every item's copies under the pool's object, inactive, in list order.
PooledObjects FillPool(engine::GameObject& pool, const std::vector<ObjectPoolItem>& items);
// The first free copy of the template named `name`, else a new one from the first item of that
// name that may grow; nothing when neither exists. The copy is handed out inactive.
engine::GameObject* TakeFromPool(engine::GameObject& pool, const std::vector<ObjectPoolItem>& items,
                                 PooledObjects& pooledObjects, const std::string& name);

}  // namespace fleet
