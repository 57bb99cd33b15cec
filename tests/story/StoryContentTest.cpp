// The story as the game carries it: its four dialogs, and the player, the cinematic and the
// objectives page of every sector scene wired to each other.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/core/World.h"
#include "game/galaxy/CheckForMissions.h"
#include "game/state/GameSetup.h"
#include "game/state/Reputation.h"
#include "game/story/Cinematic.h"
#include "game/story/Conversation.h"
#include "game/story/MainObjectives.h"
#include "game/story/VirtualFighting.h"
#include "tests/support/EngineFixture.h"

using namespace fleet;
using engine::GameObject;

namespace {

// Works on the game's own assets: Asset loads a dialog by name, TypedPerGroup reads its shape, and
// FindInScene fetches the components whose references the scene test compares.
class StoryContentTest : public fleet::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Runs after the base set-up, which resets the world, the input and the asset roots, so
        // the registration is not put through that reset.
        GameAppConfig().registerContent();
    }

    static Dialogs& Asset(const std::string& name) {
        GameObject* carrier = engine::Resources::Load("Dialogs/" + name);
        // The result is a reference, so there is no null to hand back: a missing asset, or one
        // without the component, throws, and gtest reports that as a failure of the running test.
        if (!carrier || !carrier->GetComponent<Dialogs>()) throw std::runtime_error("no dialog " + name);
        return *carrier->GetComponent<Dialogs>();
    }
    // Typed sentences of each group, the marker not counted, and whether each group ends on it.
    static std::vector<std::size_t> TypedPerGroup(const Dialogs& dialog, std::vector<bool>& endsOnMarker) {
        std::vector<std::size_t> typed;
        for (const auto& group : dialog.nestedList) {
            std::size_t count = 0;
            bool marker = false;
            for (const auto& sentence : group.sentences) {
                const std::string text = sentence.GetLocalizedString();
                EXPECT_FALSE(text.empty()) << sentence.key;
                // Overwritten at each sentence, so after the loop it tells of the last one alone.
                // Two plain sentences and then the marker give 2 and true; a marker in mid-group
                // would be left out of the count without setting the flag; an empty group gives 0
                // and false.
                marker = text == Conversation::kEnableVXShips;
                if (!marker) ++count;
            }
            typed.push_back(count);
            endsOnMarker.push_back(marker);
        }
        return typed;
    }
    template <class T>
    static T* FindInScene() {
        T* found = nullptr;
        engine::World::Get().ForEachObject([&](GameObject& o) {
            // The walk goes on after a match, and this guard keeps the first one from being
            // replaced. With no match the result stays null.
            if (!found) found = o.GetComponent<T>();
        }, true);
        return found;
    }
};

// The greetings, the broadcast and the retreat end with their only group; the arrival's groups are
// parted by the marker, and it types as many sentences as it appends icons.
TEST_F(StoryContentTest, EachStoryDialogHasItsGroupsWaitsAndEnglishTexts) {
    struct Case {
        const char* name;
        std::vector<std::size_t> typed;
        std::vector<bool> endsOnMarker;
    } cases[] = {
        {"Greetings", {3}, {false}},
        {"Arrival", {2, 2}, {true, false}},
        {"Broadcast", {2}, {false}},
        {"Retreat", {1}, {false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Dialogs& dialog = Asset(c.name);
        // Waits belong to groups, not to sentences: the arrival needs two of them, though it has
        // four typed sentences and a marker.
        EXPECT_EQ(dialog.dialogWaitTimes.size(), dialog.nestedList.size());
        std::vector<bool> endsOnMarker;
        EXPECT_EQ(TypedPerGroup(dialog, endsOnMarker), c.typed);
        EXPECT_EQ(endsOnMarker, c.endsOnMarker);
    }
}

TEST_F(StoryContentTest, ASectorsStoryPlayerCinematicAndObjectivesAreWiredTogether) {
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Level 65"));
    Conversation* player = FindInScene<Conversation>();
    Cinematic* cinematic = FindInScene<Cinematic>();
    VirtualFighting* war = FindInScene<VirtualFighting>();
    ASSERT_TRUE(player && cinematic && war);
    for (const auto* carrier : {&player->prefabGreetingsOurFellowFriend, &player->prefabWeLoseBut,
                                &player->prefabToEveryoneReading, &player->prefabWeAreLeaving})
        EXPECT_TRUE(*carrier && (*carrier)->GetComponent<Dialogs>());
    EXPECT_TRUE(player->dialogDisplay && player->conversationPage && player->convoPageCG && player->factionIcon);
    EXPECT_TRUE(player->pageManager && player->pauseResumeButton && player->levelLoader && player->continueButton);
    EXPECT_TRUE(player->audioSource && player->typeSound && player->clickSound);
    // Pointers are compared here, not just tested for null: a reference to some second copy of the
    // component would be set and still fail.
    EXPECT_EQ(player->cinematic.get(), cinematic);
    EXPECT_EQ(war->conversation.get(), player);
    EXPECT_EQ(cinematic->conversation.get(), player);
    EXPECT_EQ(cinematic->virtualFighting.get(), war);
    EXPECT_TRUE(cinematic->shipSpawner && cinematic->hideAllUI && cinematic->VXDefeated);
    ASSERT_TRUE(cinematic->vorraxAllObjects && cinematic->vorraxShips);
    // activeSelf reads the object's own switch, so the ships are found off by themselves and not
    // merely through an inactive parent.
    EXPECT_FALSE(cinematic->vorraxAllObjects->activeSelf());
    EXPECT_FALSE(cinematic->vorraxShips->activeSelf());
    EXPECT_EQ(cinematic->shipSpawner->winningFactionSpawnLocations.size(), 3u);
    EXPECT_TRUE(cinematic->shipSpawner->losingFactionSpawnLocation);
    EXPECT_FALSE(player->conversationPage->activeSelf());

    MainObjectives* objectives = FindInScene<MainObjectives>();
    ASSERT_TRUE(objectives);
    EXPECT_EQ(FindInScene<Reputation>()->mainObjectives.get(), objectives);
    EXPECT_EQ(FindInScene<CheckForMissions>()->mainObjectives.get(), objectives);
    EXPECT_TRUE(objectives->faction1Panel && objectives->faction2Panel && objectives->piratePanel);
    EXPECT_TRUE(objectives->mapNodesParent && objectives->redDotObjectivesButton);
    EXPECT_FALSE(objectives->redDotObjectivesButton->activeSelf());
    // The list holds the addresses of the fields, so each reference is tested for null before its
    // toggle is read.
    for (const auto* row : {&objectives->complete10MissionsF1, &objectives->defeatPirates_Faction2,
                            &objectives->defeatFaction2_Pirates, &objectives->pirateAttack_Faction1})
        EXPECT_TRUE(*row && !(*row)->isOn());
    // Whether a row is shown is read from the toggle's parent: at the start the missions row is up
    // and the friendly reputation row is hidden.
    EXPECT_TRUE(objectives->complete10MissionsF1->transform().parent()->gameObject().activeSelf());
    EXPECT_FALSE(objectives->reachFriendlyReputationF1->transform().parent()->gameObject().activeSelf());
}

}  // namespace
