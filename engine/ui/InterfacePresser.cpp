// The driver presses an interface element at the middle of its rectangle; what takes the press
// there is the topmost element under that point.
#include "engine/app/ScreenHooks.h"
#include "engine/ui/InterfaceModule.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {

constexpr int kInterfacePresserRank = 0;

const bool interfacePresserAdded = [] {
    ScreenHooks::AddPresser(kInterfacePresserRank, [](const GameObject& o) -> std::optional<ScreenHooks::Press> {
        RectTransform* rt = RectTransform::Of(o);
        InterfaceModule* interface = InterfaceModule::Find();
        if (!rt || !rt->canvas() || !interface) return std::nullopt;
        const Vector2 point = rt->ScreenRect().center();
        const std::vector<GameObject*> hits = interface->RaycastAll(point);
        const Selectable* control = o.GetComponent<Selectable>();
        return ScreenHooks::Press{point, hits.empty() ? nullptr : hits.front(), !control || control->IsInteractable()};
    });
    return true;
}();

}  // namespace

}  // namespace engine
