// The ship content that the sector's rules need, checked in a live "Level 65": the fighters every
// side's hangars fly, the classes that decide a wreck's loot, fighters without shields, stations
// that turn in place, the parts that sort and turn themselves, the story ship's portal and the
// escort freighters.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/FighterSpawner.h"
#include "game/combat/ObjectPool.h"
#include "game/combat/ShipController.h"
#include "game/combat/ShipStats.h"
#include "game/combat/StationSpawner.h"
#include "game/outfitting/ComponentStats.h"
#include "game/sector/BuyShipButton.h"
#include "game/sector/Loot.h"
#include "game/sector/MainScript2.h"
#include "game/sector/Portal.h"
#include "game/sector/ShipSpawner.h"
#include "game/state/FirstMonoScript.h"
#include "game/state/Saves.h"
#include "tests/world/WorldFixture.h"

using namespace fleet;
using engine::GameObject;

namespace {

// Shared steps for the tests below. A test that needs a running sector calls LoadLevel65 after it
// has written its own save strings, because the fleet is spawned from the save while the sector
// loads; it then runs game time and collects ships with the helpers.
class ShipContent : public fleet::testing::WorldTest {
protected:
    // A sector played before: no opening crawl pauses it, and its calm is saved where the save
    // store keeps its files.
    void LoadLevel65() {
        std::filesystem::create_directories(dataDir / "SaveFiles");
        // The value is the name of the scene loaded next; the two have to agree for the sector to
        // count as calm.
        Saves::allSaves.strings["AllEnemiesAreDone"] = "Level 65";
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Level 65"));
        Frames(1);
    }

    // Pooled and switched-off ships are left out, also those that are inactive only through a
    // parent.
    static std::vector<ShipController*> ActiveShips() {
        std::vector<ShipController*> ships;
        for (ShipController* ship : engine::FindObjectsOfType<ShipController>())
            if (ship->gameObject().activeInHierarchy()) ships.push_back(ship);
        return ships;
    }

    // An instantiated copy carries its template's name with "(Clone)" added, so the template name
    // alone would match nothing.
    static std::vector<ShipController*> ActiveFighters(const std::string& templateName) {
        std::vector<ShipController*> fighters;
        for (ShipController* ship : ActiveShips())
            if (ship->IsFighter() && ship->gameObject().name() == templateName + "(Clone)") fighters.push_back(ship);
        return fighters;
    }

    // Returns the templates themselves, not copies, so callers must only read them. The player's
    // folder is left out, since these are the ships whose wrecks drop loot.
    static std::vector<GameObject*> ShipTemplates() {
        std::vector<GameObject*> all;
        for (const char* folder : {"Ships/Faction1", "Ships/Faction2", "Ships/Pirate"})
            for (GameObject* ship : engine::Resources::LoadAll(folder)) all.push_back(ship);
        return all;
    }

