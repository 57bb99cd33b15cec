#include "game/combat/ObjectPool.h"

namespace fleet {

static engine::ResetHook resetObjectPoolStatics([] { ObjectPool::SharedInstance.reset(); });

void ObjectPool::Awake() {
    SharedInstance = this;
    pooledObjects = FillPool(gameObject(), itemsToPool);
}

engine::GameObject* ObjectPool::GetPooledObject(const std::string& name) {
    return TakeFromPool(gameObject(), itemsToPool, pooledObjects, name);
}

}  // namespace fleet
