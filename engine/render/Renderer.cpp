/*
 * Keeps the list of enabled renderers and gives each one its place in the drawing order. OnEnable
 * and OnDisable maintain the list, and ActiveRenderers hands out what is left in it, unsorted. The
 * pointer sorting hook at the end packs layer, order and sequence into one integer, so picking
 * follows the same order as drawing.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <limits>

#include "engine/physics/PointerSorting.h"

namespace engine {

namespace {
std::vector<Handle<Renderer>>& Registered() {
    static std::vector<Handle<Renderer>> list;
    return list;
}
std::uint64_t NextSequence() {
    static std::uint64_t next = 0;
    return ++next;
}
}  // namespace

const std::vector<std::string>& SortingLayers::Names() {
    static const std::vector<std::string> names = {"Background", "Default", "Ships", "Effects", "Foreground"};
    return names;
}

int SortingLayers::Order(const std::string& name) {
    const auto& names = Names();
    auto it = std::find(names.begin(), names.end(), name);
    // The fallback needs "Default" in the table; without it the result would be an index past the
    // last layer.
    if (it == names.end()) it = std::find(names.begin(), names.end(), "Default");
    return static_cast<int>(it - names.begin());
}

Renderer::Renderer() : sequence_(NextSequence()) {}

Material& Renderer::materialInstance() {
    // Clones on first use, and again when `material` has been assigned something else since.
    // Otherwise the same copy comes back, so earlier parameter changes are kept.
    if (!ownMaterial_ || material.shared() != ownMaterial_) {
        ownMaterial_ = material ? material->Clone() : std::make_shared<Material>();
        material = Asset<Material>(material.name(), ownMaterial_);
    }
    return *ownMaterial_;
}

DrawOrder Renderer::drawOrder() const { return {SortingLayers::Order(sortingLayerName), sortingOrder, sequence_}; }

BlendMode Renderer::MaterialBlend() const {
    return material && material->kind == MaterialKind::Additive ? BlendMode::Additive : BlendMode::Alpha;
}

Color Renderer::MaterialColor() const {
    // An outline material's colour is held back: callers get white, as they do with no material at
    // all.
    return material && material->kind != MaterialKind::Outline ? material->color : Color::white();
}

void Renderer::OnEnable() { Registered().emplace_back(this); }

void Renderer::OnDisable() {
    auto& list = Registered();
    list.erase(std::remove(list.begin(), list.end(), Handle<Renderer>(this)), list.end());
    // Switched off, it is no longer seen; the next time it is drawn counts as becoming visible.
    visible_ = false;
}

std::vector<Renderer*> Renderer::ActiveRenderers() {
    auto& list = Registered();
    // Empty handles go first, because the loop below passes on each pointer unchecked.
    RemoveEmpty(list);
    std::vector<Renderer*> out;
    out.reserve(list.size());
    for (auto& r : list) out.push_back(r.get());
    return out;
}

std::optional<DrawOrder> Renderer::TopDrawOrder(const GameObject& object) {
    std::optional<DrawOrder> top;
    // The result stays empty when the object has no enabled renderer.
    for (Renderer* r : object.GetComponentsInChildren<Renderer>())
        if (r->enabled() && (!top || *top < r->drawOrder())) top = r->drawOrder();
    return top;
}

}  // namespace engine

namespace engine {
namespace {

// The pointer over colliders picks the object drawn on top.
const bool pointerSortingSet = [] {
    PointerSorting::SetKeyFunction([](const GameObject& object) -> std::int64_t {
        auto order = Renderer::TopDrawOrder(object);
        // Objects with nothing drawn sort beneath every object that has a renderer.
        if (!order) return std::numeric_limits<std::int64_t>::min();
        // Adding the parts, where OR would not do, lets a negative order lower the key: layer 2,
        // order -1, sequence 5 gives 2 * 2^48 - 2^24 + 5, just below order 0 of the same layer.
        return (static_cast<std::int64_t>(order->layer) << 48) + (static_cast<std::int64_t>(order->order) << 24) +
               static_cast<std::int64_t>(order->sequence & 0xFFFFFF);
    });
    return true;
}();

}  // namespace
}  // namespace engine
