#pragma once
// The headless "Battle Test" shared by the battle benchmark and the soak run: 3 player carriers
// against faction 1 and the pirates, with the player's fits and the kept catalogue in place.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/content/AssetPaths.h"
#include "engine/content/ContentBuilder.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Files.h"
#include "game/combat/EnemyAllyList.h"
#include "game/combat/ObjectPool.h"
#include "game/combat/ObjectPool2.h"
#include "game/state/DoNotDestroy.h"
#include "game/state/GameSetup.h"
#include "game/state/Reputation.h"
#include "game/state/Saves.h"

namespace fleet::bench {

inline constexpr double kFrameSeconds = 1.0 / 60.0;
inline constexpr float kBaseFixedStep = 0.02f;

// The player's fit, slot by slot (weapon slots first, then utility slots).
inline const std::vector<std::vector<const char*>> kPlayerFits = {
    {"Laser1", "Missile1", "DLaser1"},
    {"Laser2", "Missile2", "DLaser2", "Laser3", "DChaff"},
    {"Laser4", "MissileSerpent", "Missile3", "Laser1", "DLaser1", "DLaser2"},
};

// A fresh world ready for the battle scene (sides, fits, the kept catalogue), its random source
// drawn from seed.
inline void PrepareWorld(int seed) {
    engine::World::Reset();
    engine::Log::SetStderrEnabled(false);
    engine::Random::InitState(seed);
    SetLayerCollisions();
    // Faction 1 holds the player in contempt: all three sides fight each other.
    Saves::allSaves.ints[Reputation::faction1Key] = -50;
    for (std::size_t ship = 0; ship < kPlayerFits.size(); ++ship)
        for (std::size_t slot = 0; slot < kPlayerFits[ship].size(); ++slot)
            Saves::allSaves.strings["SlotShip" + std::to_string(ship + 1) + "Slot" + std::to_string(slot + 1)] =
                kPlayerFits[ship][slot];
    // The kept object's catalogue, there before the sector's slots wake.
    engine::World::Get().NewEmptyScene("Boot");
    engine::GameObject* kept = engine::GameObject::Create("Kept");
    kept->SetActive(false);
    engine::DontDestroyOnLoad(kept);
    auto* catalogue = kept->AddComponent<DoNotDestroy>();
    for (const char* tier : {"WeaponMain/1", "WeaponMain/2", "WeaponMain/3"})
        for (engine::GameObject* t : engine::Resources::LoadAll(tier)) catalogue->weaponPrefabs1To3.emplace_back(t);
    for (engine::GameObject* t : engine::Resources::LoadAll("WeaponMain/4")) catalogue->weaponPrefabs4.emplace_back(t);
    for (engine::GameObject* t : engine::Resources::LoadAll("UtilityMain")) catalogue->utilityPrefabs.emplace_back(t);
    for (engine::GameObject* t : engine::Resources::LoadAll("Upgrades")) catalogue->upgradePrefabs.emplace_back(t);
    DoNotDestroy::instance = catalogue;
}

// A fresh world with the battle loaded, its random source drawn from seed.
inline void PrepareBattle(int seed) {
    PrepareWorld(seed);
    engine::SceneManager::LoadSceneNow("Battle Test");
}

inline engine::Json ReadAssetJson(const std::string& file) {
    auto path = engine::AssetPaths::Find(file);
    auto text = path ? engine::Files::ReadAllText(*path) : std::nullopt;
    return text ? engine::Json::parse(*text, nullptr, false) : engine::Json();
}

// The battle scene with `copies` of faction 1's and the pirates' ships (the player's three carriers
// stay three): each copy stands farther out from the middle than the one before, on its own side.
inline engine::Json BigBattleScene(int copies) {
    constexpr float kCopySpacing = 14.0f;
    engine::Json doc = ReadAssetJson("scenes/Battle Test.json");
    engine::Json objects = engine::Json::array();
    for (engine::Json& object : doc["objects"]) {
        if (object.contains("include")) {
            engine::Json included = ReadAssetJson(object["include"].get<std::string>());
            for (engine::Json& o : included["objects"]) objects.push_back(std::move(o));
            continue;
        }
        if (object.value("name", "") == "Ships") {
            engine::Json ships = engine::Json::array();
            for (const engine::Json& ship : object["children"]) {
                const bool player = ship["instance"].get<std::string>().starts_with("Ships/Player/");
                for (int copy = 0; copy < (player ? 1 : copies); ++copy) {
                    engine::Json placed = ship;
                    const float x = ship["position"][0].get<float>(), y = ship["position"][1].get<float>();
                    const float out = kCopySpacing * static_cast<float>(copy) / std::max(1.0f, std::hypot(x, y));
                    placed["position"] = {x + x * out, y + y * out, 0};
                    if (copy > 0) placed["name"] = ship["name"].get<std::string>() + " " + std::to_string(copy + 1);
                    ships.push_back(std::move(placed));
                }
            }
            object["children"] = std::move(ships);
        }
        objects.push_back(std::move(object));
    }
    return {{"objects", std::move(objects)}};
}

// A fresh world with the big battle loaded: `copies` of every ship but the player's carriers.
inline void PrepareBigBattle(int seed, int copies) {
    PrepareWorld(seed);
    engine::ContentBuilder builder("scenes/Battle Test.json", engine::ContentBuilder::Kind::Scene);
    engine::World::Get().SwapScene(builder.BuildScene(BigBattleScene(copies), "Battle Test"));
    for (const std::string& error : builder.Errors()) std::fprintf(stderr, "big battle: %s\n", error.c_str());
}

// Game speed N as the game sets it: time N times faster, each physics step N times longer.
inline void SetBattleSpeed(int speed) {
    engine::Time::SetTimeScale(static_cast<float>(speed));
    engine::Time::SetFixedDeltaTime(kBaseFixedStep * static_cast<float>(speed));
}

inline int LiveCopies(const PooledObjects& copies) {
    int live = 0;
    for (const auto& copy : copies) live += copy && copy->activeInHierarchy() ? 1 : 0;
    return live;
}

inline int MissileCopies() {
    int made = 0;
    if (ObjectPool* pool = ObjectPool::SharedInstance.get())
        for (const auto& copy : pool->pooledObjects) made += copy && copy->tag().ends_with("Missile") ? 1 : 0;
    return made;
}

inline int LiveShips() {
    const EnemyAllyList* lists = EnemyAllyList::instance.get();
    if (!lists) return 0;
    return static_cast<int>(lists->allPlayerSC.size() + lists->allFaction1SC.size() + lists->allFaction2SC.size() +
                            lists->allPirateSC.size());
}

// How many of the sides still have ships; the battle is decided at one or none.
inline int SidesLeft() {
    const EnemyAllyList* lists = EnemyAllyList::instance.get();
    if (!lists) return 0;
    return (lists->allPlayerSC.empty() ? 0 : 1) + (lists->allFaction1SC.empty() ? 0 : 1) +
           (lists->allFaction2SC.empty() ? 0 : 1) + (lists->allPirateSC.empty() ? 0 : 1);
}

}  // namespace fleet::bench
