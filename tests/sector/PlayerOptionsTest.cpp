/*
 * Builds a command panel by hand and drives its handlers as the interface would: a control is made
 * the current element, then the handler is called and finds its ship from that element. Repairs
 * take two steps, a request that prices the damage and opens a page, and a confirmation that takes
 * the money and restores the hull. Both kinds of repair share one cost field, so the order of
 * requests matters. The refresh of the sub-panels and the save after a repair run on timers, and
 * those tests let real time pass before they look.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/galaxy/AILerp.h"
#include "game/galaxy/TargetMover.h"
#include "game/sector/PlayerOptions.h"
#include "game/state/FirstMonoScript.h"
#include "tests/sector/SectorFixture.h"
#include "tests/state/RecordingDataService.h"

using namespace engine;
using fleet::PlayerOptions;
using fleet::Saves;
using fleet::ShipController;

namespace {

// The panel as the scene lays it out: four sub-panels under one parent, each with its select,
// attack, defence and repair controls one level down and its thruster control directly under it.
class PlayerOptionsTest : public fleet::testing::SectorTest {
protected:
    void SetUp() override {
        SectorTest::SetUp();
        // The player starts with no money, so a test that expects a paid repair has to grant the
        // credits itself.
        Saves::allSaves.floats["Money"] = 0.0f;
        GameObject* money = GameObject::Create("Money");
        money->AddComponent<Text>();
        money->AddComponent<fleet::GameResources>();

        panelObject = GameObject::Create("Command Panel");
        // The panel stays inactive while it is put together and is activated at the end of the
        // setup, so whatever runs on activation finds the references already filled in.
        panelObject->SetActive(false);
        options = panelObject->AddComponent<PlayerOptions>();
        GameObject* subPanels = GameObject::Create("Sub Panels", &panelObject->transform());
        for (int n = 1; n <= 4; ++n) {
            GameObject* sub = GameObject::Create("Sub " + std::to_string(n), &subPanels->transform());
            GameObject* controls = GameObject::Create("Controls", &sub->transform());
            for (const char* name : {"Select", "Attack", "Defence", "Repair"})
                GameObject::Create(name, &controls->transform())->AddComponent<Image>();
            GameObject::Create("Thruster", &sub->transform())->AddComponent<Image>();
            // The fight and calm buttons are kept in lists by ship, with ship n at index n - 1.
            // They have no parent, so hiding the panel or a sub-panel does not change their own
            // active state.
            options->buttonsWhileAttack.emplace_back(GameObject::Create("Fight " + std::to_string(n)));
            options->buttonsWhileIdle.emplace_back(GameObject::Create("Calm " + std::to_string(n)));
        }
        // GetChild counts from 0 while the ships count from 1, so the first child is the panel of
        // ship 1.
        options->playerOptions1 = &subPanels->transform().GetChild(0)->gameObject();
        options->playerOptions2 = &subPanels->transform().GetChild(1)->gameObject();
        options->playerOptions3 = &subPanels->transform().GetChild(2)->gameObject();
        options->playerOptions4 = &subPanels->transform().GetChild(3)->gameObject();
        options->selectedColor = Color::white();
        options->nonSelectedColor = Color{0.5f, 0.5f, 0.5f, 1.0f};
        options->repairCostText = GameObject::Create("Cost", &panelObject->transform())->AddComponent<Text>();
        options->repairCostAllShipsText = GameObject::Create("All Cost", &panelObject->transform())->AddComponent<Text>();
        options->repairAmountSlider = GameObject::Create("Slider", &panelObject->transform())->AddComponent<Slider>();
        options->repairAmountSlider->SetWholeNumbers(true);
        // The slider's change event is the link from the slider to the price. It fires on a change
        // of value only, so setting the value it already has leaves the cost as it was.
        options->repairAmountSlider->onValueChanged.AddListener([this](float) { options->UpdateRepairCost(); });
        // The pages and the repair-all button start hidden, so finding one active means that a
        // handler or the refresh opened it.
        options->repairConfirmationPage = Inactive("Repair Page");
        options->repairConfirmationAllShipsPage = Inactive("Repair All Page");
        options->repairAllShipButton = Inactive("Repair All");
        options->errorSound = GameObject::Create("Error")->AddComponent<AudioSource>();
        options->errorSound->clip = Asset<AudioClip>("Sounds/Error");
        options->shipSelection = selection;
        options->pageManager = pageManager;
        panelObject->SetActive(true);
        // One frame passes with the finished panel active before a test begins to use it.
        Frames(1);
    }

    void TearDown() override {
        // The scene name is static and decides whether repairs cost money, so a name such as
        // Tutorial must not reach the next test.
        fleet::FirstMonoScript::activeSceneName.clear();
        SectorTest::TearDown();
    }

    static GameObject* Inactive(const std::string& name) {
        GameObject* object = GameObject::Create(name);
        object->SetActive(false);
        return object;
    }

    GameObject* Control(int n, const std::string& name) const {
        // The sub-panels' parent is child 0 because the setup creates it before the texts and the
        // slider. Another child created ahead of it would break this lookup.
        Transform* sub = panelObject->transform().GetChild(0)->GetChild(n - 1);
        if (name == "Thruster") return &sub->Find("Thruster")->gameObject();
        // All but the thruster control sit one level deeper, so the path has to name the Controls
        // object in between.
        return &sub->Find("Controls/" + name)->gameObject();
    }

    // The control becomes the interface's current element, as a press makes it.
    void Press(int n, const std::string& name) { EventSystem::current()->SetSelectedGameObject(Control(n, name)); }

    // Puts a ship into slot n with the given number of hull points missing; 0 leaves the hull
    // full. Ships stand 40 units apart along x, so two of them never share a place.
    ShipController* Damaged(int n, int missing) {
        ShipController* ship = FleetShip(n, {static_cast<float>(40 * n), 0.0f, 0.0f});
        ship->shipStats->hullShip = ship->shipStats->maxHull - missing;
        return ship;
    }

    // A result of 0 is a full hull, and a negative one would mean that a repair went past the
    // maximum.
    int Missing(const ShipController& ship) const { return ship.shipStats->maxHull - ship.shipStats->hullShip; }

    GameObject* panelObject = nullptr;
    PlayerOptions* options = nullptr;
};

// One round of the repair test: where it happens, the money before it, whether the repair goes
// through, and the money left afterwards.
struct Repair {
    const char* scene;
    float money;
    bool repaired;
    float moneyAfter;
};

// 37 missing hull points cost trunc(37 × 4) = 148 credits; the tutorial repairs for nothing.
TEST_F(PlayerOptionsTest, OneShipRepairCostsFourCreditsAPointOutsideTheTutorial) {
    ShipController* ship = Damaged(1, 37);
    // The first two rounds stand on either side of the price: 147 credits are one short and buy
    // nothing, 148 are enough and leave 0. The third has no money at all and succeeds because of
    // its scene.
    for (Repair r : {Repair{"Level 65", 147.0f, false, 147.0f}, Repair{"Level 65", 148.0f, true, 0.0f},
                     Repair{"Tutorial", 0.0f, true, 0.0f}}) {
        fleet::FirstMonoScript::activeSceneName = r.scene;
        Saves::allSaves.floats["Money"] = r.money;
        // The same ship serves all the rounds, so its damage is put back after a round that
        // repaired it.
        ship->shipStats->hullShip = ship->shipStats->maxHull - 37;
        Press(1, "Repair");
        options->OnClickRepair();
        EXPECT_FLOAT_EQ(options->repairAmountSlider->value(), 37.0f);
        // The page shows 148 in the tutorial too; only the confirmation leaves out the charge.
        EXPECT_EQ(options->repairCostText->text, "148");
        ASSERT_TRUE(options->repairConfirmationPage->activeSelf());
        options->ConfirmRepair();
        EXPECT_EQ(Missing(*ship), r.repaired ? 0 : 37) << r.scene << " " << r.money;
        EXPECT_FLOAT_EQ(Saves::allSaves.floats["Money"], r.moneyAfter) << r.scene << " " << r.money;
        // A refused repair keeps its page open and plays the error sound, while a successful one
        // closes the page in silence.
        EXPECT_EQ(options->repairConfirmationPage->activeSelf(), !r.repaired);
        EXPECT_EQ(options->errorSound->isPlaying(), !r.repaired);
        // The refused round leaves the sound playing and the page open, and both would falsify the
        // checks of the next round.
        options->errorSound->Stop();
        options->repairConfirmationPage->SetActive(false);
    }
}

TEST_F(PlayerOptionsTest, AFullHullPlaysTheErrorSoundAndOpensNoPage) {
    Damaged(1, 0);
    Press(1, "Repair");
    options->OnClickRepair();
    EXPECT_TRUE(options->errorSound->isPlaying());
    EXPECT_FALSE(options->repairConfirmationPage->activeSelf());
    // The only ship has nothing missing, so the repair of all ships has nothing to price and opens
    // no page either.
    options->RepairAllShips();
    EXPECT_FALSE(options->repairConfirmationAllShipsPage->activeSelf());
}

TEST_F(PlayerOptionsTest, RepairAllChargesTheSumOnceEvenWhenAskedTwice) {
    ShipController* ship1 = Damaged(1, 10);
    ShipController* ship2 = Damaged(2, 5);
    Saves::allSaves.floats["Money"] = 100.0f;
    options->RepairAllShips();
    // The second request has to start its sum from zero: (10 + 5) × 4 = 60. Adding to the first
    // result would show 120, which the 100 credits could not pay.
    options->RepairAllShips();
    EXPECT_EQ(options->repairCostAllShipsText->text, "60");
    ASSERT_TRUE(options->repairConfirmationAllShipsPage->activeSelf());
    options->ConfirmRepairAllShips();
    EXPECT_EQ(Missing(*ship1), 0);
    EXPECT_EQ(Missing(*ship2), 0);
    EXPECT_FLOAT_EQ(Saves::allSaves.floats["Money"], 40.0f);
    EXPECT_FALSE(options->repairConfirmationAllShipsPage->activeSelf());
}

// The slider already standing at the missing hull reports no change; the one-ship repair must not
// then charge the repair-all priced in between, nor lift the hull past its maximum.
TEST_F(PlayerOptionsTest, TheOneShipCostIsPricedAfreshAndTheHullStopsAtItsMaximum) {
    ShipController* ship = Damaged(1, 37);
    Damaged(2, 5);
    Press(1, "Repair");
    options->OnClickRepair();
    // The page is closed without a confirmation, so the slider keeps its value of 37.
    options->repairConfirmationPage->SetActive(false);
    options->RepairAllShips();
    // This sum covers both ships, (37 + 5) × 4 = 168, and now stands in the shared cost field.
    EXPECT_EQ(options->repairCost, 168);
    options->repairConfirmationAllShipsPage->SetActive(false);

    // Exactly the price of ship 1 alone. If the 168 were still in force, the repair would be
    // refused.
    Saves::allSaves.floats["Money"] = 148.0f;
    Press(1, "Repair");
    options->OnClickRepair();
    EXPECT_EQ(options->repairCost, 148);
    // The hull gains 20 points after the pricing, so only 17 are missing when 37 are bought. The
    // repair stops at the maximum, and the full 148 credits are still taken.
    ship->shipStats->hullShip += 20;
    options->ConfirmRepair();
    EXPECT_EQ(ship->shipStats->hullShip, ship->shipStats->maxHull);
    EXPECT_FLOAT_EQ(Saves::allSaves.floats["Money"], 0.0f);
}

TEST_F(PlayerOptionsTest, TwoRepairsHalfASecondApartSaveOnceASecondAfterTheSecond) {
    std::vector<fleet::testing::RecordingDataService::Write> writes;
    // The writes are declared before the recorder that fills them, so they are destroyed after it.
    fleet::testing::RecordingDataService::Installed recording{writes};
    fleet::FirstMonoScript::activeSceneName = "Level 65";
    Damaged(1, 10);
    Damaged(2, 10);
    Saves::allSaves.floats["Money"] = 1000.0f;
    const double start = Time::realtimeSinceStartup();
    // Each repair costs 40 of the 1000 credits, so both go through. They take place near 0 and 0.5
    // s, and the loop ends near 1 s.
    for (int n : {1, 2}) {
        Press(n, "Repair");
        options->OnClickRepair();
        options->ConfirmRepair();
        RunRealSeconds(0.5);
    }
    RunRealSeconds(0.55);
    // About 1.55 s have passed. A save timed from the first repair would have been written by now,
    // so the second repair must have started the wait again.
    EXPECT_TRUE(writes.empty());
    RunRealSeconds(0.2);
    ASSERT_FALSE(writes.empty());
    // The first write has to fall between 1.55 and 1.65 s after the start.
    EXPECT_NEAR(writes[0].realTime - start, 1.6, 0.05);
}

TEST_F(PlayerOptionsTest, ARepairsSaveIsKeptWhenAPageOpensBeforeIt) {
    std::vector<fleet::testing::RecordingDataService::Write> writes;
    fleet::testing::RecordingDataService::Installed recording{writes};
    fleet::FirstMonoScript::activeSceneName = "Level 65";
    Damaged(1, 10);
    Saves::allSaves.floats["Money"] = 1000.0f;
    Press(1, "Repair");
    options->OnClickRepair();
    options->ConfirmRepair();
    RunRealSeconds(0.3);
    // The panel is hidden 0.3 s after the repair, while the save is still waiting. The save must
    // not depend on the panel staying active, or the repaired hull and the money spent would not
    // be written.
    panelObject->SetActive(false);
    RunRealSeconds(1.0);
    EXPECT_FALSE(writes.empty());
}

TEST_F(PlayerOptionsTest, TheTogglesSwitchTheirShipAndColourTheirButton) {
    ShipController* ship2 = FleetShip(2, {0.0f, 0.0f, 0.0f});
    // The thruster starts off, so the first press turns it on and the second turns it off again;
    // the button's colour follows each time.
    for (bool expected : {true, false}) {
        Press(2, "Thruster");
        options->ThrusterOnOff();
        EXPECT_EQ(ship2->isThrusterOn, expected);
        EXPECT_EQ(Control(2, "Thruster")->GetComponent<Image>()->color,
                  expected ? options->selectedColor : options->nonSelectedColor);
    }
    // Attack and defence start on, so a single press switches them off.
    Press(2, "Attack");
    options->AttackOnOff();
    EXPECT_FALSE(ship2->isAttackOn);
    Press(2, "Defence");
    options->DefenceOnOff();
    EXPECT_FALSE(ship2->isDefenceOn);
    EXPECT_EQ(Control(2, "Defence")->GetComponent<Image>()->color, options->nonSelectedColor);

    // Slot 3 has no ship. The toggle has to notice this before it uses the ship, and leaves no
    // message in the log.
    Press(3, "Attack");
    options->AttackOnOff();
    EXPECT_FALSE(log.Contains("PlayerOption:")) << "an empty slot does nothing";
}

TEST_F(PlayerOptionsTest, TheSelectToggleSelectsAndDeselectsItsShip) {
    ShipController* ship = FleetShip(1, {0.0f, 0.0f, 0.0f});
    // The selection is emptied by hand, both the list and the slot's flag, so the first toggle
    // surely starts from an unselected ship.
    selection->selectedShips.clear();
    selection->SetSlotSelected(1, false);
    GameObject* highlight = GameObject::Create("Highlight");
    highlight->AddComponent<Image>()->SetEnabled(false);
    Press(1, "Select");
    options->SelectedImage(highlight);
    EXPECT_TRUE(selection->isShip1Selected);
    EXPECT_TRUE(ship->isSelected);
    // The selection is held in three places, the slot's flag, the ship's own flag and the list of
    // selected ships, and a toggle has to change all of them together.
    EXPECT_EQ(selection->selectedShips.size(), 1u);
    options->SelectedImage(highlight);
    EXPECT_FALSE(selection->isShip1Selected);
    EXPECT_FALSE(ship->isSelected);
    EXPECT_TRUE(selection->selectedShips.empty());
    // A missing highlight object is reported as an error in the log instead of being used.
    options->SelectedImage(nullptr);
    EXPECT_TRUE(log.ContainsError("img null"));
}

TEST_F(PlayerOptionsTest, TheRefreshShowsThePanelsOfLivingShipsAndRepairAllOnlyInCalm) {
    FleetShip(1, {0.0f, 0.0f, 0.0f});
    // The panel is brought up to date at intervals, not at the moment a ship appears, so each
    // change in this test is followed by a wait long enough for the next refresh.
    RunRealSeconds(2.6);
    EXPECT_TRUE(options->playerOptions1->activeSelf());
    EXPECT_FALSE(options->playerOptions2->activeSelf());
    EXPECT_FALSE(options->repairAllShipButton->activeSelf()) << "one ship";

    ShipController* ship2 = FleetShip(2, {40.0f, 0.0f, 0.0f});
    FleetShip(3, {80.0f, 0.0f, 0.0f});
    RunRealSeconds(2.5);
    // Repairing all ships is offered from the second living ship on, and only in calm.
    EXPECT_TRUE(options->repairAllShipButton->activeSelf());
    EXPECT_TRUE(options->buttonsWhileIdle[1]->activeSelf());
    EXPECT_FALSE(options->buttonsWhileAttack[1]->activeSelf());

    // Ship 2 keeps its slot but is inactive and counts as lost, so its panel goes while that of
    // ship 3 stays. Ships 1 and 3 still make two, so it is the enemy that hides the repair-all
    // button, not the number of ships.
    ship2->gameObject().SetActive(false);
    lists->MakeHostile("Faction1");
    ShipController* enemy = MakeShip();
    lists->playerAllTargetsSC.emplace_back(enemy);
    RunRealSeconds(2.5);
    EXPECT_FALSE(options->playerOptions2->activeSelf());
    EXPECT_TRUE(options->playerOptions3->activeSelf());
    EXPECT_FALSE(options->repairAllShipButton->activeSelf());
    EXPECT_TRUE(options->buttonsWhileAttack[2]->activeSelf());
    EXPECT_FALSE(options->buttonsWhileIdle[2]->activeSelf());

    // Pursuers entering: neither state is forced.
    enemy->gameObject().SetActive(false);
    lists->playerAllTargetsSC.clear();
    // With the target list empty the calm buttons would return. The flag holds that back, and the
    // buttons stay as the last refresh left them.
    lists->hostileShipEnteringSector = true;
    RunRealSeconds(2.5);
    EXPECT_TRUE(options->buttonsWhileAttack[2]->activeSelf());
    EXPECT_FALSE(options->buttonsWhileIdle[2]->activeSelf());
}

// Opening any page hides the in-game page and the panel with it; the refresh goes on.
TEST_F(PlayerOptionsTest, TheRefreshGoesOnAfterThePanelWasHiddenByAPage) {
    FleetShip(1, {0.0f, 0.0f, 0.0f});
    RunRealSeconds(2.6);
    ASSERT_TRUE(options->playerOptions1->activeSelf());
    panelObject->SetActive(false);
    RunRealSeconds(0.5);
    panelObject->SetActive(true);
    // The second ship joins only after the panel is back, so its sub-panel can appear only if the
    // refresh is still running.
    FleetShip(2, {40.0f, 0.0f, 0.0f});
    RunRealSeconds(2.5);
    EXPECT_TRUE(options->playerOptions2->activeSelf());
    EXPECT_TRUE(options->repairAllShipButton->activeSelf());
}

TEST_F(PlayerOptionsTest, TheFreighterPanelFollowsItsOwnEnemyFlag) {
    ShipController* freighter = FleetShip(4, {0.0f, 0.0f, 0.0f});
    // No enemy is in the target list, so the fight buttons of slot 4 can come only from the
    // freighter's own flag.
    freighter->enemyPresentForEscortFreighter = true;
    RunRealSeconds(2.6);
    EXPECT_TRUE(options->playerOptions4->activeSelf());
    EXPECT_TRUE(options->buttonsWhileAttack[3]->activeSelf());
    EXPECT_FALSE(options->buttonsWhileIdle[3]->activeSelf());
}

TEST_F(PlayerOptionsTest, AStrandedDepartureIsCompletedOncePerScene) {
    GameObject* map = GameObject::Create("Map");
    // These references are filled in after the panel was activated, so the refresh has to read
    // them each time it runs and not just once at the start.
    options->aILerp = map->AddComponent<fleet::AILerp>();
    options->targetMover = map->AddComponent<fleet::TargetMover>();
    options->targetMover->isPreparingHyperJump = true;
    pageManager->InGamePage = GameObject::Create("In Game");
    // The wait of 7.8 s spans several refreshes, and the departure stays in preparation with
    // nothing to finish it. The message may still appear only once.
    RunRealSeconds(2.6 * 3);
    // The two iterators come from separate calls, which works only while Lines returns the same
    // container both times.
    const auto failSafes = std::count_if(log.Lines().begin(), log.Lines().end(),
                                         [](const LogLine& line) { return line.text == "Fail Safe 2"; });
    EXPECT_EQ(failSafes, 1);
}

}  // namespace
