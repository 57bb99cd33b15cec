// The guiding dialogs as the game carries them: the three dialogs, the tutorial's ships and the
// dialog page of every sector scene.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/localization/Localization.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "game/combat/ShipController.h"
#include "game/state/GameSetup.h"
#include "game/story/DialogManager.h"
#include "tests/support/EngineFixture.h"

using namespace fleet;
using engine::GameObject;

namespace {

// Tests the game's real content, so an edit to a dialog, the string table or a sector scene can
// fail here without a change in code. The helpers throw when an asset is absent, which fails that
// test with the asset's name instead of following a null pointer.
class DialogContentTest : public fleet::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Has to precede the loading of dialogs and scenes, since it registers the game's content
        // with the engine.
        GameAppConfig().registerContent();
    }

    static Dialogs& Asset(const std::string& name) {
        GameObject* carrier = engine::Resources::Load("Dialogs/" + name);
        if (!carrier || !carrier->GetComponent<Dialogs>()) throw std::runtime_error("no dialog " + name);
        return *carrier->GetComponent<Dialogs>();
    }
    // Compares the localized text, not the key. EnableVXShips is not among the two, so in these
    // dialogs it would count as an ordinary sentence.
    static bool IsMarker(const std::string& text) {
        return text == DialogManager::kEnableEnemy || text == DialogManager::kEnableFactionShips;
    }
    // The live scene's objects, shown or not.
    static void ForEachObject(const std::function<void(GameObject&)>& visit) {
        engine::World::Get().ForEachObject(visit, true);
    }
    static GameObject* Find(const std::string& path) {
        GameObject* found = nullptr;
        ForEachObject([&](GameObject& o) {
            // The walk cannot be stopped early, so the check on found keeps the first match when
            // several objects share a path. Without a match the result stays null.
            if (!found && o.Path() == path) found = &o;
        });
        return found;
    }
    // Loads the scene and returns a component living in it, so the reference should not be kept
    // across another load. "Page Manager" is compared with the full path, so the object must be a
    // root.
    static DialogManager& PlayerOf(const std::string& scene) {
        if (!engine::SceneManager::LoadSceneNow(scene)) throw std::runtime_error("no scene " + scene);
        GameObject* manager = Find("Page Manager");
        if (!manager || !manager->GetComponent<DialogManager>()) throw std::runtime_error("no DialogManager");
        return *manager->GetComponent<DialogManager>();
    }
};

TEST_F(DialogContentTest, EveryDialogHasItsWaitsAndEnglishTextsAndEndsItsGroupsOnMarkersOnly) {
    for (const char* name : {"Introduction", "Tutorial", "Tutorial Touch"}) {
        SCOPED_TRACE(name);
        const Dialogs& dialog = Asset(name);
        ASSERT_FALSE(dialog.nestedList.empty());
        // The two lists are paired by index, so each group needs its own wait.
        EXPECT_EQ(dialog.dialogWaitTimes.size(), dialog.nestedList.size());
        for (std::size_t g = 0; g < dialog.nestedList.size(); ++g) {
            const auto& sentences = dialog.nestedList[g].sentences;
            ASSERT_GE(sentences.size(), 2u) << "group " << g;
            for (std::size_t s = 0; s < sentences.size(); ++s) {
                const std::string text = sentences[s].GetLocalizedString();
                EXPECT_FALSE(text.empty()) << sentences[s].key;
                // A group's first sentence is typed as it is launched, a marker or not.
                if (IsMarker(text)) {
                    // In a group of four sentences a marker may stand at index 3 only. Sentences
                    // behind it would never be reached, as a marker closes its group.
                    EXPECT_EQ(s + 1, sentences.size()) << "a marker ends its group: " << g;
                }
            }
        }
    }
}

// There the last sentence of any group ends the dialog.
TEST_F(DialogContentTest, EveryIntroductionGroupThatAnotherFollowsEndsWithAMarker) {
    const Dialogs& intro = Asset("Introduction");
    // Writing g + 1 on the left avoids size() - 1, which would wrap round for an empty list. With
    // three groups, 0 and 1 are checked here and the last one below.
    for (std::size_t g = 0; g + 1 < intro.nestedList.size(); ++g)
        EXPECT_TRUE(IsMarker(intro.nestedList[g].sentences.back().GetLocalizedString())) << "group " << g;
    // Nothing follows the last group, so it must close on a sentence the player can read.
    EXPECT_FALSE(IsMarker(intro.nestedList.back().sentences.back().GetLocalizedString()));
}

