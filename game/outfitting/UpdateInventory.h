#pragma once
// On a page that can change what the fleet holds: when it closes, the loadout page rebuilds its
// slots and cards from the store.
#include "engine/core/GameObject.h"

namespace fleet {

class UpdateInventory : public engine::Component {
    ENGINE_COMPONENT(UpdateInventory, engine::Component)
public:
    ENGINE_FIELD(engine::Handle<engine::GameObject>, loadoutsPage);

    void OnDisable() override;
};

}  // namespace fleet
