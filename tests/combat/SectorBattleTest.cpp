// A sector in miniature: warships of two hostile sides find each other and close in, the
// carrier's hangar launches fighters that orbit their enemy, and the owner's station stands.
#include "game/combat/FighterSpawner.h"
#include "game/combat/ObjectPool.h"
#include "game/combat/Station.h"
#include "game/combat/StationSpawner.h"
#include "game/galaxy/MapNodes.h"
#include "tests/combat/CombatFixture.h"

namespace fleet::testing {
namespace {

// Builds its scenes from inactive objects, switches them on once they are wired, and lets game
// time run before it looks at the outcome.
class SectorBattleTest : public CombatTest {
protected:
    // What the faction lists' refresh gives each side: the other side's ships.
    void SetSidesHostile(const std::vector<ShipController*>& faction1, const std::vector<ShipController*>& pirates) {
        // The lists are crossed: pirates become Faction1's targets and the other way round. A
        // fighter goes into the full list alone, other ships into both. Ships launched after this
        // call are not entered by it.
        for (ShipController* ship : pirates) {
            lists->faction1AllTargetsSC.emplace_back(ship);
            if (!ship->IsFighter()) lists->faction1AllTargetsSCExcludingFighters.emplace_back(ship);
        }
        for (ShipController* ship : faction1) {
            lists->pirateAllTargetsSC.emplace_back(ship);
            if (!ship->IsFighter()) lists->pirateAllTargetsSCExcludingFighters.emplace_back(ship);
        }
    }
};

TEST_F(SectorBattleTest, TwoHostileSidesCloseInAndTheCarriersFightersOrbitTheirEnemy) {
    ShipDesign fighterDesign;
    fighterDesign.name = "F1 Fighter";
    fighterDesign.kind = Kind::EnemyFighter;
    engine::GameObject* fighterTemplate = MakeShipObject(fighterDesign);
    // A reference into the template's own data, so these values have to be written before the pool
    // makes its copies.
    auto& fighterData = *fighterTemplate->GetComponent<ShipController>()->shipData;
    fighterData.numberOfFighters = 2;
    fighterData.waitBeforeSpawnFighter = 3;
    fighterData.rotateSpeed = 4.0f;
    anchor->f1Fighters = {fighterTemplate};
    engine::GameObject* poolObject = engine::GameObject::Create("Pool");
    // Kept inactive while the component is added and its list filled, so the pool finds the
    // fighter template in itemsToPool when it wakes. The two copies match numberOfFighters, enough
    // for the single launch checked below.
    poolObject->SetActive(false);
    ObjectPoolItem item;
    item.objectToPool = fighterTemplate;
    item.amountToPool = 2;
    poolObject->AddComponent<ObjectPool>()->itemsToPool = {item};
    poolObject->SetActive(true);

    ShipDesign carrierDesign;
    carrierDesign.name = "F1 Carrier";
    carrierDesign.speed = 2.0f;
    engine::GameObject* carrierObject = MakeShipObject(carrierDesign);
    // The hangar hangs two levels below the carrier and is wired before the carrier is switched
    // on, so carrier and hangar wake as one finished ship.
    engine::GameObject* slots = engine::GameObject::Create("Slots", &carrierObject->transform());
    auto* hangar = engine::GameObject::Create("Hangar", &slots->transform())->AddComponent<FighterSpawner>();
    hangar->isFirstSpawner = true;
    // With a single hangar the chain of spawners closes on itself, so the next one is again this
    // one.
    hangar->nextSpawner = hangar;
    carrierObject->SetActive(true);
    auto* carrier = carrierObject->GetComponent<ShipController>();

    ShipDesign pirateDesign;
    pirateDesign.name = "Pirate Warship";
    pirateDesign.tag = "Pirate";
    pirateDesign.speed = 2.0f;
    engine::GameObject* pirateObject = MakeShipObject(pirateDesign);
    pirateObject->transform().SetPosition({120.0f, 60.0f, 0.0f});
    pirateObject->SetActive(true);
    auto* pirate = pirateObject->GetComponent<ShipController>();
    // Done by hand after both ships are active; without these entries neither side would have the
    // other among its targets.
    SetSidesHostile({carrier}, {pirate});

    // If the carrier stands at the origin this is about 134, the root of 120 squared plus 60
    // squared. The later check asks for a drop of more than 20 and not for a fixed distance, so it
    // holds wherever the two ships start.
    const float startDistance = engine::Vector3::Distance(carrier->transform().position(), pirate->transform().position());
    RunGameSeconds(20.0, 1.0 / 30.0);
    EXPECT_EQ(carrier->closestEnemy.get(), &pirate->gameObject());
    EXPECT_EQ(pirate->closestEnemy.get(), &carrier->gameObject());
    EXPECT_LT(engine::Vector3::Distance(carrier->transform().position(), pirate->transform().position()),
              startDistance - 20.0f);

    // Stops the test if the launch failed, since both loops over the fighters would pass on an
    // empty list without checking anything.
    ASSERT_EQ(hangar->spawnedFighters.size(), 2u);
    for (const auto& fighterObject : hangar->spawnedFighters) {
        auto* fighter = fighterObject->GetComponent<ShipController>();
        EXPECT_EQ(fighter->mode, ShipMode::Attack);
        EXPECT_EQ(fighter->closestEnemy.get(), &pirate->gameObject());
    }
    // Once within 30 to 39 units a fighter circles its enemy at that distance.
    RunGameSeconds(30.0, 1.0 / 30.0);
    // The limit of 45 leaves 6 units of slack over the widest orbit of 39. By now 50 seconds have
    // passed in all.
    for (const auto& fighterObject : hangar->spawnedFighters)
        EXPECT_LT(engine::Vector3::Distance(fighterObject->transform().position(), pirate->transform().position()), 45.0f);
}

TEST_F(SectorBattleTest, TheSectorOwnersStationStandsAfterTheStart) {
    engine::GameObject* managers = engine::GameObject::Create("Managers");
    // The spawner stays asleep until its station list and the current map node are set, because it
    // draws on both once it starts.
    managers->SetActive(false);
    auto* spawner = managers->AddComponent<StationSpawner>();
    ShipDesign stationDesign;
    stationDesign.name = "P Station1";
    stationDesign.kind = Kind::Station;
    stationDesign.tag = "Pirate";
    engine::GameObject* stationTemplate = MakeShipObject(stationDesign);
    stationTemplate->AddComponent<Station>();
    spawner->stationsPirate = {stationTemplate};
    auto* node = engine::GameObject::Create("Node")->AddComponent<MapNodes>();
    // Marks the node as pirate territory, which makes the spawner take its station from
    // stationsPirate.
    node->isPirateArea = true;
    anchor->currentMapNode = node;
    managers->SetActive(true);
    RunGameSeconds(3.0);
    ASSERT_TRUE(spawner->station);
    EXPECT_TRUE(spawner->station->activeInHierarchy());
    // One entry means that the standing station joined its side's list once; a template that had
    // woken too would make it two.
    EXPECT_EQ(lists->allPirateSC.size(), 1u);
}

}  // namespace
}  // namespace fleet::testing
