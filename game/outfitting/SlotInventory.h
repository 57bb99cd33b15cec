#pragma once
// One cargo slot of the fleet's hold. The store says what it holds (strings "Slot" + its name);
// each time the slot is enabled it makes its module icon again from that key, replaces an icon
// the key no longer names, and drops one whose key is gone. It takes any dropped module.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"

namespace fleet {

class SlotInventory : public engine::Component {
    ENGINE_COMPONENT(SlotInventory, engine::Component)
public:
    // The first module icon template of the catalogue bearing the name; nullptr when none does.
    static engine::GameObject* ModuleTemplate(const std::string& name);
    // A copy of the named module's icon in the slot; nullptr, with a line, when none is named so.
    static engine::GameObject* MakeIcon(engine::GameObject& slot, const std::string& moduleName,
                                        const std::string& owner);

    // The name of the card holder the last dropped icon came from.
    ENGINE_FIELD(std::string, droppedObjectParentName);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnTransformChildrenChanged() override;
    void OnDrop(engine::PointerEventData& e) override;

private:
    void DestroyIcons();
};

}  // namespace fleet