TEST_F(DialogContentTest, BothTutorialsBringOnTheFactionShipsAndThenTheEnemy) {
    for (const char* name : {"Tutorial", "Tutorial Touch"}) {
        SCOPED_TRACE(name);
        // Gathered over all groups in playing order, so the match below also fails on a repeated
        // marker or on the enemy coming first.
        std::vector<std::string> markers;
        for (const auto& group : Asset(name).nestedList)
            for (const auto& sentence : group.sentences)
                if (IsMarker(sentence.GetLocalizedString())) markers.push_back(sentence.GetLocalizedString());
        EXPECT_THAT(markers, ::testing::ElementsAre("EnableFactionShips", "EnableEnemy"));
    }
}

TEST_F(DialogContentTest, TheMarkerSentencesStandWordForWordInTheStringTable) {
    // Markers are recognised by their localized text, so a table entry that differs by one letter
    // would be typed to the player as words.
    for (const char* marker : {"EnableEnemy", "EnableFactionShips", "EnableVXShips"})
        EXPECT_EQ((engine::LocalizedString{"Dialogs", marker}.GetLocalizedString()), marker);
}

TEST_F(DialogContentTest, TheTutorialStagesAPirateAndAShipOfEachFaction) {
    DialogManager& player = PlayerOf("Tutorial");
    // Both references are followed below, so an absent one has to stop the test here.
    ASSERT_TRUE(player.enemyGameobject);
    ASSERT_TRUE(player.factionShips);
    const GameObject& enemy = *player.enemyGameobject;
    EXPECT_FALSE(enemy.activeSelf());
    EXPECT_NE(enemy.GetComponent<ShipController>(), nullptr);
    EXPECT_EQ(enemy.tag(), "Pirate");
    EXPECT_NE(enemy.GetComponent<engine::SpriteRenderer>(), nullptr);
    // The parent is off while each child is on by its own flag, so switching on the parent alone
    // brings out both ships.
    EXPECT_FALSE(player.factionShips->activeSelf());
    std::vector<std::string> sides;
    for (auto& child : player.factionShips->childObjects()) {
        EXPECT_NE(child->GetComponent<ShipController>(), nullptr) << child->name();
        EXPECT_TRUE(child->activeSelf()) << child->name() << " comes on with its group";
        sides.push_back(child->tag());
    }
    EXPECT_THAT(sides, ::testing::UnorderedElementsAre("Faction1", "Faction2"));
}

TEST_F(DialogContentTest, ASectorsPlayerHasItsDialogsAndNoShipsToStage) {
    DialogManager& player = PlayerOf("Level 65");
    // The staged ships exist only in the tutorial, so elsewhere these references are empty and
    // code using them has to allow for that.
    EXPECT_FALSE(player.enemyGameobject);
    EXPECT_FALSE(player.factionShips);
    // Walks over the addresses of the three members, so *carrier tests the reference stored in the
    // scene and not the pointer to the member.
    for (const auto* carrier : {&player.prefabIntroduction, &player.prefabTutorial, &player.prefabTutorialTouch})
        EXPECT_TRUE(*carrier && (*carrier)->GetComponent<Dialogs>());
    EXPECT_TRUE(player.dialogDisplay && player.dialogPage && player.dialogPageCG && player.skipButton);
    EXPECT_TRUE(player.pauseResumeButton && player.InGamePage && player.clickSound && player.continueImage);
    EXPECT_TRUE(player.typeSound && player.touchSprite);
    EXPECT_NE(player.GetComponent<engine::AudioSource>(), nullptr) << "the typing sound's source";
    // The page waits hidden and without text until a dialog opens it.
    EXPECT_FALSE(player.dialogPage->activeSelf());
    EXPECT_EQ(player.dialogDisplay->text, "");
}

// However dark the scene's fade still is, the dialog is drawn over it and over every page; only the
// opening crawl covers it, and it holds the game while it runs, which hides the dialog.
TEST_F(DialogContentTest, TheDialogPageIsDrawnAboveTheFadeAndEveryPage) {
    DialogManager& player = PlayerOf("Level 65");
    // The page is inactive at scene start, so the search must be told to include inactive objects
    // or it could miss the canvas.
    const auto* dialogCanvas = player.dialogPage->GetComponentInParent<engine::Canvas>(true);
    ASSERT_NE(dialogCanvas, nullptr);
    // Inactive objects are visited too, so pages that are closed at the start are compared as
    // well.
    ForEachObject([&](GameObject& object) {
        const auto* canvas = object.GetComponent<engine::Canvas>();
        if (!canvas || canvas == dialogCanvas || object.name() == "Opening Crawl") return;
        // Strictly less: with an equal sorting order the number would no longer decide which
        // canvas is on top.
        EXPECT_LT(canvas->sortingOrder, dialogCanvas->sortingOrder) << object.Path();
    });
}

}  // namespace
