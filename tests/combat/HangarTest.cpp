// Hangar rings: from the first hangar each in turn waits its fighter's launch interval and
// launches one pooled fighter while it has room in the air; a player ship's hangars fly the
// fighter modules its slot keys name.
#include "game/combat/FighterSpawner.h"
#include "game/combat/ObjectPool.h"
#include "game/state/Saves.h"
#include "tests/combat/CombatFixture.h"

namespace fleet::testing {
namespace {

using Counts = std::vector<std::size_t>;

class HangarTest : public CombatTest {
protected:
    static constexpr int kWait = 10;
    static constexpr int kInAir = 2;

    engine::GameObject* FighterTemplate(const std::string& name, Kind kind, const std::string& tag) {
        ShipDesign design;
        design.name = name;
        design.kind = kind;
        design.tag = tag;
        engine::GameObject* fighter = MakeShipObject(design);
        auto* record = fighter->GetComponent<ShipController>();
        record->shipData->numberOfFighters = kInAir;
        record->shipData->waitBeforeSpawnFighter = kWait;
        return fighter;
    }

    void MakePool(const std::vector<engine::GameObject*>& templates) {
        engine::GameObject* object = engine::GameObject::Create("Pool");
        object->SetActive(false);
        auto* pool = object->AddComponent<ObjectPool>();
        for (engine::GameObject* fighter : templates) {
            ObjectPoolItem item;
            item.objectToPool = fighter;
            item.amountToPool = 4;
            item.shouldExpand = true;
            pool->itemsToPool.push_back(item);
        }
        object->SetActive(true);
    }

    // A ship with a ring of hangars under its slot holder, the first marked; returned awake.
    std::vector<FighterSpawner*> MakeCarrier(ShipDesign design, int hangars) {
        engine::GameObject* root = MakeShipObject(design);
        engine::GameObject* holder = engine::GameObject::Create("Slots", &root->transform());
        std::vector<FighterSpawner*> ring;
        for (int i = 0; i < hangars; ++i)
            ring.push_back(engine::GameObject::Create("Hangar " + std::to_string(i + 1), &holder->transform())
                               ->AddComponent<FighterSpawner>());
        for (std::size_t i = 0; i < ring.size(); ++i) ring[i]->nextSpawner = ring[(i + 1) % ring.size()];
        ring.front()->isFirstSpawner = true;
        root->SetActive(true);
        return ring;
    }

