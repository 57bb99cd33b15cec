#pragma once
// The base of everything drawn in the world: sorting layer and order, material, and whether a
// camera sees it. Renderers draw sorted by layer (the table below), then order, then creation.
#include <compare>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/RenderView.h"

namespace engine {

// The sorting layers, back to front; an unknown name sorts as "Default".
class SortingLayers {
public:
    static const std::vector<std::string>& Names();
    static int Order(const std::string& name);
};

struct DrawOrder {
    int layer = 0;
    int order = 0;
    std::uint64_t sequence = 0;
    auto operator<=>(const DrawOrder&) const = default;
};

class Renderer : public Component {
    ENGINE_COMPONENT(Renderer, Component)
public:
    ENGINE_FIELD(std::string, sortingLayerName, "Default");
    ENGINE_FIELD(int, sortingOrder, 0);
    // The material as set in content or by code; shared with other renderers.
    ENGINE_FIELD(Asset<Material>, material);

    Renderer();

    // Seen by the camera in the last drawn (or, headless, checked) frame.
    bool isVisible() const { return visible_; }
    // This renderer's own copy of its material, made on first use, so that changing its
    // parameters leaves other renderers alone. Assigning `material` later replaces it.
    Material& materialInstance();
    DrawOrder drawOrder() const;

    // The world box the renderer covers; nothing when it has nothing to draw.
    virtual std::optional<Rect> WorldBounds() const = 0;
    virtual void Draw(RenderContext& context) = 0;

    void OnEnable() override;
    void OnDisable() override;

    // Enabled renderers on active objects, in no particular order.
    static std::vector<Renderer*> ActiveRenderers();
    // The topmost renderer's order on an object or its descendants (pointer events use it).
    static std::optional<DrawOrder> TopDrawOrder(const GameObject& object);

protected:
    BlendMode MaterialBlend() const;
    Color MaterialColor() const;

private:
    friend class RenderModule;
    bool visible_ = false;
    std::uint64_t sequence_;
    std::shared_ptr<Material> ownMaterial_;
};

}  // namespace engine
