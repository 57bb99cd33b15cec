// A mission through the whole game: a saved game continued in calm "Level 65" (a faction 1
// station) opens the station with its key and the job board, which deals five priced offers;
// one is accepted for its fee, shows on the missions page and on the map, and the fleet flies to
// its sector, where the deadline has fallen by the hops flown and the mission controller starts it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/Files.h"
#include "game/state/AllSaves.h"
#include "tests/support/GameDriverFixture.h"

namespace fleet::testing {
namespace {

namespace fs = std::filesystem;

const std::string kBoard = "Page Manager/Job Board Page/Panel/Content/";
const std::string kMissions = "Page Manager/Missions Page/Panel/Content/Missions/";
const std::string kBoardMap = "Page Manager/Map Page/";
const std::string kBoardMarker = kBoardMap + "Map View/Map Plane/Fleet Marker";
const std::string kBoardNodes = kBoardMap + "Map View/Map Plane/Map Nodes/";

class JobBoardDriver : public GameDriverTest {
protected:
    // A game saved in Level 65 after its pirates were beaten, on good terms with every side so
    // that no sector on the way ambushes the fleet.
    void WriteSave() const {
        AllSaves save = CalmLevel65Save();
        save.ints["ReputationFaction2"] = 50;
        save.ints["ReputationPirate"] = 50;
        save.bools["NewHyperDriveSystem"] = true;
        save.sectorsVisited = {"Level 65"};
        WriteAutoSave(save);
    }

    std::string Screenshot(const std::string& name) const { return "screenshot " + (dataDir / name).string() + "\n"; }
    static engine::Json Fields(const engine::Json& dump, const std::string& path, const std::string& type) {
        for (const auto& object : dump["objects"])
            if (object["path"] == path)
                for (const auto& component : object["components"])
                    if (component["type"] == type) return component["fields"];
        ADD_FAILURE() << "no " << type << " at " << path;
        return engine::Json::object();
    }

    static bool Active(const engine::Json& dump, const std::string& path) {
        for (const auto& object : dump["objects"])
            if (object["path"] == path) return object["activeSelf"].get<bool>();
        return false;
    }

    // The offer cards on the board, as they stand in the dump.
    static std::vector<engine::Json> Cards(const engine::Json& dump) {
        std::vector<engine::Json> cards;
        for (const auto& object : dump["objects"]) {
            const std::string path = object["path"];
            if (!path.starts_with(kBoard + "Board/") || !path.ends_with("Card(Clone)") || !object["activeSelf"].get<bool>())
                continue;
            for (const auto& component : object["components"])
                if (component["type"] == "MissionGen") cards.push_back({{"path", path}, {"fields", component["fields"]}});
        }
        return cards;
    }

