// The campaign through the driver with its own content, from a fresh data folder: the splash, the
// main menu, a new game without the tutorial, the crawl of "Level 65", the first fight won, its
// loot in the cargo, a module bought at the station and fitted, a job accepted from the board and
// the flight to its sector, where the money has paid the route, the deadline has fallen by the
// hops and the job starts; then a second run in the same folder continues the saved game with the
// saved sector, money, fleet, fitted modules, jobs and research.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/platform/Files.h"
#include "tests/support/GameDriverFixture.h"

namespace fleet::testing {
namespace {

namespace fs = std::filesystem;

const std::string kInGame = "Page Manager/In Game Page/";
const std::string kMoneyText = kInGame + "Resources/Money Panel/Money";
const std::string kShip = "Ship2(Clone)";
const std::string kStation = "Page Manager/Station Page/Panel/Content/";
const std::string kModuleShop = "Page Manager/Module Shop Page/Panel/Content/Shop/";
const std::string kLoadout = "Page Manager/Loadouts Page/Panel/Content/";
const std::string kBoard = "Page Manager/Job Board Page/Panel/Content/";
const std::string kMap = "Page Manager/Map Page/";
const std::string kMarker = kMap + "Map View/Map Plane/Fleet Marker";
const std::string kMapNodes = kMap + "Map View/Map Plane/Map Nodes/";

// What this seed brings: two pirate warships that come to the fleet where it waits and drop a
// module, a station stock with a missile launcher, and a defence job first among the offers.
// The random source also feeds the sector's start, so other content may need another seed.
const std::vector<std::string> kSeed = {"--seed", "6"};
const std::string kBoughtModule = "Missile1";
const std::string kOfferCard = "Defend Card(Clone)";
const std::string kOfferKind = "Defend";

// The splash hands over to the main menu after about five seconds; its buttons then fade in.
const std::string kToTheMainMenu = "wait 5.2\nwait-real 0.6\n";

// A new game opens on the crawl; once skipped, the first sector pauses behind the introduction until
// the player skips it.
const std::string kNewGameIntoLevel65 =
    "click Page Manager/Main Page/Menu Buttons/New Game Button\n"
    "frames 2\n"
    "click Page Manager/Tutorial Offer Page/Panel/Content/No\n"
    "wait-real 8\n"
    "click Opening Crawl/Skip\n"
    "wait-real 1\n" + kSkipTheIntroduction + "wait 2\n";

// Speed 8 from the controls; the fight is won when no pirate is left in the sector. The loot then
// glides to the fleet: the credits first, the module into the cargo, which lights the loadout's dot.
const std::string kWinTheFirstFight =
    "click-object " + kInGame + "Controls/Faster\n"
    "click-object " + kInGame + "Controls/Faster\n"
    "click-object " + kInGame + "Controls/Faster\n"
    "wait-until Sector EnemyAllyList.isPiratePresent == false 400\n";
const std::string kLootIntoCargo = "wait-until " + kInGame + "Sector Extras/Loadout Red Dot activeSelf == true 60\n";

const std::string kBuyAModule =
    "key T\n"
    "frames 3\n"
    "click-object " + kStation + "Module Shop\n"
    "frames 3\n"
    "click-object " + kModuleShop + "Stock Area/Stock/" + kBoughtModule + "\n"
    "frames 2\n";
const std::string kPayForIt =
    "click-object " + kModuleShop + "Info/Action Row/Action\n"
    "wait-real 1.5\n"
    "click-object " + kModuleShop + "Back\n"
    "frames 2\n"
    "click-object " + kStation + "Back\n"
    "frames 2\n";

// The bought module lies in the second cargo slot, behind the loot; the frigate's fourth slot is its
// free weapon slot.
const std::string kFitIt =
    "key L\n"
    "wait-until " + kLoadout + "Ships/Ship1Slot/Ship2/Ship1Slot4 activeInHierarchy == true 5\n"
    "frames 2\n"
    "drag-object " + kLoadout + "Cargo/Frame/Slots/CargoSlot2/" + kBoughtModule + " -> " + kLoadout +
    "Ships/Ship1Slot/Ship2/Ship1Slot4\n"
    "frames 3\n";
const std::string kBackToTheSector = "click-object " + kLoadout + "Back\nframes 3\n";

const std::string kToTheBoard =
    "key T\n"
    "frames 3\n"
    "click-object " + kStation + "Job Board\n"
    "wait-real 2.5\n";
const std::string kAcceptTheOffer =
    "click-object " + kBoard + "Board/" + kOfferCard + "\n"
    "frames 2\n"
    "click-object " + kBoard + "Offer/Info/Accept\n"
    "wait-real 1.2\n";
const std::string kLeaveTheStation = "key Escape\nframes 3\nkey Escape\nframes 3\n";

std::string FlyTo(const std::string& node) {
    return "wait-until " + kInGame + "Map Button.interactable == true 20\n"
           "click-object " + kInGame + "Map\n"
           "wait-until " + kMap + "Map View activeInHierarchy == true 5\n"
           "click-object " + kMapNodes + node + "\n"
           "wait-until " + kMap + "Map Panel TargetMover.jumpCost > 0 5\n";
}
const std::string kJump =
    "click-object " + kMap + "Map Frame/Panel/Jump\n"
    "wait-until " + kMarker + " AILerp.isClicked == true 5\n"
    "wait-until " + kMarker + " AILerp.isClicked == false 60\n"
    "wait-until Mission Controller CheckForMissions.missionType == " + kOfferKind + " 10\n"
    "wait 1\n";

const std::string kQuitThroughThePausePage =
    "key Escape\n"
    "frames 2\n"
    "click Page Manager/Pause Page/Panel/Content/Quit\n"
    "frames 2\n"
    "click Page Manager/Quit Page/Panel/Content/Yes\n"
    "frames 5\n";

class EndToEndDriver : public GameDriverTest {
protected:
    engine::Json ReadFile(const fs::path& file) const { return engine::Json::parse(*engine::Files::ReadAllText(file)); }

