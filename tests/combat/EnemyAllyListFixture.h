#pragma once
// A sector for the faction lists: the ship fixture's scene with the lists sharing their object with
// the spawner, the map node of the sector under a map graph with the owners' colours, the money
// and the reputation components.
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/galaxy/MapDrawGraph.h"
#include "game/galaxy/MapNodes.h"
#include "game/sector/ShipSpawner.h"
#include "game/state/GameResources.h"
#include "game/state/Reputation.h"
#include "game/state/Saves.h"
#include "game/story/MainObjectives.h"
#include "tests/combat/CombatFixture.h"

namespace fleet::testing {

class EnemyAllyListTest : public CombatTest {
protected:
    static constexpr engine::Color kFaction1Colour = engine::Color::From8Bit(10, 20, 200);
    static constexpr engine::Color kFaction2Colour = engine::Color::From8Bit(200, 120, 10);
    static constexpr engine::Color kPirateColour = engine::Color::From8Bit(200, 10, 60);
    static constexpr engine::Color kUnownedColour = engine::Color::From8Bit(90, 90, 90);
    static constexpr float kFirstRefresh = EnemyAllyList::kRelationsDelay + EnemyAllyList::kFirstRefreshDelay;

    void SetUp() override {
        CombatTest::SetUp();
        Saves::allSaves = AllSaves();
        Saves::allSaves.floats["Money"] = 1000.0f;
        EnterSector("Level 7");
    }

    // A fresh scene of that name whose lists wake now; relations and refresh run from here on.
    void EnterSector(const std::string& sceneName) {
        Reload(sceneName);
        BuildMap(sceneName);
        MakeMoneyAndReputation();
        // The lists and the spawner share one object, which wakes with both.
        engine::Destroy(listsObject);
        listsObject = engine::GameObject::Create("Sector");
        listsObject->SetActive(false);
        spawner = listsObject->AddComponent<ShipSpawner>();
        lists = listsObject->AddComponent<EnemyAllyList>();
        lists->mapDrawGraph = graph;
        for (auto [icon, name] : {std::pair{&lists->faction1Icon, "Faction1"}, std::pair{&lists->faction2Icon, "Faction2"},
                                  std::pair{&lists->pirateIcon, "Pirate"}})
            *icon = engine::GameObject::Create(std::string("Icon ") + name)->AddComponent<engine::Image>();
        engine::GameObject::Create("Indicators", &listsObject->transform());
        listsObject->SetActive(true);
    }

    // Faction 1 owns the sector's node; its first child shows the owner's colour.
    void BuildMap(const std::string& sceneName) {
        engine::GameObject* nodes = engine::GameObject::Create("Map Nodes");
        graph = nodes->AddComponent<MapDrawGraph>();
        graph->faction1Color = kFaction1Colour;
        graph->faction2Color = kFaction2Colour;
        graph->pirateColor = kPirateColour;
        engine::GameObject* nodeObject = engine::GameObject::Create(sceneName, &nodes->transform());
        node = nodeObject->AddComponent<MapNodes>();
        node->isFaction1Area = true;
        engine::GameObject* owner = engine::GameObject::Create("Owner", &nodeObject->transform());
        owner->AddComponent<engine::Image>()->color = kUnownedColour;
        anchor->mapNodesParent = nodes;
        FirstMonoScript::activeSceneName = sceneName;
        if (nodeKnownAtWake) anchor->currentMapNode = node;
    }

    void MakeMoneyAndReputation() {
        engine::GameObject* moneyObject = engine::GameObject::Create("Money");
        moneyObject->SetActive(false);
        moneyObject->AddComponent<engine::Text>();
        money = moneyObject->AddComponent<GameResources>();
        moneyObject->SetActive(true);
        engine::GameObject* bars = engine::GameObject::Create("Reputation");
        bars->SetActive(false);
        reputation = bars->AddComponent<Reputation>();
        reputation->mainObjectives = bars->AddComponent<MainObjectives>();
        for (auto* slider : {&reputation->sliderFaction1PC, &reputation->sliderFaction2PC, &reputation->sliderPiratePC}) {
            auto* made = engine::GameObject::Create("Bar", &bars->transform())->AddComponent<engine::Slider>();
            made->SetMinValue(static_cast<float>(Reputation::kLowest));
            made->SetMaxValue(static_cast<float>(Reputation::kHighest));
            *slider = made;
        }
        bars->SetActive(true);
    }

    engine::Image& NodeImage() { return *node->transform().GetChild(0)->GetComponent<engine::Image>(); }

    ShipController* Ship(const std::string& side, Kind kind = Kind::EnemyCarrier) {
        ShipDesign design;
        design.name = side + " Ship " + std::to_string(++made);
        design.tag = side;
        design.kind = kind;
        return MakeShip(design);
    }

    static void Remove(ShipController* ship) { ship->gameObject().SetActive(false); }

    MapDrawGraph* graph = nullptr;
    MapNodes* node = nullptr;
    ShipSpawner* spawner = nullptr;
    GameResources* money = nullptr;
    Reputation* reputation = nullptr;
    int made = 0;
    // Whether the anchor has found the sector's node by the time the lists wake.
    bool nodeKnownAtWake = true;
};

}  // namespace fleet::testing
