#pragma once
// A sector for the spawner tests: the fleet fixture without its roster (the tests start the
// spawning themselves), a current map node of a chosen owner, and the spawner with warship
// templates of every side.
#include <string>

#include "engine/ui/Text.h"
#include "game/galaxy/MapNodes.h"
#include "tests/sector/SectorFixture.h"

namespace fleet::testing {

class SpawnerTest : public SectorTest {
protected:
    void SetUp() override {
        SectorTest::SetUp();
        engine::Destroy(rosterObject);
        BuyShipButton::allSC.clear();
        engine::GameObject* nodeObject = engine::GameObject::Create("Test Node");
        nodeObject->SetActive(false);
        node = nodeObject->AddComponent<MapNodes>();
        anchor->currentMapNode = node;
        // A new game's first sector pauses after its spawning; the tests run on.
        pageManager->isFirstIntroScene = false;
        Frames(1);
    }

    // An inactive warship template of that side: its value is its class value, 3000 with the
    // fixture's ship data, unless the data is left out.
    engine::GameObject* Warship(const std::string& name, const std::string& side, bool withData = true) {
        ShipDesign design;
        design.name = name;
        design.tag = side;
        engine::GameObject* object = MakeShipObject(design);
        auto* ship = object->GetComponent<ShipController>();
        ship->disableRotationNMovement = true;
        if (!withData) ship->shipData = engine::Asset<ShipData>();
        return object;
    }

    // The spawner, awake, with one warship template per side.
    ShipSpawner& MakeSpawner() {
        engine::GameObject* object = engine::GameObject::Create("Sector");
        object->SetActive(false);
        spawner = object->AddComponent<ShipSpawner>();
        spawner->faction1Prefab.emplace_back(Warship("F1 Warship", "Faction1"));
        spawner->faction2Prefab.emplace_back(Warship("F2 Warship", "Faction2"));
        spawner->piratePrefabs.emplace_back(Warship("P Warship", "Pirate"));
        object->SetActive(true);
        return *spawner;
    }

    // The active, living ships of a side.
    static std::vector<ShipController*> SideShips(const std::string& side) {
        std::vector<ShipController*> ships;
        for (ShipController* ship : engine::FindObjectsOfType<ShipController>())
            if (ship->gameObject().activeInHierarchy() && ship->CompareTag(side)) ships.push_back(ship);
        return ships;
    }

    MapNodes* node = nullptr;
    ShipSpawner* spawner = nullptr;
};

}  // namespace fleet::testing