    fs::path AutoSave() const { return dataDir / "game" / "SaveFiles" / "Auto Save.json"; }

    static engine::Json Object(const engine::Json& dump, const std::string& path) {
        for (const auto& object : dump["objects"])
            if (object["path"] == path) return object;
        return nullptr;
    }

    static bool Active(const engine::Json& dump, const std::string& path) {
        const engine::Json object = Object(dump, path);
        return object.is_object() && object["activeSelf"].get<bool>();
    }

    static engine::Json Fields(const engine::Json& dump, const std::string& path, const std::string& type) {
        const engine::Json object = Object(dump, path);
        if (object.is_object())
            for (const auto& component : object["components"])
                if (component["type"] == type) return component["fields"];
        ADD_FAILURE() << "no " << type << " at " << path;
        return engine::Json::object();
    }

    static std::string Key(const engine::Json& save, const std::string& key) {
        const engine::Json& strings = save["strings"];
        return strings.contains(key) ? strings[key].get<std::string>() : "";
    }

    static float Money(const engine::Json& dump) { return dump["save"]["floats"]["Money"]; }

    // Active ships at the scene's root with that flag of ShipController set.
    static std::vector<std::string> RootShips(const engine::Json& dump, const std::string& flag) {
        std::vector<std::string> ships;
        for (const auto& object : dump["objects"]) {
            const std::string path = object["path"];
            if (path.find('/') != std::string::npos || !object.value("activeSelf", true)) continue;
            for (const auto& component : object["components"])
                if (component["type"] == "ShipController" && component["fields"].value(flag, false)) ships.push_back(path);
        }
        return ships;
    }

    // The research state of a save: the points of every line, what runs and what is finished.
    static engine::Json Research(const engine::Json& save) {
        engine::Json research = engine::Json::object();
        for (const auto& [key, value] : save["floats"].items())
            if (key.starts_with("Player") && key.ends_with("Point")) research[key] = value;
        for (const auto& [key, value] : save["bools"].items())
            if (key.ends_with("Unlocked")) research[key] = value;
        for (const auto& [key, value] : save["ints"].items())
            if (key.ends_with("ResearchDaysLeft")) research[key] = value;
        research["CurrentlyResearching"] = Key(save, "CurrentlyResearching");
        return research;
    }

