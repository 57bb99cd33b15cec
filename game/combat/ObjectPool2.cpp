/*
 * Does the same work as ObjectPool for a separate set of copies, with its own shared instance and
 * index of free ones.
 */
#include "game/combat/ObjectPool2.h"

namespace fleet {

static engine::ResetHook resetObjectPool2Statics([] { ObjectPool2::SharedInstance.reset(); });

void ObjectPool2::Awake() {
    SharedInstance = this;
    pooledObjects = FillPool(*this, itemsToPool, freeCopies_);
}

engine::GameObject* ObjectPool2::GetPooledObject(const std::string& name) {
    return TakeFromPool(*this, itemsToPool, pooledObjects, freeCopies_, name);
}

}  // namespace fleet
