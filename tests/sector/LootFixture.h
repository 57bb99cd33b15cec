#pragma once
// The sector's loot dropper beside the fleet: a credit template, one module template per list,
// two cargo slots, the loadout page and red dot, sounds, the cargo-full message and a money counter.
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Text.h"
#include "game/sector/Loot.h"
#include "game/sector/UncollectedLoot.h"
#include "game/state/GameResources.h"
#include "tests/sector/SectorFixture.h"

namespace fleet::testing {

class LootTest : public SectorTest {
protected:
    void SetUp() override {
        SectorTest::SetUp();
        Saves::allSaves.floats["Money"] = 1000.0f;
        engine::GameObject* money = engine::GameObject::Create("Money");
        money->AddComponent<engine::Text>();
        money->AddComponent<GameResources>();

        engine::GameObject* lootObject = engine::GameObject::Create("Loot");
        lootObject->SetActive(false);
        loot = lootObject->AddComponent<Loot>();
        loot->creditPrefab = PickUpTemplate("Credits");
        loot->rareLoots = {PickUpTemplate("Rare Beam")};
        loot->lootLevel1 = {PickUpTemplate("Level1 Gun")};
        loot->lootLevel5 = {PickUpTemplate("Level5 Gun")};
        slots = engine::GameObject::Create("Cargo", &lootObject->transform());
        for (const char* name : {"Cargo1", "Cargo2"}) engine::GameObject::Create(name, &slots->transform());
        loot->inventorySlotsParent = slots;
        loot->inventoryPage = Inactive("Inventory Page");
        loot->loadoutRedDot = Inactive("Loadout Red Dot");
        loot->cargoHoldIsFullError = Inactive("Cargo Full");
        loot->successSound = Sound("Sounds/Success");
        loot->errorSound = Sound("Sounds/Error");
        loot->pageManager = pageManager;
        lootObject->SetActive(true);

        playerHull = engine::GameObject::Create("Player Hull");
        playerHull->SetTag("Player");
        hullCollider = playerHull->AddComponent<engine::BoxCollider2D>();
        Frames(1);
    }

    static engine::GameObject* Inactive(const std::string& name) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->SetActive(false);
        return object;
    }

    engine::AudioSource* Sound(const std::string& clip) {
        auto* sound = engine::GameObject::Create(clip)->AddComponent<engine::AudioSource>();
        sound->clip = engine::Asset<engine::AudioClip>(clip);
        return sound;
    }

    // A pick-up template as the content holds it: inactive, with its trigger and component.
    static engine::GameObject* PickUpTemplate(const std::string& name) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->SetActive(false);
        object->AddComponent<engine::BoxCollider2D>()->isTrigger = true;
        object->AddComponent<UncollectedLoot>();
        return object;
    }

    // The live pick-ups of that name (the templates are inactive).
    static std::vector<engine::GameObject*> PickUps(const std::string& name) {
        std::vector<engine::GameObject*> found;
        for (UncollectedLoot* pickUp : engine::FindObjectsOfType<UncollectedLoot>())
            if (pickUp->gameObject().name() == name) found.push_back(&pickUp->gameObject());
        return found;
    }

    // A class-5 wreck that drops its credits and, by the forced draws, the rare module.
    engine::GameObject* DropCreditAndModule() {
        engine::GameObject* wreck = engine::GameObject::Create("Wreck");
        engine::Random::ForceNext({0.5f, 0.5f, 0.5f, 0.0f, 0.0f, 0.5f, 0.5f, 0.5f});
        loot->SpawnLoots(wreck, true, 5);
        return loot->creditLoot.get();
    }

    engine::GameObject* Module() const {
        std::vector<engine::GameObject*> modules = PickUps("Rare Beam");
        return modules.empty() ? nullptr : modules.back();
    }

    // A hostile ship: the lists' refresh keeps it among the player's targets until it is switched off.
    ShipController* Enemy() {
        lists->MakeHostile("Faction1");
        ShipController* enemy = MakeShip();
        lists->playerAllTargetsSC.emplace_back(enemy);
        return enemy;
    }

    void Calm(ShipController& enemy) {
        enemy.gameObject().SetActive(false);
        lists->playerAllTargetsSC.clear();
    }

    void Touch(engine::GameObject& pickUp) { pickUp.GetComponent<UncollectedLoot>()->OnTriggerEnter2D(*hullCollider); }

    Loot* loot = nullptr;
    engine::GameObject* slots = nullptr;
    engine::GameObject* playerHull = nullptr;
    engine::BoxCollider2D* hullCollider = nullptr;
};

}  // namespace fleet::testing