    static void ExpectNoErrorLines(const std::string& stderrText) {
        EXPECT_EQ(stderrText.find("[error]"), std::string::npos) << stderrText;
    }
};

TEST_F(EndToEndDriver, ANewGameIsFoughtLootedOutfittedSentOnAJobAndContinuedAsSaved) {
    const std::string offerTarget = "Level 10";
    const int first = RunScript(
        kToTheMainMenu + kNewGameIntoLevel65 + Dump("started.json") + kWinTheFirstFight + Dump("won.json") +
            kLootIntoCargo + "wait-real 1.5\n" + Dump("looted.json") + kBuyAModule + Dump("offered.json") + kPayForIt +
            Dump("bought.json") + kFitIt + Dump("fitted.json") + kBackToTheSector + kToTheBoard + Dump("dealt.json") +
            kAcceptTheOffer + Dump("accepted.json") + kLeaveTheStation + FlyTo(offerTarget) + Dump("priced.json") + kJump +
            Dump("arrived.json") + kQuitThroughThePausePage,
        kSeed);
    ASSERT_EQ(first, 0) << stderrText;
    ExpectNoErrorLines(stderrText);

    // The first fight: pirates at the start, none left once it is won, and the fleet alive.
    const engine::Json started = Read("started.json");
    const engine::Json won = Read("won.json");
    EXPECT_EQ(started["scene"], "Level 65");
    EXPECT_FALSE(RootShips(started, "isPirate").empty()) << "no pirates to fight";
    EXPECT_EQ(Fields(started, kMoneyText, "Text")["text"], "5000");
    EXPECT_TRUE(RootShips(won, "isPirate").empty());
    ASSERT_TRUE(Active(won, kShip)) << "the fleet was lost";

    // The loot: credits paid and a module in the first cargo slot.
    const engine::Json looted = Read("looted.json");
    EXPECT_GT(Money(looted), 5000.0f);
    const std::string loot = Key(looted["save"], "SlotCargoSlot1");
    EXPECT_FALSE(loot.empty()) << "no module was picked up";

    // The module bought at its shown price into the next cargo slot, then fitted into the free weapon
    // slot: the frigate in the sector carries it at once.
    const int price = Fields(Read("offered.json"), kModuleShop + "Stock Area/Stock/" + kBoughtModule, "ComponentStats")["finalPrice"];
    const engine::Json bought = Read("bought.json");
    EXPECT_EQ(Key(bought["save"], "SlotCargoSlot2"), kBoughtModule);
    EXPECT_FLOAT_EQ(Money(bought), Money(looted) - static_cast<float>(price));
    const engine::Json fitted = Read("fitted.json");
    EXPECT_EQ(Key(fitted["save"], "SlotShip1Slot4"), kBoughtModule);
    EXPECT_EQ(Key(fitted["save"], "SlotCargoSlot2"), "");
    EXPECT_EQ(Key(fitted["save"], "SlotCargoSlot1"), loot);
    EXPECT_TRUE(Active(fitted, kShip + "/Slots/Slot 4/" + kBoughtModule + "(Clone)"));

    // The job: its record as the card offered it, its fee paid.
    const engine::Json offer = Fields(Read("dealt.json"), kBoard + "Board/" + kOfferCard, "MissionGen");
    ASSERT_EQ(fs::path(offer["missionLocationMapNode"]["ref"].get<std::string>()).filename(), offerTarget)
        << "this seed deals another first " << kOfferCard;
    const engine::Json accepted = Read("accepted.json");
    ASSERT_EQ(accepted["save"]["allMissions"].size(), 1u);
    const engine::Json record = accepted["save"]["allMissions"][0];
    EXPECT_EQ(record["missionType"], kOfferKind);
    EXPECT_EQ(record["missionLocation"], offer["locationName"]);
    EXPECT_EQ(record["reward"], offer["reward"]);
    EXPECT_EQ(record["completeBefore"], offer["completeBefor"]);
    EXPECT_FLOAT_EQ(Money(accepted), Money(fitted) - offer["missionFee"].get<float>());

    // The flight: the route paid hop by hop, the deadline down by the hops, the job started there.
    const engine::Json route = Fields(Read("priced.json"), kMap + "Map Panel", "TargetMover")["jumpCosts"];
    ASSERT_GT(route.size(), 0u);
    float routePrice = 0;
    for (const auto& hop : route) routePrice += hop.get<float>();
    const engine::Json arrived = Read("arrived.json");
    EXPECT_EQ(arrived["scene"], offerTarget);
    EXPECT_NEAR(Money(arrived), Money(accepted) - routePrice, 0.01f);
    ASSERT_EQ(arrived["save"]["allMissions"].size(), 1u);
    EXPECT_EQ(arrived["save"]["allMissions"][0]["completeBefore"],
              record["completeBefore"].get<int>() - static_cast<int>(route.size()));
    EXPECT_TRUE(arrived["statics"]["ShipSpawner"]["missionInThisScene"].get<bool>());
    EXPECT_TRUE(Active(arrived, kShip));

    // Continued: the game as the auto save holds it.
    const engine::Json save = ReadFile(AutoSave());
    const int second = RunScript(kToTheMainMenu + "click Page Manager/Main Page/Menu Buttons/Continue Button\n" +
                                 "wait-real 3\n" + Dump("continued.json") + "quit\n");
    ASSERT_EQ(second, 0) << stderrText;
    ExpectNoErrorLines(stderrText);

    const engine::Json continued = Read("continued.json");
    EXPECT_EQ(continued["scene"], save["strings"]["AllEnemiesAreDone"]);
    EXPECT_FALSE(Active(continued, "Dialog Canvas/Dialog Page")) << "a saved game is not introduced again";
    EXPECT_EQ(Fields(continued, kMoneyText, "Text")["text"], std::to_string(static_cast<int>(save["floats"]["Money"].get<float>())));
    EXPECT_EQ(continued["save"]["allMissions"], save["allMissions"]);
    EXPECT_EQ(Research(continued["save"]), Research(save));
    EXPECT_EQ(RootShips(continued, "isPlayer"), std::vector<std::string>{kShip});
    EXPECT_EQ(Key(continued["save"], "SlotShip1Slot"), Key(save, "SlotShip1Slot"));
    for (int slot = 1; slot <= 6; ++slot) {
        const std::string module = Key(save, "SlotShip1Slot" + std::to_string(slot));
        if (module.empty()) continue;
        EXPECT_TRUE(Active(continued, kShip + "/Slots/Slot " + std::to_string(slot) + "/" + module + "(Clone)"))
            << "slot " << slot << " does not carry " << module;
    }
    EXPECT_EQ(Key(continued["save"], "SlotCargoSlot1"), Key(save, "SlotCargoSlot1"));
}

}  // namespace
}  // namespace fleet::testing
