/*
 * Checks how the navigation bar slides its buttons in and out and how it offers a wait in the
 * sector. A slide moves the children one at a time on real time and holds the global input lock
 * until it ends, so a slide asked for meanwhile has to wait its turn. A separate poll on game time
 * looks at money and targets and clears the static mark left by a wait. The lock and that mark are
 * static and outlive a menu, so tests must set or restore them.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/combat/EnemyAllyList.h"
#include "game/sector/NavMenu.h"
#include "game/state/FirstMonoScript.h"
#include "game/state/Saves.h"
#include "tests/combat/CombatFixture.h"

using namespace engine;
using fleet::NavMenu;
using fleet::Saves;

namespace {

// Local heights of the two markers; a slide covers the 100 units between them.
constexpr float kShown = 40.0f;
constexpr float kHidden = -60.0f;

class NavMenuTest : public fleet::testing::CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        Saves::allSaves = fleet::AllSaves{};
        Saves::DisableAllInputs = false;
        GameObject* markers = GameObject::Create("Markers");
        GameObject* show = GameObject::Create("Show", &markers->transform());
        show->transform().SetLocalPosition({0.0f, kShown, 0.0f});
        GameObject* hide = GameObject::Create("Hide", &markers->transform());
        hide->transform().SetLocalPosition({0.0f, kHidden, 0.0f});

        bar = GameObject::Create("Nav Bar");
        // The bar stays inactive while its markers and buttons are wired, so the menu starts with
        // all of them in place when it is switched on.
        bar->SetActive(false);
        menu = bar->AddComponent<NavMenu>();
        menu->showTra = &show->transform();
        menu->hideTra = &hide->transform();
        for (int i = 0; i < 5; ++i) {
            GameObject* child = GameObject::Create("Row " + std::to_string(i), &bar->transform());
            // Distinct x values and a z of 3 let the hide test see that a slide keeps x, replaces
            // y and sets z to 0.
            child->transform().SetLocalPosition({10.0f * static_cast<float>(i), kShown, 3.0f});
            auto* button = child->AddComponent<Button>();
            menu->allNavButtons.emplace_back(button);
            // Row 0 alone stays usable while the bar is hidden.
            if (i == 0) menu->alwaysVisibleButtons.emplace_back(button);
        }
        menu->waitInSectorButton = Inactive("Wait Button");
        menu->waitInSectorRedDot = Inactive("Wait Red Dot");
        bar->SetActive(true);
        Frames(1);
    }

    void TearDown() override {
        // A test that fails in the middle of a slide would otherwise leave the lock set for the
        // next one.
        Saves::DisableAllInputs = false;
        CombatTest::TearDown();
    }

    static GameObject* Inactive(const std::string& name) {
        GameObject* object = GameObject::Create(name);
        object->SetActive(false);
        return object;
    }

    Transform* Row(int i) const { return bar->transform().GetChild(i); }
    bool Usable(int i) const { return Row(i)->GetComponent<Button>()->interactable; }
    int UsableCount() const {
        int n = 0;
        for (int i = 0; i < 5; ++i) n += Usable(i) ? 1 : 0;
        return n;
    }

    GameObject* bar = nullptr;
    NavMenu* menu = nullptr;
};

// Five children of 0.3 s each, the last first; real time, so a pause changes nothing.
TEST_F(NavMenuTest, HidingSlidesTheChildrenOutOneAfterAnotherUnderTheInputLock) {
    for (float timeScale : {1.0f, 0.0f}) {
        Time::SetTimeScale(timeScale);
        // Set first, so the check that hiding clears it cannot pass on an old value.
        menu->isOptionButtonsVisible = true;
        menu->HideOptionButtons();
        EXPECT_FALSE(menu->isOptionButtonsVisible);
        // Half of the last child's 0.3 s: row 4 is near the midpoint of 40 and -60, which is -10,
        // while row 0 goes last and has not moved.
        RunRealSeconds(0.15);
        EXPECT_TRUE(Saves::DisableAllInputs);
        EXPECT_EQ(UsableCount(), 0);
        EXPECT_NEAR(Row(4)->localPosition().y, (kShown + kHidden) / 2.0f, 8.0f);
        EXPECT_FLOAT_EQ(Row(0)->localPosition().y, kShown);
        // Now at 1.4 s, short of the 1.5 s that five children take, so the lock must still be
        // held.
        RunRealSeconds(1.25);
        EXPECT_TRUE(Saves::DisableAllInputs) << "until the wait after the first child";
        // Each wait ends on the first frame at or after its end.
        RunRealSeconds(0.25);
        EXPECT_FALSE(Saves::DisableAllInputs);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(Row(i)->localPosition(), (Vector3{10.0f * static_cast<float>(i), kHidden, 0.0f})) << i;
            EXPECT_EQ(Usable(i), i == 0) << i;
        }
        menu->ShowOptionButtons();
        // Five slides of 0.3 s take 1.5 s; the rest allows for waits that end a frame late.
        RunRealSeconds(1.7);
        EXPECT_EQ(UsableCount(), 5);
        EXPECT_FLOAT_EQ(Row(4)->localPosition().y, kShown);
    }
    Time::SetTimeScale(1.0f);
}

TEST_F(NavMenuTest, AnInactiveBarJumpsAtOnceAndKeepsTheAlwaysVisibleButtonsUsable) {
    bar->SetActive(false);
    // No frame runs between the call and the checks, so the whole change has to happen inside the
    // call.
    menu->HideOptionButtons();
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(Row(i)->localPosition().y, kHidden);
        EXPECT_EQ(Usable(i), i == 0);
    }
    menu->ShowOptionButtons();
    EXPECT_TRUE(menu->isOptionButtonsVisible);
    EXPECT_FLOAT_EQ(Row(3)->localPosition().y, kShown);
    EXPECT_EQ(UsableCount(), 5);
}

TEST_F(NavMenuTest, AHideAskedForDuringAShowLeavesOnlyTheAlwaysVisibleButtonsUsable) {
    menu->ShowOptionButtons();
    RunRealSeconds(0.5);
    // Asked for 0.5 s into a show of about 1.5 s. The hide waits for the lock instead of cutting
    // the show short, so at 1.7 s the buttons are still usable, and by 3.3 s both slides are over.
    menu->HideOptionButtons();
    RunRealSeconds(1.2);
    EXPECT_EQ(UsableCount(), 5) << "the show has ended and the hide has just taken the lock";
    EXPECT_TRUE(Saves::DisableAllInputs);
    RunRealSeconds(1.6);
    EXPECT_FALSE(Saves::DisableAllInputs);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Usable(i), i == 0) << i;
}

TEST_F(NavMenuTest, ASlideCutShortByTheBarGoingAwayFreesTheInputLock) {
    menu->HideOptionButtons();
    RunRealSeconds(0.4);
    // Proves the slide held the lock; without this, the last check would pass even if no slide had
    // started.
    ASSERT_TRUE(Saves::DisableAllInputs);
    // The slide dies with the bar at 0.4 s, before its normal end. The release must come from the
    // teardown, or input would stay blocked with no menu left to free it.
    Destroy(bar);
    Frames(1);
    EXPECT_FALSE(Saves::DisableAllInputs);
}

TEST_F(NavMenuTest, ASlideWaitsForALockHeldElsewhere) {
    Saves::DisableAllInputs = true;
    menu->HideOptionButtons();
    // Row 4 moves first and needs 0.3 s, so after a full second its unchanged height shows that
    // the slide has not begun.
    RunRealSeconds(1.0);
    EXPECT_FLOAT_EQ(Row(4)->localPosition().y, kShown);
    Saves::DisableAllInputs = false;
    RunRealSeconds(1.6);
    EXPECT_FLOAT_EQ(Row(4)->localPosition().y, kHidden);
    EXPECT_FALSE(Saves::DisableAllInputs);
}

struct Poll {
    float money;
    bool targets;
    bool offered;
};

TEST_F(NavMenuTest, TheWaitInSectorButtonIsOfferedBelow500CreditsInCalm) {
    fleet::ShipController* enemy = nullptr;
    // 499 and 500 mark the limit: exactly 500 credits is already too much. The last row has little
    // money but a hostile ship, so the targets alone must withhold the offer.
    for (Poll p : {Poll{300.0f, false, true}, Poll{499.0f, false, true}, Poll{500.0f, false, false},
                   Poll{300.0f, true, false}}) {
        Saves::allSaves.floats["Money"] = p.money;
        // Starts the button in the opposite state to the expected one, so the poll has to change
        // it in each row.
        menu->waitInSectorButton->SetActive(!p.offered);
        menu->waitInSectorRedDot->SetActive(false);
        if (p.targets) {
            lists->MakeHostile("Faction1");
            enemy = MakeShip();
        } else if (enemy) {
            enemy->gameObject().SetActive(false);
        }
        RunGameSeconds(2.0);
        EXPECT_EQ(menu->waitInSectorButton->activeSelf(), p.offered) << p.money << " " << p.targets;
        EXPECT_EQ(menu->waitInSectorRedDot->activeSelf(), p.offered) << p.money << " " << p.targets;
    }
}

// Opening a page switches the bar off with the in-game page; the check goes on once it is back.
TEST_F(NavMenuTest, TheWaitInSectorCheckGoesOnAfterThePageIsShownAgain) {
    Saves::allSaves.floats["Money"] = 300.0f;
    // Switching the bar off interrupts its running check, so the check has to take up again when
    // the bar comes back.
    bar->SetActive(false);
    RunGameSeconds(0.5);
    bar->SetActive(true);
    RunGameSeconds(2.1);
    EXPECT_TRUE(menu->waitInSectorButton->activeSelf());
}

TEST_F(NavMenuTest, ThePollClearsTheReloadMarkOnGameTime) {
    NavMenu::waitInSectorButtonClicked = true;
    // With game time stopped, three real seconds must not clear the mark; two seconds of running
    // time then do.
    Time::SetTimeScale(0.0f);
    RunRealSeconds(3.0);
    EXPECT_TRUE(NavMenu::waitInSectorButtonClicked);
    Time::SetTimeScale(1.0f);
    RunGameSeconds(2.0);
    EXPECT_FALSE(NavMenu::waitInSectorButtonClicked);
}

TEST_F(NavMenuTest, WaitingInTheSectorRemovesOnlyTheFirstBeatenSideOfThisSector) {
    fleet::FirstMonoScript::activeSceneName = "Level 65";
    // Each entry names the level where that side was beaten. The first and the pirates both match
    // the active level, but the search stops at the first match, so the pirates' entry stays. The
    // second side's entry belongs to another level and is passed over.
    Saves::allSaves.strings["Faction1Done"] = "Level 65";
    Saves::allSaves.strings["Faction2Done"] = "Level 12";
    Saves::allSaves.strings["PirateDone"] = "Level 65";
    menu->WaitInSector();
    EXPECT_FALSE(Saves::allSaves.strings.contains("Faction1Done"));
    EXPECT_EQ(Saves::GetString("Faction2Done"), "Level 12");
    EXPECT_EQ(Saves::GetString("PirateDone"), "Level 65");
    // The mark is set even though there is no loader to reload the scene; that case ends in a
    // logged error.
    EXPECT_TRUE(NavMenu::waitInSectorButtonClicked);
    EXPECT_TRUE(log.ContainsError("NavMenu: no scene loader to reload the sector"));
}

}  // namespace
