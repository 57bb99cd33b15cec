// A new player's first fights in "Level 65", played through the driver from the main menu: a
// careful player who takes the fleet beside the owner's station beats the pirates' raid with most
// of the hull left, and a war on the owner stays a real danger.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Files.h"
#include "tests/support/GameDriverFixture.h"

namespace fleet::testing {
namespace {

namespace fs = std::filesystem;

const std::string kFightPages = "Page Manager/In Game Page/";
const std::string kNewGameShip = "Ship2(Clone)";

const std::string kNewGameToTheFirstFight =
    "wait 5.2\nwait-real 0.6\n"
    "click Page Manager/Main Page/Menu Buttons/New Game Button\nframes 2\n"
    "click Page Manager/Tutorial Offer Page/Panel/Content/No\n"
    "wait-real 8\nclick Opening Crawl/Skip\n"
    "wait-real 1\n" + kSkipTheIntroduction + "wait 1\n";

// Speed 4 from the controls, and time enough for the raid to reach the fleet and be fought out.
const std::string kFightItOut = "click " + kFightPages + "Controls/Faster\nclick " + kFightPages + "Controls/Faster\nwait 240\n";

// The icon's touch tooltip covers the popup until it is tapped away.
const std::string kDeclareWarOnTheOwner = "click " + kFightPages + "Sides/Faction1\nframes 2\n"
                                          "click Touch Tooltip Canvas/Panel\nframes 2\n"
                                          "click-object " + kFightPages + "Sides/Faction1/Popup/Attack\nframes 2\n";

// Beside the station on the fleet's side, out of the way of its hull.
constexpr double kDistanceFromStation = 18.0;
// About one new game in three brings a raid.
constexpr int kSeedsToLook = 30;
constexpr int kDriverScreenWidth = 1920;
constexpr int kDriverScreenHeight = 1080;

struct WorldPoint {
    double x = 0;
    double y = 0;
};

class FirstFightDriver : public GameDriverTest {
protected:
    // Each run starts a new game, so each gets a data folder without a save.
    engine::Json Play(const std::string& orders, int seed) {
        fs::remove_all(dataDir / "game");
        const fs::path dump = dataDir / "dump.json";
        fs::remove(dump);
        const int code = RunScript(kNewGameToTheFirstFight + orders + "dump " + dump.string() + "\nquit\n", {"--seed", std::to_string(seed)});
        EXPECT_EQ(code, 0) << stderrText;
        EXPECT_EQ(stderrText.find("[error]"), std::string::npos) << stderrText;
        const auto text = engine::Files::ReadAllText(dump);
        return text ? engine::Json::parse(*text) : engine::Json::object();
    }

    static const engine::Json* Object(const engine::Json& dump, const std::string& path) {
        for (const auto& object : dump["objects"])
            if (object["path"] == path) return &object;
        return nullptr;
    }

    static const engine::Json* Fields(const engine::Json& object, const std::string& type) {
        for (const auto& component : object["components"])
            if (component["type"] == type) return &component["fields"];
        return nullptr;
    }

    static WorldPoint Position(const engine::Json& object) { return {object["position"][0], object["position"][1]}; }

    // Active carriers and stations at the scene's root with that side's flag, fighters left out.
    static std::vector<const engine::Json*> Carriers(const engine::Json& dump, const std::string& side) {
        std::vector<const engine::Json*> ships;
        for (const auto& object : dump["objects"]) {
            const std::string path = object["path"];
            if (path.find('/') != std::string::npos || !object.value("activeSelf", true)) continue;
            const engine::Json* ship = Fields(object, "ShipController");
            if (ship && ship->value(side, false) && !ship->value("isEnemyFighter", false)) ships.push_back(&object);
        }
        return ships;
    }

    static const engine::Json* Station(const engine::Json& dump) {
        for (const engine::Json* ship : Carriers(dump, "isFaction1"))
            if ((*Fields(*ship, "ShipController"))["isStation"].get<bool>()) return ship;
        return nullptr;
    }

