/*
 * Fills a pool of inactive copies when it wakes and hands them out by template name, through
 * functions shared with ObjectPool2.
 */
#include "game/combat/ObjectPool.h"

namespace fleet {

static engine::ResetHook resetObjectPoolStatics([] { ObjectPool::SharedInstance.reset(); });

void ObjectPool::Awake() {
    SharedInstance = this;
    pooledObjects = FillPool(*this, itemsToPool, freeCopies_);
}

engine::GameObject* ObjectPool::GetPooledObject(const std::string& name) {
    return TakeFromPool(*this, itemsToPool, pooledObjects, freeCopies_, name);
}

}  // namespace fleet
