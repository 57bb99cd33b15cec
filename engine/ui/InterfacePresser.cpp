// The driver presses an interface element at the middle of its rectangle; what takes the press
// there is the topmost element under that point.
#include "engine/app/ScreenHooks.h"
#include "engine/ui/InterfaceModule.h"
#include "engine/ui/RectTransform.h"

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
        return ScreenHooks::Press{point, hits.empty() ? nullptr : hits.front()};
    });
    return true;
}();

}  // namespace

}  // namespace engine
