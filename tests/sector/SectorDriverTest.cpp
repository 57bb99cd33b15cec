// The sector through the driver with the game's own content: a new game in "Level 65" fills with
// its owner's warships up to the target drawn from the fleet's strength.
#include <gtest/gtest.h>

#include "engine/platform/Files.h"
#include "tests/support/GameDriverFixture.h"

namespace fleet::testing {
namespace {

class SectorDriver : public GameDriverTest {
protected:
    // Every ship record at the scene's root by its object name and its tag.
    std::vector<std::pair<std::string, engine::Json>> RootShips(const std::string& dumpName) const {
        auto dump = engine::Json::parse(*engine::Files::ReadAllText(dataDir / dumpName));
        std::vector<std::pair<std::string, engine::Json>> ships;
        for (const auto& object : dump["objects"]) {
            const std::string path = object["path"];
            if (path.find('/') != std::string::npos || !object.value("activeSelf", true)) continue;
            for (const auto& component : object["components"])
                if (component["type"] == "ShipController") ships.emplace_back(object.value("tag", ""), component["fields"]);
        }
        return ships;
    }
};

TEST_F(SectorDriver, ANewGameInLevel65FillsWithTheOwnersWarshipsToTheTarget) {
    const int code = RunScript("scene Level 65\nwait-real 8\nclick Opening Crawl/Skip\nwait-real 1\n" + kSkipTheIntroduction +
                               "wait 2\n"
                               "dump " + (dataDir / "spawned.json").string() + "\nquit\n");
    ASSERT_EQ(code, 0) << stderrText;
    EXPECT_EQ(stderrText.find("[error] ShipSpawner"), std::string::npos) << stderrText;
    float player = 0.0f;
    std::vector<float> owner;
    for (const auto& [tag, fields] : RootShips("spawned.json")) {
        if (tag == "Player") player += fields["totalValue"].get<float>();
        if (tag == "Faction1" && fields["isEnemyCarrier"].get<bool>()) owner.push_back(fields["totalValue"].get<float>());
    }
    ASSERT_GT(player, 0.0f);
    ASSERT_FALSE(owner.empty());
    // Below 15000 the target is 0.7 of the player's strength.
    const float target = player * 0.7f;
    float sum = 0.0f;
    for (float value : owner) sum += value;
    EXPECT_GE(sum, target);
    EXPECT_LT(sum - owner.back(), target);
}

}  // namespace
}  // namespace fleet::testing
