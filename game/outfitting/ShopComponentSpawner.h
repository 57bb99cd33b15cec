#pragma once
// The station's module stock on the module shop page. A sector keeps the stock drawn there while
// no other station sector draws one (strings "SceneName", the list `shopModules`); otherwise 15 to
// 29 modules are drawn from four tier pools by the sector's station level, the owner's fighter
// modules joining tiers 1 to 3, laid out tier by tier and saved at once.
#include <array>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace fleet {

class MapNodes;

class ShopComponentSpawner : public engine::Component {
    ENGINE_COMPONENT(ShopComponentSpawner, engine::Component)
public:
    using Templates = std::vector<engine::Handle<engine::GameObject>>;
    using TierPools = std::array<Templates, 4>;

    static inline const std::string kStockSceneKey = "SceneName";
    static constexpr int kMinStock = 15;
    static constexpr int kMaxStock = 29;

    // Its children are the stock's places: icon i stands where child i does.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, spawnSlotsParent);

    // The tier (1 to 4) a draw v of [0, 1] gives at a station of that level.
    static int TierOfDraw(int stationLevel, float v);
    // The catalogue's four tiers, the owner's fighter modules added to tiers 1 to 3.
    static TierPools BuildPools(const MapNodes& node);

    void Start() override;

private:
    void LayOutKeptStock(const TierPools& pools);
    void DrawNewStock(const TierPools& pools, int stationLevel);
    void MakeIcon(const engine::GameObject& prefab, int place);
    bool HasPlace(int place) const;
};

}  // namespace fleet
