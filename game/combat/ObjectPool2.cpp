#include "game/combat/ObjectPool2.h"

namespace fleet {

static engine::ResetHook resetObjectPool2Statics([] { ObjectPool2::SharedInstance.reset(); });

void ObjectPool2::Awake() {
    SharedInstance = this;
    pooledObjects = FillPool(gameObject(), itemsToPool);
}

engine::GameObject* ObjectPool2::GetPooledObject(const std::string& name) {
    return TakeFromPool(gameObject(), itemsToPool, pooledObjects, name);
}

}  // namespace fleet
