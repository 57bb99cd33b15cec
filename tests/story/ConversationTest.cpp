/*
 * Follows a dialog from its launch to its end. Stage gets groups of sentence keys with one wait
 * for each group, and a call on the player launches the dialog. Greetings hold the game and go on
 * by NextSentance, so they are timed in real seconds; the arrival dialog leaves the game running
 * and goes on by itself in game time. Both tell their outcome through the page, the pause flags
 * and the saved strings, where a present key can be a message to the next scene.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Time.h"
#include "game/state/Saves.h"
#include "tests/story/StoryFixture.h"

using fleet::Saves;
using fleet::testing::StoryTest;

namespace {

const char* const kFaction1Icon = "sprites/ui/factions/Faction1";
const char* const kFaction2Icon = "sprites/ui/factions/Faction2";
const char* const kVorraxIcon = "sprites/ui/factions/Vorrax";

// Only the key's presence counts; the stored value is not looked at.
bool Holds(const std::string& key) { return Saves::allSaves.strings.contains(key); }

TEST_F(StoryTest, TheGreetingsHoldTheGameAndGoOnByTheContinueButton) {
    Stage("Shell Sector", {{"Hello", "Second"}}, {1});
    Frames(1);
    // One icon for two sentences, queued before the launch, so that the second sentence has to
    // manage without its own.
    player->factionIconsList.push_back(player->faction2Icon);
    player->GreetingsOurFellowFriend();
    EXPECT_TRUE(Pages().isInGamePause);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);

    // The group's wait of 1 s and one more make 2 s, so at 1.9 s the page must still be hidden.
    // Game time stands at 0 here and would never get there.
    RunRealSeconds(1.9);
    EXPECT_FALSE(page->activeSelf()) << "the group waits its second and one more";
    UntilTyping();
    EXPECT_TRUE(page->activeSelf());
    EXPECT_EQ(IconShown(), kFaction2Icon);

    // The first press completes "Hello" without leaving it. Only a press on a finished sentence
    // moves on, so two sentences need the further presses below.
    player->NextSentance();
    EXPECT_EQ(text->text, "Hello") << "a press while typing shows the whole sentence";
    EXPECT_FALSE(player->isTyping);
    player->NextSentance();
    TypeOut();
    EXPECT_EQ(text->text, "Second");
    EXPECT_EQ(IconShown(), kFaction2Icon) << "more sentences than icons: the last icon stays";

    player->NextSentance();
    EXPECT_FALSE(page->activeSelf());
    EXPECT_FALSE(Pages().isInGamePause);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(player->enabled());
    EXPECT_TRUE(player->pauseResumeButton->interactable);

    // Were this press taken as another end, the pause could be switched on again with no dialog
    // left to release it.
    player->NextSentance();
    EXPECT_FALSE(Pages().isInGamePause) << "a press after the end does nothing";
}

TEST_F(StoryTest, AGreetingResumedByThePlayerIsNotPausedAgainAtItsEnd) {
    Stage("Shell Sector");
    Frames(1);
    player->factionIconsList.push_back(player->faction1Icon);
    player->GreetingsOurFellowFriend();
    TypeOut();
    // The player releases the pause while the dialog is still open. An ending that toggled the
    // pause instead of clearing it would now stop the game.
    Pages().InGamePauseNResume();
    player->NextSentance();
    EXPECT_FALSE(Pages().isInGamePause);
    EXPECT_FALSE(player->enabled());
}

TEST_F(StoryTest, TheBroadcastPlaysOnceAtASectorStartButNeverInTheTutorial) {
    struct Case {
        const char* scene;
        bool played;
    } cases[] = {{"Shell Sector", true}, {"Tutorial", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        TearDown();
        SetUp();
        Saves::allSaves.strings["BroadcastMessage"] = "True";
        Saves::allSaves.strings["WinningFaction"] = "Faction1";
        Stage(c.scene);
        Frames(1);
        // Playing uses the key up, which is why it plays once. In the tutorial it stays stored.
        EXPECT_EQ(Holds("BroadcastMessage"), !c.played);
        EXPECT_EQ(Pages().isInGamePause, c.played);
        if (!c.played) continue;
        UntilTyping();
        EXPECT_EQ(IconShown(), kFaction1Icon);
    }
}

// The force's sector, the fleet's onward sector stored as the jump was turned into it.
TEST_F(StoryTest, TheArrivalDialogRunsByItselfBringsTheFleetOnAndEndsTheCinematic) {
    Stage("Shell Vorrax", {{"Hello", "EnableVXShips"}, {"Second", "Third", "Accented"}}, {0, 2});
    Frames(1);
    auto& strings = Saves::allSaves.strings;
    // The strings are stored after the first frame, so the scene's start finds no force's sector
    // and does not stage the arrival itself. The dialog is launched by hand below.
    strings["VorraxSector"] = "Shell Vorrax";
    strings["WinningFaction"] = "Faction1";
    strings["LosingFaction"] = "Faction2";
    strings["AllEnemiesAreDone"] = "Shell Sector";
    player->WeLoseBut();
    EXPECT_FALSE(continueButton->activeSelf());
    EXPECT_FALSE(Pages().isInGamePause);

    UntilTyping();
    EXPECT_EQ(IconShown(), kFaction2Icon);
    // Typing out "Hello" reaches the marker behind it, which acts instead of being typed and
    // closes the first group.
    TypeOut();
    EXPECT_TRUE(vorraxShips->activeSelf()) << "the marker follows the typed sentence at once";
    EXPECT_FALSE(page->activeSelf()) << "and ends its group untyped";
    EXPECT_EQ(text->text, "");

    const struct {
        const char* sentence;
        const char* icon;
    } typed[] = {{"Second", kFaction2Icon}, {"Third", kFaction1Icon}, {"Déjà vu", kVorraxIcon}};
    // The marker takes no icon from the list: "Hello" had the first, and the three sentences here
    // show the next three in order.
    for (const auto& sentence : typed) {
        SCOPED_TRACE(sentence.sentence);
        TypeOut();
        EXPECT_EQ(text->text, sentence.sentence);
        EXPECT_EQ(IconShown(), sentence.icon);
        RunGameSeconds(2.9);
        EXPECT_EQ(text->text, sentence.sentence) << "a typed sentence stays 3 s";
    }
    // 2.9 s have passed since the last sentence was typed, so this goes just beyond its 3 s and
    // ends the dialog.
    RunGameSeconds(0.2);
    EXPECT_FALSE(page->activeSelf());
    EXPECT_TRUE(Holds("VXCinematicOver"));
    EXPECT_TRUE(Holds("BroadcastMessage"));

    // About 0.1 s has already gone since the end. This step stays just short of 15 s and the next
    // goes past it, so the jump must fall between them, when the bars have closed.
    RunGameSeconds(14.7);
    EXPECT_EQ(ActiveScene(), "Shell Vorrax");
    EXPECT_GT(cinematic->topBar->sizeDelta().y, 400.0f) << "the bars close the view";
    RunGameSeconds(0.5);
    // The scene change needs some frames after its time is up. The fleet then arrives in the
    // sector stored under AllEnemiesAreDone.
    Frames(6);
    EXPECT_FALSE(Holds("VorraxSector"));
    EXPECT_EQ(ActiveScene(), "Shell Sector");
}

// While a menu holds the game the dialog is out of sight and reach; typing goes on.
TEST_F(StoryTest, ThePauseWatchHidesThePageWhileTheMenuPauses) {
    Stage("Shell Sector", {{"Accented"}});
    Frames(1);
    player->factionIconsList.push_back(player->faction1Icon);
    player->GreetingsOurFellowFriend();
    UntilTyping();
    // isPaused is the menu's flag and differs from isInGamePause, which the greeting itself has
    // set. The page stays visible under the second and must vanish under the first.
    Pages().isPaused = true;
    RunRealSeconds(0.31);
    EXPECT_FLOAT_EQ(pageGroup->alpha, 0.0f);
    EXPECT_FALSE(pageGroup->blocksRaycasts);
    // Typing may finish within the wait, so either state is accepted; a sentence stuck halfway
    // with typing off is not.
    EXPECT_TRUE(player->isTyping || text->text == "Déjà vu");
    Pages().isPaused = false;
    RunRealSeconds(0.31);
    EXPECT_FLOAT_EQ(pageGroup->alpha, 1.0f);
    EXPECT_TRUE(pageGroup->interactable);
}

// A dialog ended disables the player; the next one of the scene is still seen.
TEST_F(StoryTest, ASecondDialogInTheSceneIsNotHiddenByTheFirstOnesEnd) {
    Stage("Shell Sector");
    Frames(1);
    player->factionIconsList.push_back(player->faction1Icon);
    player->GreetingsOurFellowFriend();
    TypeOut();
    player->NextSentance();
    ASSERT_FALSE(player->enabled());

    player->WeAreLeavingForNow();
    TypeOut();
    // Leaves time for a late hiding from the first dialog's end to strike the second one's page.
    RunRealSeconds(0.35);
    EXPECT_TRUE(page->activeSelf());
    EXPECT_FLOAT_EQ(pageGroup->alpha, 1.0f);
    EXPECT_EQ(IconShown(), kVorraxIcon);
}

}  // namespace
