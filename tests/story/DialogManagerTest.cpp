/*
 * Drives the dialog player frame by frame through a scene that Play builds, and checks the page,
 * the text, the pause and the ships after each stage. Play comes first because it creates the
 * player and its page. The player makes its start on the next frame, so saves, the touch flag and
 * emptied references have to be in place before that frame runs. Waits are counted in real
 * seconds, since the game's own clock may stand still. Presses are direct calls to NextSentance
 * and SkipDialogues, and much of what they do is checked before another frame runs.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Time.h"
#include "tests/story/DialogFixture.h"

using namespace fleet;
using fleet::testing::DialogTest;

namespace {

TEST_F(DialogTest, TheSceneStartChoosesTheDialogOrSwitchesThePlayerOff) {
    struct Case {
        const char* scene;
        bool touch;
        bool savedGame;
        // The name of the carrier whose dialog the start must pick; empty when the player switches
        // itself off instead.
        const char* chosen;
        bool skipShown;
        bool pauseButtonUsable;
        bool enabled;
        // Whether the page's alpha follows the menus. The introduction's page fades to 0 behind
        // one, the tutorial's stays at 1.
        bool watched;
    };
    const Case cases[] = {
        {"Tutorial", true, false, "Touch Dialog", false, true, true, false},
        {"Tutorial", false, false, "Tutorial Dialog", false, true, true, false},
        {"Shell Sector", true, false, "Intro Dialog", true, false, true, true},
        {"Shell Sector", false, true, "", false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + (c.touch ? " touch" : " pointer") + (c.savedGame ? " saved" : ""));
        // The saves are static and outlive a case, so an entry left behind would decide the next
        // case's start.
        Saves::allSaves.strings.clear();
        // This entry alone turns the sector that would play the introduction into one that chooses
        // no dialog.
        if (c.savedGame) Saves::allSaves.strings["AllEnemiesAreDone"] = "Shell Sector";
        Saves::isTouchDevice = c.touch;
        Play(c.scene);
        Frames(1);
        EXPECT_EQ(ChosenDialog(), c.chosen);
        EXPECT_EQ(skip->activeSelf(), c.skipShown);
        EXPECT_EQ(PauseButton().interactable, c.pauseButtonUsable);
        EXPECT_EQ(player->enabled(), c.enabled);
        EXPECT_EQ(continueImage->sprite.name(), c.touch ? "sprites/ui/icons/Tap" : "");
        EXPECT_EQ(player->pageManager.get(), &Pages());
        const bool tutorial = std::string(c.scene) == "Tutorial";
        EXPECT_EQ(enemy->activeSelf(), !tutorial);
        EXPECT_EQ(factionShips->activeSelf(), !tutorial);
        // The watch shows itself by hiding the page while a menu holds the game.
        Pages().PauseGame();
        RunRealSeconds(0.35);
        EXPECT_EQ(pageGroup->alpha, c.watched ? 0.0f : 1.0f);
    }
}

TEST_F(DialogTest, ASentenceIsTypedOnRealTimeWhileTheGameStandsPaused) {
    Play("Shell Sector", {{"Hello"}}, {2});
    Pages().InGamePauseNResume();
    Frames(1);
    const float gameTime = engine::Time::time();
    // The page is due at 2 + 1 = 3 seconds. Stopping at 2.9 finds it still hidden, and the 0.2
    // seconds allowed below reach just past the moment it opens.
    RunRealSeconds(2.9);
    EXPECT_FALSE(page->activeSelf()) << "the group's two seconds and one more";
    UntilTyping(0.2);
    ASSERT_TRUE(page->activeSelf());
    EXPECT_EQ(text->text, "H");
    EXPECT_EQ(text->color, kTextColour.WithAlpha(0.0f));
    // At 0.1 seconds a character, H stands at 0, e comes at 0.1 and l at 0.2, so 0.25 seconds give
    // three characters. The same 0.25 of the one-second fade gives the alpha, with a tolerance for
    // the length of a frame.
    RunRealSeconds(0.25);
    EXPECT_EQ(text->text, "Hel") << "a character every tenth of a second";
    EXPECT_NEAR(text->color.a, 0.25f, 0.04f) << "the text fades in over a second";
    TypeOut();
    EXPECT_EQ(text->text, "Hello");
    RunRealSeconds(1.0);
    EXPECT_EQ(text->color, kTextColour);
    EXPECT_EQ(engine::Time::time(), gameTime);
}

TEST_F(DialogTest, APressWhileTypingCompletesTheSentenceAndTheNextPressMovesOn) {
    Play("Tutorial", {{"Hello", "Second"}});
    UntilTyping();
    Frames(3);
    ASSERT_TRUE(player->isTyping);
    player->NextSentance();
    EXPECT_EQ(text->text, "Hello");
    EXPECT_FALSE(player->isTyping);
    // Long enough for the rest of the word at 0.1 seconds a character. Typing that was still
    // running would write a shorter piece over the completed sentence in this time.
    RunRealSeconds(0.5);
    EXPECT_EQ(text->text, "Hello") << "the typing was stopped";
    player->NextSentance();
    // No frame has run since the press, so the first character is written inside the call itself.
    EXPECT_EQ(text->text, "S") << "the next sentence begins at once, on an empty display";
    EXPECT_EQ(player->elementIndex, 1);
    TypeOut();
    EXPECT_EQ(text->text, "Second");
}

TEST_F(DialogTest, ACharacterOfSeveralBytesIsTypedWhole) {
    Play("Tutorial", {{"Accented"}});
    // The beginnings of the sentence cut between characters. The accented letters take two bytes
    // each in UTF-8, so a cut by bytes would show half a letter, which matches none of these. The
    // empty text is left out because the first character stands as soon as typing begins.
    const std::set<std::string> whole = {"D", "Dé", "Déj", "Déjà", "Déjà ", "Déjà v", "Déjà vu"};
    UntilTyping();
    while (player->isTyping) {
        EXPECT_TRUE(whole.contains(text->text)) << text->text;
        Frames(1);
    }
    EXPECT_EQ(text->text, "Déjà vu");
}

// Skipping a sentence that still waits to be typed must not leave it typing beside the next one.
TEST_F(DialogTest, OnlyOneSentenceIsTypedAtATime) {
    Play("Shell Sector", {{"Hello", "Second"}});
    InGame().SetActive(false);
    // The one-second wait is over and the page is open, but the hidden in-game page holds the
    // first sentence back. The press below therefore meets a sentence that is neither typed nor
    // typing.
    RunRealSeconds(1.2);
    ASSERT_TRUE(page->activeSelf());
    player->NextSentance();
    InGame().SetActive(true);
    TypeOut();
    RunRealSeconds(1.0);
    EXPECT_EQ(text->text, "Second");
}

TEST_F(DialogTest, MarkersBringTheShipsOnAndCloseTheirGroupUntyped) {
    Play("Tutorial", {{"Hello", "EnableFactionShips"}, {"Second", "EnableEnemy"}, {"Third"}}, {0, 2, 0});
    TypeOut(20.0);
    Frames(1);
    ASSERT_EQ(text->text, "Hello");
    player->NextSentance();
    EXPECT_TRUE(factionShips->activeSelf());
    // The ships were created at the origin, so moving them by the formation's position puts them
    // exactly on it.
    EXPECT_EQ(factionShips->transform().position(), kFormationAt) << "around the fleet";
    EXPECT_TRUE(Lists().isFaction1Present);
    EXPECT_TRUE(Lists().isFaction2Present);
    EXPECT_FALSE(Lists().isPiratePresent);
    EXPECT_FALSE(page->activeSelf());
    EXPECT_EQ(text->text, "");
    EXPECT_EQ(player->arrayIndex, 1);
    EXPECT_EQ(player->elementIndex, 0);
    // Group 1 waits its own 2 seconds and the usual one more, counted from the marker that closed
    // group 0, so at 2.9 the page is still shut.
    RunRealSeconds(2.9);
    EXPECT_FALSE(page->activeSelf()) << "the next group after its own wait";
    TypeOut(2.0);
    EXPECT_EQ(text->text, "Second");

    player->NextSentance();
    EXPECT_TRUE(enemy->activeSelf());
    // The enemy keeps its placement as an offset: (100, 50) + (12, -6) = (112, 44).
    EXPECT_EQ(enemy->transform().position(), kFormationAt + kEnemyOffset) << "as far from the fleet as from the origin";
    EXPECT_TRUE(Lists().isPiratePresent);
    EXPECT_FALSE(page->activeSelf());
    EXPECT_EQ(text->text, "");
    auto* sprite = enemy->GetComponent<engine::SpriteRenderer>();
    RunRealSeconds(0.5);
    EXPECT_NEAR(sprite->color.a, 0.5f, 0.04f);
    EXPECT_EQ(sprite->color.WithAlpha(1.0f), kEnemyColour) << "its own colour, only the alpha rising";
    // 0.5 + 0.6 = 1.1 seconds, just past the one-second fade, so the alpha must have stopped at
    // its full value.
    RunRealSeconds(0.6);
    EXPECT_EQ(sprite->color, kEnemyColour);
    TypeOut(3.0);
    EXPECT_EQ(text->text, "Third");
    EXPECT_EQ(player->arrayIndex, 2);
}

// A side flagged present without ships would count as beaten in the sector at the faction lists'
// next refresh; the introduction's sectors have no ships for its markers to bring on.
TEST_F(DialogTest, InTheIntroductionTheMarkersOnlyCloseTheirGroup) {
    Play("Shell Sector", {{"Hello", "EnableFactionShips"}, {"Second", "EnableEnemy"}, {"Third"}}, {0, 0, 0});
    // Emptied before the player's first frame, so the markers find no ships to bring on and still
    // must log no error.
    player->enemyGameobject = {};
    player->factionShips = {};
    for (const char* sentence : {"Hello", "Second"}) {
        TypeOut(5.0);
        Frames(1);
        ASSERT_EQ(text->text, sentence);
        player->NextSentance();
        EXPECT_TRUE(player->enabled()) << "a marker does not end the introduction";
    }
    EXPECT_FALSE(Lists().isFaction1Present);
    EXPECT_FALSE(Lists().isFaction2Present);
    EXPECT_FALSE(Lists().isPiratePresent);
    TypeOut(5.0);
    Frames(1);
    EXPECT_EQ(text->text, "Third");
    EXPECT_FALSE(log.ContainsError("DialogManager"));
}

TEST_F(DialogTest, TheEndAndTheSkipHandTheGameBackOnce) {
    struct Case {
        bool skip;
        bool pausedByTheSector;
    };
    for (const Case c : {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
        SCOPED_TRACE(std::string(c.skip ? "skip" : "end") + (c.pausedByTheSector ? ", paused" : ", resumed by key"));
        Play("Shell Sector", {{"Hello"}});
        Frames(1);
        // Without this call the game is already running when the dialog ends. Handing it back must
        // then leave it running and not switch it over to paused.
        if (c.pausedByTheSector) Pages().InGamePauseNResume();
        TypeOut();
        Frames(1);
        if (c.skip) player->SkipDialogues();
        else player->NextSentance();
        EXPECT_FALSE(Pages().isInGamePause);
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_TRUE(PauseButton().interactable);
        EXPECT_FALSE(player->enabled());
        EXPECT_FALSE(page->activeSelf());
        // The player pauses again; the dialog has nothing more to hand back.
        Pages().InGamePauseNResume();
        // The pause now belongs to the player. A second hand-back from either call would lift it,
        // so both must do nothing once the dialog is over.
        player->SkipDialogues();
        player->NextSentance();
        EXPECT_TRUE(Pages().isInGamePause);
    }
}

TEST_F(DialogTest, TheTutorialsLastSentenceLeavesThePauseAndThePlayerAlone) {
    for (const bool paused : {true, false}) {
        SCOPED_TRACE(paused ? "paused" : "running");
        Play("Tutorial", {{"Hello"}});
        Frames(1);
        if (paused) Pages().InGamePauseNResume();
        TypeOut();
        Frames(1);
        player->NextSentance();
        EXPECT_FALSE(page->activeSelf());
        // The tutorial neither lifts a pause nor sets one, so the state from before the press has
        // to survive in both rounds.
        EXPECT_EQ(Pages().isInGamePause, paused);
        EXPECT_TRUE(player->enabled());
    }
}

TEST_F(DialogTest, OutsideTheTutorialTypingWaitsForTheInGamePage) {
    for (const char* scene : {"Shell Sector", "Tutorial"}) {
        SCOPED_TRACE(scene);
        const bool waits = std::string(scene) != "Tutorial";
        Play(scene);
        InGame().SetActive(false);
        RunRealSeconds(1.1);
        ASSERT_TRUE(page->activeSelf());
        // Five characters need about half a second, so by now the tutorial has typed Hello while
        // the introduction has not begun.
        RunRealSeconds(1.0);
        EXPECT_EQ(text->text.empty(), waits);
        InGame().SetActive(true);
        TypeOut();
        EXPECT_EQ(text->text, "Hello");
    }
}

TEST_F(DialogTest, WhileAMenuHoldsTheGameThePageIsHiddenAndOutOfReach) {
    struct Case {
        const char* menu;
        void (PageManager::*open)();
        void (PageManager::*close)();
    };
    const Case cases[] = {
        {"a page", &PageManager::PauseGame, &PageManager::ResumeGame},
        {"the game menu", &PageManager::OnClickPause, &PageManager::ResumeFromPausePage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu);
        // Six characters keep the typing going for about half a second, so it is still under way
        // after the 0.31 seconds behind the menu.
        Play("Shell Sector", {{"Second"}});
        UntilTyping();
        (Pages().*c.open)();
        RunRealSeconds(0.31);
        EXPECT_EQ(pageGroup->alpha, 0.0f);
        EXPECT_FALSE(pageGroup->interactable);
        EXPECT_FALSE(pageGroup->blocksRaycasts);
        EXPECT_TRUE(player->isTyping) << "typing goes on unseen";
        (Pages().*c.close)();
        RunRealSeconds(0.31);
        EXPECT_EQ(pageGroup->alpha, 1.0f);
        EXPECT_TRUE(pageGroup->interactable);
        EXPECT_TRUE(pageGroup->blocksRaycasts);
    }
}

TEST_F(DialogTest, TheInGamePauseLeavesTheIntroductionInSight) {
    Play("Shell Sector");
    // The in-game pause is the state the introduction plays in, so unlike the menus it must not
    // fade the page out.
    Pages().InGamePauseNResume();
    UntilTyping();
    RunRealSeconds(0.31);
    EXPECT_EQ(pageGroup->alpha, 1.0f);
}

TEST_F(DialogTest, ThePauseWatchEndsWithThePlayerAndLeavesThePageHidden) {
    Play("Shell Sector");
    UntilTyping();
    player->SkipDialogues();
    RunRealSeconds(0.31);
    EXPECT_EQ(pageGroup->alpha, 0.0f);
    EXPECT_FALSE(pageGroup->blocksRaycasts);
    // The page is put back by hand at full alpha. A watch that was still running could change the
    // alpha during the next second.
    page->SetActive(true);
    pageGroup->alpha = 1.0f;
    RunRealSeconds(1.0);
    EXPECT_EQ(pageGroup->alpha, 1.0f) << "the watch has ended";
}

}  // namespace