    // The share of its hull the new-game ship has left; 0 when it is lost.
    static double HullLeft(const engine::Json& dump) {
        const engine::Json* stats = Object(dump, kNewGameShip + "/Stat Canvas(Clone)/Stats");
        if (!Object(dump, kNewGameShip) || !stats) return 0;
        const engine::Json& fields = *Fields(*stats, "ShipStats");
        return fields["hullShip"].get<double>() / fields["maxHull"].get<double>();
    }

    // The seed of the (skip + 1)th new game with a raid, or without one, and that game's start;
    // seed 0 when the first seeds hold too few.
    std::pair<int, engine::Json> LookForSeed(bool raid, int skip) {
        for (int seed = 1; seed <= kSeedsToLook; ++seed) {
            engine::Json start = Play("", seed);
            if (Carriers(start, "isPirate").empty() == raid) continue;
            if (skip-- == 0) return {seed, std::move(start)};
        }
        return {0, engine::Json::object()};
    }

    // The right click that sends the fleet beside the owner's station, from where the first run
    // saw the station, the fleet and the camera.
    static std::string ToTheStation(const engine::Json& start) {
        const engine::Json* station = Station(start);
        const engine::Json* ship = Object(start, kNewGameShip);
        const engine::Json* camera = Object(start, "Main Camera");
        if (!station || !ship || !camera) {
            ADD_FAILURE() << "no station, fleet or camera at the start";
            return "";
        }
        const WorldPoint s = Position(*station), me = Position(*ship), eye = Position(*camera);
        const double d = std::max(std::hypot(me.x - s.x, me.y - s.y), 1.0);
        const WorldPoint target{s.x + (me.x - s.x) / d * kDistanceFromStation, s.y + (me.y - s.y) / d * kDistanceFromStation};
        const double pixelsPerUnit = kDriverScreenHeight / 2.0 / (*Fields(*camera, "Camera"))["orthographicSize"].get<double>();
        const long x = std::lround(kDriverScreenWidth / 2.0 + (target.x - eye.x) * pixelsPerUnit);
        const long y = std::lround(kDriverScreenHeight / 2.0 - (target.y - eye.y) * pixelsPerUnit);
        return "right-click-at " + std::to_string(x) + " " + std::to_string(y) + "\n";
    }
};

// Which new games bring a raid is up to the seed, so each case looks for its own among the first
// seeds: the first, second or third that brings one (or, for the war, the first that does not).
class CarefulFirstFight : public FirstFightDriver, public ::testing::WithParamInterface<int> {};

TEST_P(CarefulFirstFight, BeatsTheRaidBesideTheStationWithMostOfTheHullLeft) {
    const auto [seed, start] = LookForSeed(true, GetParam());
    ASSERT_NE(seed, 0) << "too few raids among the first " << kSeedsToLook << " seeds";

    const engine::Json end = Play(ToTheStation(start) + kFightItOut, seed);
    EXPECT_TRUE(Carriers(end, "isPirate").empty()) << "seed " << seed << ": the raid is not beaten";
    EXPECT_GT(HullLeft(end), 0.5) << "seed " << seed;
    EXPECT_NE(Station(end), nullptr) << "seed " << seed << ": the owner's station was lost";
}

INSTANTIATE_TEST_SUITE_P(Raids, CarefulFirstFight, ::testing::Values(0, 1, 2));

// Without a raid the fleet meets the owner alone.
TEST_F(FirstFightDriver, AWarOnTheOwnerAtItsStationCostsTheFleetDearly) {
    const auto [seed, start] = LookForSeed(false, 0);
    ASSERT_NE(seed, 0) << "a raid in each of the first " << kSeedsToLook << " seeds";

    const engine::Json end = Play(kDeclareWarOnTheOwner + ToTheStation(start) + kFightItOut, seed);
    EXPECT_LT(HullLeft(end), 0.75) << "seed " << seed;
    EXPECT_NE(Station(end), nullptr) << "seed " << seed << ": the owner's station was beaten";
}

}  // namespace
}  // namespace fleet::testing
