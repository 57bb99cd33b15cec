#pragma once
// One entry of a pool's list, and the filling and lookup that both pools share.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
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

// Which copies of a pool are free (inactive), by name and place in the pool's list, so that a
// hand-out finds the first free copy of a name without looking at the copies in use. The pool
// watches its copies and passes on each change.
class FreeCopies {
public:
    void Add(const engine::GameObject& copy, std::size_t place);
    void ActivityChanged(const engine::GameObject& copy);
    // The free copy named `copyName` that comes first in the list; nullptr when there is none.
    engine::GameObject* First(const std::string& copyName, const PooledObjects& copies);

private:
    struct Place {
        std::string name;
        std::size_t place;
    };
    std::unordered_map<std::string, std::set<std::size_t>> free_;
    std::unordered_map<std::uint64_t, Place> places_;  // by copy
};

// Makes every item's copies under the pool's object, inactive, in list order; the pool watches them.
PooledObjects FillPool(engine::Component& pool, const std::vector<ObjectPoolItem>& items, FreeCopies& free);
// The first free copy of the template named `name`, else a new one from the first item of that
// name that may grow; nothing when neither exists. The copy is handed out inactive.
engine::GameObject* TakeFromPool(engine::Component& pool, const std::vector<ObjectPoolItem>& items,
                                 PooledObjects& pooledObjects, FreeCopies& free, const std::string& name);

}  // namespace fleet