    static std::vector<std::size_t> InAir(const std::vector<FighterSpawner*>& ring) {
        std::vector<std::size_t> counts;
        for (const FighterSpawner* hangar : ring) counts.push_back(hangar->spawnedFighters.size());
        return counts;
    }

};

TEST_F(HangarTest, AnAICarriersHangarsLaunchInTurnUntilEachIsFull) {
    engine::GameObject* fighter = FighterTemplate("F1 Fighter", Kind::EnemyFighter, "Faction1");
    anchor->f1Fighters = {fighter};
    MakePool({fighter});
    const auto ring = MakeCarrier({}, 2);
    RunGameSeconds(9.9);
    EXPECT_EQ(InAir(ring), (Counts{0, 0}));
    RunGameSeconds(0.2);
    EXPECT_EQ(InAir(ring), (Counts{1, 0}));
    RunGameSeconds(10.0);
    EXPECT_EQ(InAir(ring), (Counts{1, 1}));
    RunGameSeconds(20.0);
    EXPECT_EQ(InAir(ring), (Counts{2, 2}));
    RunGameSeconds(30.0);
    EXPECT_EQ(InAir(ring), (Counts{2, 2}));
    // A lost fighter frees a place that its hangar fills again at a later turn.
    ring[0]->spawnedFighters.front()->SetActive(false);
    EXPECT_EQ(InAir(ring), (Counts{1, 2}));
    RunGameSeconds(15.0);
    EXPECT_EQ(InAir(ring), (Counts{2, 2}));
    const auto* launched = ring[0]->spawnedFighters.back()->GetComponent<ShipController>();
    EXPECT_EQ(launched->fighterSpawner.get(), ring[0]);
    EXPECT_TRUE(launched->gameObject().activeInHierarchy());
}

TEST_F(HangarTest, AKilledCarrierLaunchesNoMore) {
    engine::GameObject* fighter = FighterTemplate("F1 Fighter", Kind::EnemyFighter, "Faction1");
    anchor->f1Fighters = {fighter};
    MakePool({fighter});
    const auto ring = MakeCarrier({}, 2);
    RunGameSeconds(10.1);
    ring[0]->shipController->isKilled = true;
    // The turn already waiting ends in its launch; the chain stops at the next turn.
    RunGameSeconds(30.0);
    EXPECT_EQ(InAir(ring), (Counts{1, 1}));
    RunGameSeconds(30.0);
    EXPECT_EQ(InAir(ring), (Counts{1, 1}));
}

TEST_F(HangarTest, AHangarWhoseFighterThePoolLacksFliesNothing) {
    engine::GameObject* fighter = FighterTemplate("F1 Fighter", Kind::EnemyFighter, "Faction1");
    anchor->f1Fighters = {fighter};
    MakePool({});
    const auto ring = MakeCarrier({}, 2);
    RunGameSeconds(40.0);
    EXPECT_EQ(InAir(ring), (Counts{0, 0}));
    EXPECT_TRUE(log.ContainsError("FighterSpawner: the pool has no \"F1 Fighter\""));
}

struct PlayerRingCase {
    std::vector<std::string> slotModules;  // per hangar; "" for none, "Other" for an unknown one
    Counts expectedAfter25s;
};

class PlayerRing : public HangarTest, public ::testing::WithParamInterface<PlayerRingCase> {};

TEST_P(PlayerRing, FliesTheModulesItsSlotKeysName) {
    engine::GameObject* fighter = FighterTemplate("Player Fighter1", Kind::PlayerFighter, "Player");
    anchor->playerFighters = {fighter};
    MakePool({fighter});
    const auto& modules = GetParam().slotModules;
    for (std::size_t i = 0; i < modules.size(); ++i)
        if (!modules[i].empty()) Saves::allSaves.strings["SlotShip1Slot" + std::to_string(i + 1)] = modules[i];
    ShipDesign design;
    design.kind = Kind::PlayerCarrier;
    design.tag = "Player";
    design.shipNumber = 1;
    const auto ring = MakeCarrier(design, static_cast<int>(modules.size()));
    EXPECT_TRUE(FighterSpawner::isPlayerHaveFighterSlot);
    RunGameSeconds(25.0);
    EXPECT_EQ(InAir(ring), GetParam().expectedAfter25s);
}

INSTANTIATE_TEST_SUITE_P(
    Slots, PlayerRing,
    ::testing::Values(PlayerRingCase{{"Player Fighter1", "Player Fighter1", "Player Fighter1"}, {1, 1, 0}},
                      // An empty first hangar starts no chain at all.
                      PlayerRingCase{{"", "Player Fighter1", "Player Fighter1"}, {0, 0, 0}},
                      // Its turn passes in 2 s: the third hangar launches 10 s after the second.
                      PlayerRingCase{{"Player Fighter1", "Other", "Player Fighter1"}, {1, 0, 1}}));

TEST_F(HangarTest, PlayerHangarSlotsWithAModuleAreCounted) {
    Saves::allSaves.strings["SlotShip2Slot1"] = "Player Fighter1";
    Saves::allSaves.strings["SlotShip2Slot3"] = "Player Fighter1";
    ShipDesign design;
    design.kind = Kind::PlayerCarrier;
    design.tag = "Player";
    design.shipNumber = 2;
    MakeCarrier(design, 3);
    EXPECT_EQ(FighterSpawner::playerFighterCount, 2);
}

}  // namespace
}  // namespace fleet::testing
