#pragma once
// The scene's pool of effects, missiles and fighters (everything but the gun shots): inactive copies made when the pool wakes,
// handed out by template name and returned by being deactivated.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/combat/ObjectPoolItem.h"

namespace fleet {

class ObjectPool : public engine::Component {
    ENGINE_COMPONENT(ObjectPool, engine::Component)
public:
    // The pool of this class that woke last.
    static inline engine::Handle<ObjectPool> SharedInstance;

    ENGINE_FIELD(std::vector<ObjectPoolItem>, itemsToPool);
    // Every copy made, in the order made; kept for the life of the scene.
    PooledObjects pooledObjects;

    // A free copy of the template named `name`, inactive; the caller places and activates it.
    engine::GameObject* GetPooledObject(const std::string& name);

    void Awake() override;
    void OnWatchedActivityChanged(engine::GameObject& copy) override { freeCopies_.ActivityChanged(copy); }

private:
    FreeCopies freeCopies_;
};

}  // namespace fleet
