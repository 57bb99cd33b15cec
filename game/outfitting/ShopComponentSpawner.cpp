/*
 * Stocks a station's module shop when the page starts. Four tier pools are built from the
 * catalogue and the sector owner's fighter modules, and both ways of filling the shop use them:
 * repeating the names saved for this scene, or drawing new modules by station level. Either way
 * the position of a name in the saved list is the place of its icon. A new draw replaces the saved
 * list and is written to the autosave at once.
 */
#include "game/outfitting/ShopComponentSpawner.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/RectTransform.h"
#include "game/galaxy/MapNodes.h"
#include "game/outfitting/ComponentStats.h"
#include "game/outfitting/ShopRules.h"
#include "game/state/DoNotDestroy.h"
#include "game/state/FirstMonoScript.h"
#include "game/state/Helper.h"
#include "game/state/Saves.h"

namespace fleet {
namespace {

void AddIfSet(ShopComponentSpawner::Templates& pool, const engine::Handle<engine::GameObject>& module) {
    if (module) pool.push_back(module);
}

}  // namespace

// The bounds are cumulative, so the gap between two of them is a tier's share. At level 1, draws
// up to 0.6 give tier 1, the next 0.3 tier 2 and the last 0.1 tier 3; a draw of 0.75 gives tier 2.
// Level 4 and any level not listed share the last row, which has no tier 1.
int ShopComponentSpawner::TierOfDraw(int stationLevel, float v) {
    switch (stationLevel) {
        case 1: return v <= 0.6f ? 1 : v <= 0.9f ? 2 : 3;
        case 2: return v <= 0.5f ? 1 : v <= 0.8f ? 2 : 3;
        case 3: return v <= 0.1f ? 1 : v <= 0.4f ? 2 : v <= 0.8f ? 3 : 4;
        default: return v <= 0.2f ? 2 : v <= 0.7f ? 3 : 4;
    }
}

ShopComponentSpawner::TierPools ShopComponentSpawner::BuildPools(const MapNodes& node) {
    TierPools pools;
    // The lists are copied, so the fighter modules added below stay out of the catalogue.
    if (const DoNotDestroy* catalogue = DoNotDestroy::instance.get())
        pools = {catalogue->inventoryNShopModules1, catalogue->inventoryNShopModules2,
                 catalogue->inventoryNShopModules3, catalogue->inventoryNShopModules4};
    else
        engine::Log::Error("ShopComponentSpawner: no catalogue of modules");
    const FirstMonoScript* anchor = FirstMonoScript::instance.get();
    if (!anchor) return pools;
    const std::string& owner = OwnerSide(node);
    // A pirate sector counts as both factions and offers the fighter modules of both. A sector
    // without an owner gets none.
    const bool faction1 = owner == Helper::faction1 || owner == Helper::pirate;
    const bool faction2 = owner == Helper::faction2 || owner == Helper::pirate;
    if (faction1) {
        AddIfSet(pools[0], anchor->f1FighterModules1);
        AddIfSet(pools[1], anchor->f1FighterModules2);
        AddIfSet(pools[2], anchor->f1FighterModules3);
    }
    if (faction2) {
        AddIfSet(pools[0], anchor->f2FighterModules1);
        AddIfSet(pools[1], anchor->f2FighterModules2);
        AddIfSet(pools[2], anchor->f2FighterModules3);
    }
    return pools;
}

void ShopComponentSpawner::Start() {
    const MapNodes* node = CurrentMapNode();
    if (!spawnSlotsParent || !node) {
        engine::Log::Error("ShopComponentSpawner: no places or no map node for the stock");
        return;
    }
    const TierPools pools = BuildPools(*node);
    const auto& strings = Saves::allSaves.strings;
    const auto kept = strings.find(kStockSceneKey);
    if (kept != strings.end() && kept->second == FirstMonoScript::activeSceneName) LayOutKeptStock(pools);
    else DrawNewStock(pools, node->stationLevel);
}

void ShopComponentSpawner::LayOutKeptStock(const TierPools& pools) {
    Templates joined;
    // The search is by name alone, so the saved list needs no tiers. If two pools hold the same
    // name, the lower tier's module is found first.
    for (const Templates& pool : pools) joined.insert(joined.end(), pool.begin(), pool.end());
    const std::vector<std::string> names = Saves::allSaves.shopModules;
    for (int place = 0; place < static_cast<int>(names.size()); ++place) {
        const std::string& name = names[static_cast<std::size_t>(place)];
        auto found = std::find_if(joined.begin(), joined.end(), [&](const auto& t) { return t && t->name() == name; });
        if (found == joined.end()) {
            engine::Log::Error("ShopComponentSpawner: the kept stock names no module \"" + name + "\"");
            // The place number still advances, so an unknown name leaves a gap and the icons after
            // it keep their places.
            continue;
        }
        MakeIcon(**found, place);
    }
}

void ShopComponentSpawner::DrawNewStock(const TierPools& pools, int stationLevel) {
    // This is the number of draws, not of icons: a draw that hits an empty pool is skipped, so the
    // stock can end up smaller.
    const int count = engine::Random::RangeInclusive(kMinStock, kMaxStock);
    Saves::allSaves.strings[kStockSceneKey] = FirstMonoScript::activeSceneName;
    std::vector<std::pair<int, engine::GameObject*>> drawn;
    for (int i = 0; i < count; ++i) {
        const int tier = TierOfDraw(stationLevel, engine::Random::value());
        const Templates& pool = pools[static_cast<std::size_t>(tier - 1)];
        if (pool.empty()) {
            engine::Log::Error("ShopComponentSpawner: no modules of tier " + std::to_string(tier) + " to offer");
            continue;
        }
        const int index = engine::Random::Range(0, static_cast<int>(pool.size()));
        drawn.emplace_back(tier, pool[static_cast<std::size_t>(index)].get());
    }
    // Sorting by tier groups the shop's rows, and a stable sort keeps the order of drawing within
    // a tier. Draws of tiers 3, 1, 2, 1 come out as 1, 1, 2, 3.
    std::stable_sort(drawn.begin(), drawn.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    auto& stock = Saves::allSaves.shopModules;
    stock.clear();
    for (const auto& [tier, prefab] : drawn) {
        // The list's size before the name is added is the next free place, 0 for the first module.
        // The name is added even if MakeIcon finds no place for it, so list and places stay in
        // step.
        MakeIcon(*prefab, static_cast<int>(stock.size()));
        stock.push_back(prefab->name());
    }
    Saves::SaveData(Saves::fullPathAutoSave);
}

bool ShopComponentSpawner::HasPlace(int place) const {
    return spawnSlotsParent && place < spawnSlotsParent->transform().childCount();
}

// A shop icon prices itself at the full list price with the discount, so it is marked before it
// starts.
void ShopComponentSpawner::MakeIcon(const engine::GameObject& prefab, int place) {
    if (!HasPlace(place)) {
        engine::Log::Error("ShopComponentSpawner: no place " + std::to_string(place + 1) + " for " + prefab.name());
        return;
    }
    // The icon becomes a child of this object, not of its place. The place's local position,
    // copied below, therefore fits only while this object and the parent of the places share the
    // same frame.
    engine::GameObject* copy = engine::Instantiate(prefab, &transform());
    copy->SetName(prefab.name());
    if (auto* icon = copy->GetComponent<ComponentStats>()) icon->isBuying = true;
    else engine::Log::Error("ShopComponentSpawner: the module " + prefab.name() + " has no ComponentStats");
    // The places are synced before the child's position is read, so the icon takes the position
    // from after the sync.
    if (auto* places = engine::RectTransform::Of(*spawnSlotsParent)) places->SyncTree();
    copy->transform().SetLocalPosition(spawnSlotsParent->transform().GetChild(place)->localPosition());
}

}  // namespace fleet