    // The run up to the dealt board; the same save and seed deal the same offers every time.
    static std::string ToTheBoard() {
        return "wait 5.2\n"
               "wait-real 0.6\n"
               "click Page Manager/Main Page/Menu Buttons/Continue Button\n"
               "wait-real 4\n"
               "key T\n"
               "frames 3\n"
               "click-object Page Manager/Station Page/Panel/Content/Job Board\n"
               "wait-real 2.5\n";
    }
};

TEST_F(JobBoardDriver, AnOfferIsAcceptedShownAndFlownToAndItsMissionStartsThere) {
    WriteSave();
    ASSERT_EQ(RunScript(ToTheBoard() + Dump("dealt.json") + "quit\n"), 0) << stderrText;
    const engine::Json dealt = Read("dealt.json");
    const std::vector<engine::Json> cards = Cards(dealt);
    ASSERT_EQ(cards.size(), 5u) << "five offers";
    int escorts = 0;
    const engine::Json* chosen = nullptr;
    for (const engine::Json& card : cards) {
        const engine::Json& offer = card["fields"];
        EXPECT_GT(offer["reward"].get<int>(), 0) << card["path"];
        EXPECT_GE(offer["missionFee"].get<int>(), 30);
        EXPECT_LE(offer["missionFee"].get<int>(), 69);
        EXPECT_GE(offer["completeBefor"].get<int>(), 15);
        EXPECT_LE(offer["completeBefor"].get<int>(), 18);
        EXPECT_EQ(offer["currentFaction"], "Faction1");
        if (offer["mission"] == "Escort") ++escorts;
        // An escort flies one sector at a time; any other offer makes one flight.
        else if (!chosen) chosen = &card;
    }
    EXPECT_LE(escorts, 1);
    ASSERT_NE(chosen, nullptr);
    const engine::Json offer = (*chosen)["fields"];
    // Cards of one kind share a name; the chosen one is the first of its name.
    EXPECT_EQ(Fields(dealt, (*chosen)["path"].get<std::string>() + "/Reward/Value", "Text")["text"],
              std::to_string(offer["reward"].get<int>()));
    const std::string cardName = fs::path((*chosen)["path"].get<std::string>()).filename().string();
    const std::string target = fs::path(offer["missionLocationMapNode"]["ref"].get<std::string>()).filename().string();
    EXPECT_FALSE(dealt["statics"]["TargetMover"]["travelTarget"].is_string()) << "dealing chose no travel target";

    WriteSave();
    const std::string script =
        ToTheBoard() + "click-object " + kBoard + "Board/" + cardName + "\n"
        "frames 2\n"
        "click-object " + kBoard + "Offer/Info/Accept\n"
        "wait-real 1.2\n" + Dump("accepted.json") + Screenshot("accepted.png") +
        "key Escape\n"
        "frames 3\n"
        "key Escape\n"
        "frames 3\n"
        "key J\n"
        "frames 3\n" + Dump("missions.json") +
        "key Escape\n"
        "frames 3\n"
        "key M\n"
        "wait-until " + kBoardMap + "Map View activeInHierarchy == true 5\n"
        "wait-real 0.5\n" + Dump("map.json") +
        "click-object " + kBoardNodes + target + "\n"
        "wait-until " + kBoardMap + "Map Panel TargetMover.jumpCost > 0 5\n" + Dump("priced.json") +
        "click-object " + kBoardMap + "Map Frame/Panel/Jump\n"
        "wait-until " + kBoardMarker + " AILerp.isClicked == true 5\n"
        "wait-until " + kBoardMarker + " AILerp.isClicked == false 60\n"
        "wait-until Mission Controller CheckForMissions.missionType == " + offer["mission"].get<std::string>() + " 10\n"
        "wait 1\n" + Dump("arrived.json") + "quit\n";
    ASSERT_EQ(RunScript(script), 0) << stderrText;
    for (const char* component : {"MissionGen", "MissionsPrefabGen", "CheckForMissions", "AllMissionInfos",
                                  "CurrentMissions", "MissionGetInfo", "MarkMissionsMap", "MissionInfos", "content"})
        EXPECT_EQ(stderrText.find(std::string("[error] ") + component), std::string::npos) << stderrText;

    // Accepted: the record in the save, the fee paid, the card gone and the counter one up.
    const engine::Json accepted = Read("accepted.json");
    const engine::Json missions = accepted["save"]["allMissions"];
    ASSERT_EQ(missions.size(), 1u);
    const engine::Json record = missions[0];
    EXPECT_EQ(record["missionLocation"], offer["locationName"]);
    EXPECT_EQ(record["completeBefore"], offer["completeBefor"]);
    EXPECT_EQ(record["reward"], offer["reward"]);
    EXPECT_EQ(record["missionType"], offer["mission"]);
    EXPECT_EQ(record["faction"], "Faction1");
    EXPECT_FLOAT_EQ(accepted["save"]["floats"]["Money"].get<float>(), 60000.0f - offer["missionFee"].get<float>());
    EXPECT_EQ(Fields(accepted, kBoard + "Board/Counter", "Text")["text"], "Missions held: (1/5)");
    EXPECT_FALSE(Active(accepted, kBoard + "Board/" + cardName));
    EXPECT_TRUE(Active(accepted, "Page Manager/In Game Page/Map/Red Dot"));

    // The missions page lists it; the map marks its sector.
    const engine::Json page = Read("missions.json");
    const std::string kind = record["missionType"] == "PirateHunt" ? "Pirate Hunt" : record["missionType"].get<std::string>();
    EXPECT_TRUE(Active(page, kMissions + "Places/" + kind + " Panel(Clone)"));
    EXPECT_FALSE(Active(page, kMissions + "No Missions"));
    const engine::Json map = Read("map.json");
    EXPECT_TRUE(Active(map, kBoardNodes + target + "/Owner/Mission Mark(Clone)"));
    EXPECT_TRUE(Active(map, kBoardNodes + "Level 65/Visited Mark(Clone)"));

    // Flown: the deadline fell by the hops of the route, and the mission started in its sector.
    const engine::Json priced = Read("priced.json");
    const int hops = static_cast<int>(Fields(priced, kBoardMap + "Map Panel", "TargetMover")["jumpCosts"].size());
    ASSERT_GT(hops, 0);
    const engine::Json arrived = Read("arrived.json");
    EXPECT_EQ(arrived["scene"], target);
    ASSERT_EQ(arrived["save"]["allMissions"].size(), 1u);
    EXPECT_EQ(arrived["save"]["allMissions"][0]["completeBefore"], record["completeBefore"].get<int>() - hops);
    EXPECT_EQ(Fields(arrived, "Mission Controller", "CheckForMissions")["missionType"], record["missionType"]);
    EXPECT_TRUE(arrived["statics"]["ShipSpawner"]["missionInThisScene"].get<bool>());
    const std::string kindObject = record["missionType"] == "Defend"      ? "Defence Mission"
                                   : record["missionType"] == "PirateHunt" ? "Pirate Hunt"
                                                                           : record["missionType"].get<std::string>();
    EXPECT_TRUE(Active(arrived, "Mission Controller/" + kindObject));
}

}  // namespace
}  // namespace fleet::testing