    // Reports each error line as a failure of its own and goes on, so one run lists them all. The
    // log is not cleared here, so lines from loading the sector count too.
    void ExpectNoErrorLines() {
        for (const engine::LogLine& line : log.Lines())
            if (line.level == engine::LogLevel::Error) ADD_FAILURE() << line.text;
    }
};

TEST_F(ShipContent, EverySidesHangarsHaveFightersThePoolCanLaunch) {
    LoadLevel65();
    const FirstMonoScript* anchor = FirstMonoScript::instance.get();
    ASSERT_NE(anchor, nullptr);
    ObjectPool* pool = ObjectPool::SharedInstance.get();
    ASSERT_NE(pool, nullptr);
    // The key is the tag that the pooled copies must carry, and the value points to the anchor's
    // own list, so nothing is copied.
    const std::map<std::string, const FirstMonoScript::Templates*> lists = {
        {"Player", &anchor->playerFighters},
        {"Faction1", &anchor->f1Fighters},
        {"Faction2", &anchor->f2Fighters},
        {"Pirate", &anchor->pirateFighters}};
    for (const auto& [side, fighters] : lists) {
        EXPECT_FALSE(fighters->empty()) << side;
        for (const auto& fighter : *fighters) {
            ASSERT_TRUE(fighter) << side;
            // The pool is asked by template name, so a fighter that is in a side's list but not in
            // the pool gives null here.
            GameObject* copy = pool->GetPooledObject(fighter->name());
            ASSERT_NE(copy, nullptr) << fighter->name() << " is not in the pool";
            EXPECT_EQ(copy->tag(), side) << fighter->name();
            const auto* record = copy->GetComponent<ShipController>();
            ASSERT_TRUE(record && record->shipData) << fighter->name();
            // The player's fighters and those of the other three sides are marked by different
            // flags; the side decides which one is read.
            EXPECT_EQ(side == "Player" ? record->isPlayerFighter : record->isEnemyFighter, true) << fighter->name();
            EXPECT_GT(record->shipData->numberOfFighters, 0) << fighter->name();
            EXPECT_GT(record->shipData->waitBeforeSpawnFighter, 0) << fighter->name();
        }
    }
}

TEST_F(ShipContent, AStationsHangarLaunchesItsFightersAtSixTwelveAndEighteenSecondsAndStopsAtThree) {
    LoadLevel65();
    RunGameSeconds(0.1);
    StationSpawner* stations = engine::FindObjectOfType<StationSpawner>();
    ASSERT_TRUE(stations && stations->station);
    const ShipController* station = stations->station->GetComponent<ShipController>();
    // Counts active fighters whose hangar belongs to this station, so fighters launched by other
    // ships in the sector do not disturb the numbers.
    const auto launched = [station] {
        std::size_t count = 0;
        for (ShipController* ship : ActiveShips())
            if (ship->IsFighter() && ship->fighterSpawner && ship->fighterSpawner->shipController.get() == station) ++count;
        return count;
    };
    std::vector<std::size_t> counts;
    for (double at : {5.9, 6.2, 12.2, 18.2, 30.0}) {
        // The times are points on the game clock, not lengths, so only the remainder is run: the
        // step from 5.9 to 6.2 runs about 0.3 s. The samples lie just before the first launch,
        // just after each of the three, and at 30 s, where a fourth would have shown.
        RunGameSeconds(at - engine::Time::timeAsDouble());
        counts.push_back(launched());
    }
    EXPECT_THAT(counts, ::testing::ElementsAre(0u, 1u, 2u, 3u, 3u));
    ExpectNoErrorLines();
}

// The parameter is a module's name, which serves both as the string saved for the slot and as the
// name of the template under Ships/Player.
class PlayerHangars : public ShipContent, public ::testing::WithParamInterface<const char*> {};

// Ship 3 carries a hangar in its eighth slot.
TEST_P(PlayerHangars, FlyTheFighterModuleTheirSlotHolds) {
    const std::string module = GetParam();
    // Both strings have to be in the save before the sector loads, because the ship and what its
    // slots hold are read from there.
    Saves::allSaves.strings["SlotShip1Slot"] = "Ship3";
    Saves::allSaves.strings["SlotShip1Slot8"] = module;
    LoadLevel65();
    const GameObject* fighter = engine::Resources::Load("Ships/Player/" + module);
    ASSERT_NE(fighter, nullptr);
    const int wait = fighter->GetComponent<ShipController>()->shipData->waitBeforeSpawnFighter;
    // The wait comes from the fighter's own template, so the test follows a change of that value.
    // Half a second past one wait, exactly one fighter should be out.
    RunGameSeconds(wait + 0.5);
    const std::vector<ShipController*> flying = ActiveFighters(module);
    ASSERT_EQ(flying.size(), 1u);
    EXPECT_TRUE(flying.front()->isPlayerFighter);
    ASSERT_TRUE(flying.front()->fighterSpawner);
    // The path shows that the launch came from the eighth slot of the ship named in the save, not
    // from another hangar.
    EXPECT_EQ(flying.front()->fighterSpawner->gameObject().Path(), "Ship3(Clone)/Slots/Slot 8");
}

INSTANTIATE_TEST_SUITE_P(Modules, PlayerHangars,
                         ::testing::Values("Player Fighter1", "Player Fighter2", "Player Fighter3", "Player Striker1",
                                           "Player Striker2", "Player Striker3"));

// A bought fighter module is stored by its icon's name and flown by that name, so each icon the
// station shops add must name a fighter of the player's list, at its own tier.
TEST_F(ShipContent, TheShopsFighterModulesNameFightersThePlayersHangarsFly) {
    LoadLevel65();
    const FirstMonoScript* anchor = FirstMonoScript::instance.get();
    ASSERT_NE(anchor, nullptr);
    // Each icon is held by reference to the anchor's handle, so the table is valid only while this
    // scene and its anchor live.
    const struct {
        const engine::Handle<GameObject>& icon;
        const char* fighter;
        int tier;
    } cases[] = {{anchor->f1FighterModules1, "Player Fighter1", 1}, {anchor->f1FighterModules2, "Player Fighter2", 2},
                 {anchor->f1FighterModules3, "Player Fighter3", 3}, {anchor->f2FighterModules1, "Player Striker1", 1},
                 {anchor->f2FighterModules2, "Player Striker2", 2}, {anchor->f2FighterModules3, "Player Striker3", 3}};
    for (const auto& c : cases) {
        ASSERT_TRUE(c.icon) << c.fighter;
        EXPECT_EQ(c.icon->name(), c.fighter);
        const auto* stats = c.icon->GetComponent<ComponentStats>();
        ASSERT_NE(stats, nullptr) << c.fighter;
        EXPECT_EQ(stats->number, c.tier) << c.fighter;
        ASSERT_TRUE(stats->mainPrefab) << c.fighter;
        EXPECT_EQ(stats->mainPrefab->name(), c.fighter);
        // An empty handle in the list is stepped over before its name is read.
        EXPECT_TRUE(std::any_of(anchor->playerFighters.begin(), anchor->playerFighters.end(),
                                [&](const auto& fighter) { return fighter && fighter->name() == c.fighter; }))
            << c.fighter << " is not in the player's fighter list";
    }
}

TEST_F(ShipContent, EveryEnemyAndStationTemplateDropsTheLootOfTheClassOfItsWeight) {
    // Pairs compare their first member first, so sorting puts the ships in order of value, from
    // light to heavy.
    std::vector<std::pair<float, const GameObject*>> byWeight;
    for (const GameObject* ship : ShipTemplates()) {
        const auto* record = ship->GetComponent<ShipController>();
        ASSERT_TRUE(record && record->shipData) << ship->name();
        // Fighters take no part in the order of weights.
        if (record->IsFighter()) continue;
        byWeight.emplace_back(BuyShipButton::GetShipValue(*record->shipData), ship);
    }
    std::sort(byWeight.begin(), byWeight.end());
    // Starting at 1 also rejects a class below 1 on the very first ship.
    int previous = 1;
    for (const auto& [value, ship] : byWeight) {
        const int shipClass = ship->GetComponent<MainScript2>()->shipClass;
        EXPECT_GE(shipClass, previous) << ship->name() << " is heavier than a ship of a higher class";
        EXPECT_LE(shipClass, 5) << ship->name();
        // Keeps the highest class seen so far. Classes 1, 1, 2, 3 pass in this order, while 1, 2,
        // 1 fails at the third ship, because 1 is less than 2.
        previous = std::max(previous, shipClass);
    }
    // front and back must not be called on an empty vector. The two checks after it pin the ends
    // of the scale, which the rising order alone would leave open: all ships in class 1 would pass
    // the loop.
    ASSERT_FALSE(byWeight.empty());
    EXPECT_EQ(byWeight.front().second->GetComponent<MainScript2>()->shipClass, 1);
    EXPECT_EQ(byWeight.back().second->GetComponent<MainScript2>()->shipClass, 5);

    // Each class has modules to drop.
    LoadLevel65();
    const Loot* loot = engine::FindObjectOfType<Loot>();
    ASSERT_NE(loot, nullptr);
    for (const auto* level : {&loot->lootLevel1, &loot->lootLevel2, &loot->lootLevel3, &loot->lootLevel4, &loot->lootLevel5})
        EXPECT_FALSE(level->empty());
}

TEST_F(ShipContent, FightersHaveNoShieldToCatchTheirFirstHit) {
    LoadLevel65();
    int fighters = 0;
    for (const char* folder : {"Ships/Player", "Ships/Faction1", "Ships/Faction2", "Ships/Pirate"})
        for (const GameObject* original : engine::Resources::LoadAll(folder)) {
            const auto* kind = original->GetComponent<ShipController>();
            // The folders hold larger ships as well, and objects without a ShipController; both
            // are skipped.
            if (!kind || !kind->IsFighter()) continue;
            ++fighters;
            // The check is made on an activated copy, so that it sees the fighter as it is in play
            // and leaves the shared template untouched.
            GameObject* fighter = engine::Instantiate(*original);
            fighter->SetActive(true);
            const auto* record = fighter->GetComponent<ShipController>();
            EXPECT_FALSE(record->shieldCollider) << original->name();
            for (const engine::Collider2D* collider : fighter->GetComponentsInChildren<engine::Collider2D>(true))
                EXPECT_FALSE(collider->gameObject().CompareTag("Shield")) << original->name();
            // The smoke of a hit fighter still has its place.
            EXPECT_TRUE(record->sparkNSmokesParent) << original->name();
            ASSERT_TRUE(record->shipStats) << original->name();
            EXPECT_FALSE(record->shipStats->sparkNSmokes.empty()) << original->name();
            fighter->SetActive(false);
        }
    // Without a minimum the test would pass on empty folders, having checked nothing.
    EXPECT_GE(fighters, 4);
}

TEST_F(ShipContent, AStationRammedByAHeavyShipTurnsInPlace) {
    LoadLevel65();
    RunGameSeconds(0.1);
    StationSpawner* stations = engine::FindObjectOfType<StationSpawner>();
    ASSERT_TRUE(stations && stations->station);
    GameObject& station = *stations->station;
    // Place and heading are noted before the rammer exists, to be compared with those after the
    // impact.
    const engine::Vector3 place = station.transform().position();
    const float heading = station.transform().eulerAngles().z;

    GameObject* rammer = GameObject::Create("Rammer");
    rammer->SetLayer(station.layer());
    // The box starts 20 units to the left and moves right at 30 units per second. Unhindered it
    // would cover 60 units in the two seconds and end 40 units beyond the station, so ending left
    // of the station's center means that it was held up.
    rammer->transform().SetPosition(place + engine::Vector3{-20.0f, 0.0f, 0.0f});
    auto* body = rammer->AddComponent<engine::Rigidbody2D>();
    body->mass = 2000.0f;
    rammer->AddComponent<engine::BoxCollider2D>()->size = {6.0f, 6.0f};
    body->SetVelocity({30.0f, 0.0f});
    RunGameSeconds(2.0);

    // The position must be exactly the same, so even a slight push fails, while the heading must
    // have changed.
    EXPECT_EQ(station.transform().position(), place);
    EXPECT_NE(station.transform().eulerAngles().z, heading) << "the station stopped turning";
    EXPECT_LT(rammer->transform().position().x, place.x) << "the rammer passed through the station";
}

TEST_F(ShipContent, ShipFlamesDrawJustUnderTheirShip) {
    LoadLevel65();
    RunGameSeconds(1.0);
    int ships = 0;
    for (ShipController* ship : ActiveShips()) {
        engine::Transform* flame = ship->transform().Find("Boosts/Flame");
        // Ships without a flame or a sprite have nothing to compare and are not counted, which is
        // why the minimum at the end is needed.
        if (!flame || !ship->spriteRenderer) continue;
        const auto* particles = flame->gameObject().GetComponent<engine::ParticleSystem>();
        ASSERT_NE(particles, nullptr) << ship->gameObject().name();
        // The flame's order is tied to its own ship's: exactly one below, so that nothing sorts
        // between the two.
        EXPECT_EQ(particles->sortingOrder, ship->spriteRenderer->sortingOrder - 1) << ship->gameObject().name();
        ++ships;
    }
    EXPECT_GE(ships, 2) << "the sector's first ships have flames";
}

TEST_F(ShipContent, ADerelictsDishTurnsAndDrawsAboveItsHull) {
    for (const std::string name : {"Scenery/Decorations/Derelict1", "Scenery/Decorations/Derelict2"}) {
        SCOPED_TRACE(name);
        const GameObject* original = engine::Resources::Load(name);
        ASSERT_NE(original, nullptr);
        GameObject* derelict = engine::Instantiate(*original);
        engine::Transform* dish = derelict->transform().Find("Dish");
        ASSERT_NE(dish, nullptr);
        derelict->SetActive(true);
        Frames(1);
        // Taken after the first frame, so the angle measured is the turn made in the 0.3 s that
        // follow. More than 10 degrees in that time means a speed above about 33 degrees per
        // second.
        const engine::Quaternion before = dish->rotation();
        RunGameSeconds(0.3);
        EXPECT_EQ(dish->gameObject().GetComponent<engine::SpriteRenderer>()->sortingOrder,
                  derelict->GetComponent<engine::SpriteRenderer>()->sortingOrder + 1);
        EXPECT_GT(engine::Quaternion::Angle(before, dish->rotation()), 10.0f);
    }
}

TEST_F(ShipContent, TheProtectedShipsPortalOpensAsItIsMade) {
    const GameObject* canvas = engine::Resources::Load("Combat/Stat Canvas");
    ASSERT_NE(canvas, nullptr);
    // The portal is taken from the ShipStats on the canvas prefab, so the test opens the very
    // prefab that the stats refer to.
    const auto* stats = canvas->GetComponentInChildren<ShipStats>(true);
    ASSERT_TRUE(stats && stats->portalPrefab);
    GameObject* portal = engine::Instantiate(*stats->portalPrefab, {}, engine::Quaternion::identity());
    ASSERT_NE(portal->GetComponent<Portal>(), nullptr);
    auto* renderer = portal->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(renderer, nullptr);
    Frames(1);
    // The 0.1 s beyond the opening time lets the last step be reached, so the material should hold
    // the final open values, within a small tolerance.
    RunGameSeconds(Portal::kDuration + 0.1);
    EXPECT_NEAR(renderer->materialInstance().GetFloat(engine::Material::kDissolve), Portal::kOpenDissolve, 1e-4f);
    EXPECT_NEAR(renderer->materialInstance().GetFloat(engine::Material::kTwirl), Portal::kOpenTwirl, 1e-4f);
}

// Pairs the name handed to FreighterSpawn with the flag that the freighter must then carry. The
// flag is a pointer to a member, so one test body can read a different field for each giver.
struct EscortCase {
    const char* giver;
    bool ShipController::* flag;
};

// Each case runs through both tests below, which makes six runs for the three givers.
class EscortFreighters : public ShipContent, public ::testing::WithParamInterface<EscortCase> {};

TEST_P(EscortFreighters, JoinTheFleetAsShipFourAndComeBackFromTheSave) {
    const EscortCase& c = GetParam();
    LoadLevel65();
    ShipSpawner* spawner = engine::FindObjectOfType<ShipSpawner>();
    ASSERT_NE(spawner, nullptr);
    RunGameSeconds(0.5);
    // The fleet gets half a second to spawn before the freighter is called in, and the freighter
    // two seconds before it is looked up.
    spawner->FreighterSpawn(c.giver);
    RunGameSeconds(2.0);
    ShipController* freighter = BuyShipButton::ship4SC.get();
    ASSERT_NE(freighter, nullptr);
    EXPECT_TRUE(freighter->isPlayerCarrier);
    EXPECT_TRUE(freighter->*c.flag);
    EXPECT_TRUE(freighter->isEscortFreighter);
    EXPECT_EQ(freighter->tag(), "Player");
    EXPECT_EQ(freighter->shipNumber, 4);
    // Copied out before the next scene loads, so that the second freighter is compared with the
    // name that was saved in the first sector.
    const std::string stored = Saves::allSaves.strings["SlotShip4Slot"];
    EXPECT_EQ(freighter->gameObject().name(), stored + "(Clone)");

    // The next sector spawns it from the save with the fleet.
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Level 64"));
    RunGameSeconds(0.5);
    // The static handle must point to the newly spawned freighter, since the ship of the previous
    // scene went with it. The flag is checked again to show that the giver is restored as well.
    ASSERT_TRUE(BuyShipButton::ship4SC);
    EXPECT_EQ(BuyShipButton::ship4SC->gameObject().name(), stored + "(Clone)");
    EXPECT_TRUE(BuyShipButton::ship4SC.get()->*c.flag);
    ExpectNoErrorLines();
}

// The whole energy goes into each jump: it charges from empty in five ticks of 5 s, the first
// of which may come at once.
TEST_P(EscortFreighters, ChargeAFullJumpInTwentyToTwentyFiveSeconds) {
    LoadLevel65();
    ShipSpawner* spawner = engine::FindObjectOfType<ShipSpawner>();
    ASSERT_NE(spawner, nullptr);
    RunGameSeconds(0.5);
    spawner->FreighterSpawn(GetParam().giver);
    RunGameSeconds(2.0);
    ShipController* freighter = BuyShipButton::ship4SC.get();
    ASSERT_TRUE(freighter && freighter->shipStats && freighter->mainScript2);
    ShipStats& stats = *freighter->shipStats;
    EXPECT_EQ(freighter->mainScript2->energyRequiredToJump, stats.maxEnergy);
    // Alone with the fleet, past the save of the calm that fills every ship up; then just jumped,
    // unharmed.
    for (ShipController* ship : ActiveShips())
        if (!ship->isPlayer) ship->gameObject().SetActive(false);
    RunGameSeconds(4.0);
    // The amount is written straight into the field; the call with 0 then asks for no further
    // change but goes through the same method as a real one. The shield is filled in the same way.
    stats.energyShip = 0.0f;
    stats.ChangeEnergy("", 0.0f);
    stats.shieldShip = static_cast<float>(stats.maxShield);
    stats.ChangeShield("", 0.0f);
    // Five ticks span four gaps of 5 s, so the charge is full after 20 s at the earliest and 25 s
    // at the latest. At 19.9 s it must still be short, and 5.2 s later, at 25.1 s, it must be
    // complete.
    RunGameSeconds(19.9);
    EXPECT_LT(stats.energyShip, static_cast<float>(stats.maxEnergy)) << "a jump's charge goes unnoticed";
    RunGameSeconds(5.2);
    EXPECT_GE(stats.energyShip, static_cast<float>(stats.maxEnergy));
}

INSTANTIATE_TEST_SUITE_P(Givers, EscortFreighters,
                         ::testing::Values(EscortCase{"Faction1", &ShipController::isEscortFreighterF1},
                                           EscortCase{"Faction2", &ShipController::isEscortFreighterF2},
                                           EscortCase{"Pirate", &ShipController::isEscortFreighterPirate}));

}  // namespace
