#pragma once
// One cargo slot of the fleet's hold. The store says what it holds (strings "Slot" + its name);
// each time the slot is enabled it makes its module icon again from that key, replaces an icon
// the key no longer names, and drops one whose key is gone.
#include "engine/core/GameObject.h"

namespace fleet {

class SlotInventory : public engine::Component {
    ENGINE_COMPONENT(SlotInventory, engine::Component)
public:
    // The first module icon template of the catalogue bearing the name; nullptr when none does.
    static engine::GameObject* ModuleTemplate(const std::string& name);

    void OnEnable() override;

private:
    void DestroyIcons();
    void MakeIcon(const std::string& moduleName);
};

}  // namespace fleet
