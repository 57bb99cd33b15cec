/*
 * Checks the cinematic bars, the staging of the force's arrival and the hiding of the interface.
 * StoryTest builds the stage; SetTheSceneUp then hangs an interface, ship templates and spawn
 * places on its cinematic, and the first frame lets the scene start. That order matters, since the
 * staging is judged straight after that frame. The saved strings that decide on it are written
 * before the stage is built. Tests with a table of cases rebuild the fixture for each one, so that
 * no case inherits bars, ships or flags.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "game/combat/EnemyAllyList.h"
#include "game/sector/ShipSpawner.h"
#include "game/state/HideAllUI.h"
#include "game/state/Saves.h"
#include "tests/story/StoryFixture.h"

using engine::GameObject;
using fleet::Cinematic;
using fleet::EnemyAllyList;
using fleet::HideAllUI;
using fleet::Saves;
using fleet::ShipSpawner;
using fleet::testing::StoryTest;

namespace {

class CinematicTest : public StoryTest {
protected:
    // Reads the top bar alone; the bar test compares the bottom one with it separately.
    float Height() const { return cinematic->topBar->sizeDelta().y; }

    // The interface the cinematic takes away, the ships' templates and where they come.
    void SetTheSceneUp() {
        ui = GameObject::Create("Command Panel");
        interfaceCanvas = GameObject::Create("Interface Canvas")->AddComponent<engine::Canvas>();
        hider = GameObject::Create("Hider")->AddComponent<HideAllUI>();
        hider->pageManager = &Pages();
        hider->allCanvas = {interfaceCanvas};
        arrivalObjects = GameObject::Create("Vorrax All Objects");
        // Starts inactive so that its activation can only come from the staging.
        arrivalObjects->SetActive(false);
        // The spawner sits on the same object as the EnemyAllyList instance, so Stage must have
        // run before this.
        spawner = EnemyAllyList::instance->GetComponent<ShipSpawner>();
        // Index 0 is the light ship and index 1 the heavy one. The arrival test expects heavy
        // ships, so swapping the order changes its result.
        spawner->faction1Prefab = {Template("F1 Light"), Template("F1 Heavy")};
        spawner->faction2Prefab = {Template("F2 Light"), Template("F2 Heavy")};
        // The x values differ for each place, so a copy's position tells which place it was
        // spawned at.
        spawner->losingFactionSpawnLocation = Place(-50);
        spawner->winningFactionSpawnLocations = {Place(40), Place(50), Place(60)};
        cinematic->conversation = player;
        cinematic->disableInVXScene = {ui};
        cinematic->hideAllUI = hider;
        cinematic->shipSpawner = spawner;
        cinematic->vorraxAllObjects = arrivalObjects;
    }

    static GameObject* Template(const std::string& name) {
        GameObject* ship = GameObject::Create(name);
        // An inactive template stays out of the scene's play; its copies have to be activated
        // after they are made.
        ship->SetActive(false);
        return ship;
    }
    static engine::Transform* Place(float x) {
        GameObject* place = GameObject::Create("Place " + std::to_string(static_cast<int>(x)));
        place->transform().SetPosition({x, 10.0f, 0.0f});
        return &place->transform();
    }
    // Each copy of a ship template, as "name@x".
    static std::vector<std::string> Copies() {
        std::vector<std::string> copies;
        engine::World::Get().ForEachObject(
            [&](GameObject& o) {
                const std::string& name = o.name();
                // "(Clone)" has 7 characters, so the size check asks for a name in front of it.
                // "F2 Heavy(Clone)" at x = -50 becomes "F2 Heavy@-50". The walk includes inactive
                // objects, so a copy that was made but never switched on is dropped here by its
                // own flag.
                if (name.size() > 7 && name.ends_with("(Clone)") && o.activeSelf())
                    copies.push_back(name.substr(0, name.size() - 7) + "@" +
                                     std::to_string(static_cast<int>(o.transform().position().x)));
            },
            true);
        return copies;
    }

    GameObject* ui = nullptr;
    engine::Canvas* interfaceCanvas = nullptr;
    HideAllUI* hider = nullptr;
    GameObject* arrivalObjects = nullptr;
    ShipSpawner* spawner = nullptr;
};

TEST_F(CinematicTest, TheBarsSpanTheWidthAtTheEdgesAndMoveOnRealTimeWhileThePauseHolds) {
    struct Sample {
        double atSeconds;
        float height;
    };
    struct Case {
        const char* name;
        void (*movement)(Cinematic&);
        // Show grows by 40 a second up to 80. Hide waits 2 s, jumps to 80 and shrinks at 40 a
        // second, so it is at 40 after 3 s. The cover samples fit a jump to 80 after 11 s and a
        // climb to 450 at 15 s: halfway, at 13 s, that gives 80 + 185 = 265.
        std::vector<Sample> samples;
    } cases[] = {
        {"show", [](Cinematic& bars) { bars.Show(); }, {{1.0, 40.0f}, {2.0, 80.0f}, {3.0, 80.0f}}},
        {"hide from nothing: a jump to 80 after its wait", [](Cinematic& bars) { bars.Hide(); },
         {{1.9, 0.0f}, {2.05, 77.0f}, {3.0, 40.0f}, {4.1, 0.0f}}},
        {"cover", [](Cinematic& bars) { bars.Cover(); }, {{10.9, 0.0f}, {13.0, 265.0f}, {15.1, 450.0f}, {16.0, 450.0f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already called SetUp once, so each case first takes that fixture down
        // and builds its own. The last one is taken down by the framework.
        TearDown();
        SetUp();
        Stage("Shell Sector");
        Frames(1);
        ASSERT_TRUE(cinematic->topBar && cinematic->bottomBar);
        // Anchors from 0 to 1 in x with a sizeDelta.x of 0 make a bar exactly as wide as its
        // parent. Both y anchors are equal, so sizeDelta.y is the bar's height itself.
        EXPECT_EQ(cinematic->topBar->anchorMin(), (engine::Vector2{0.0f, 1.0f}));
        EXPECT_EQ(cinematic->topBar->anchorMax(), (engine::Vector2{1.0f, 1.0f}));
        EXPECT_EQ(cinematic->bottomBar->anchorMin(), (engine::Vector2{0.0f, 0.0f}));
        EXPECT_EQ(cinematic->bottomBar->anchorMax(), (engine::Vector2{1.0f, 0.0f}));
        EXPECT_EQ(Height(), 0.0f);
        // With the time scale at 0 game time stands still, so bars that moved on scaled time would
        // stay at 0.
        engine::Time::SetTimeScale(0.0f);
        const double start = engine::Time::unscaledTimeAsDouble();
        c.movement(*cinematic);
        for (const Sample& sample : c.samples) {
            // Each wait is measured from the common start, so a frame that overruns one sample
            // does not push the later ones back. From 1.9 to 2.05 only about 0.15 s is run.
            RunRealSeconds(start + sample.atSeconds - engine::Time::unscaledTimeAsDouble());
            EXPECT_NEAR(Height(), sample.height, 4.0f) << "at " << sample.atSeconds << " s";
            EXPECT_EQ(cinematic->bottomBar->sizeDelta(), cinematic->topBar->sizeDelta());
            EXPECT_EQ(cinematic->topBar->sizeDelta().x, 0.0f);
        }
    }
}

TEST_F(CinematicTest, TheArrivalIsStagedInTheForcesSectorOnceThePiratesAreGone) {
    struct Case {
        const char* name;
        const char* scene;
        bool attackOpen;
        bool staged;
    } cases[] = {
        {"the force's sector after the attack", "Shell Vorrax", false, true},
        {"the force's sector while the pirates attack", "Shell Vorrax", true, false},
        {"another sector", "Shell Sector", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        auto& strings = Saves::allSaves.strings;
        strings["VorraxSector"] = "Shell Vorrax";
        strings["WinningFaction"] = "Faction1";
        strings["LosingFaction"] = "Faction2";
        // The stored name is neither of the two sectors staged here, so the key's presence is what
        // holds the arrival back, not a match with the current scene.
        if (c.attackOpen) strings["PirateAttackSector"] = "Shell Sector B";
        Stage(c.scene, {{"Hello"}});
        SetTheSceneUp();
        Frames(1);
        EnemyAllyList& lists = *EnemyAllyList::instance;
        EXPECT_EQ(ui->activeSelf(), !c.staged);
        EXPECT_EQ(hider->isAllCanvasDisabled, c.staged);
        EXPECT_EQ(lists.transform().GetChild(0)->gameObject().activeSelf(), !c.staged);
        EXPECT_EQ(lists.isCinematicScene, c.staged);
        // For the cases that are not staged this only says that the three flags are not all set;
        // one or two may be.
        EXPECT_EQ(lists.isFaction1Present && lists.isFaction2Present && lists.isPiratePresent, c.staged);
        EXPECT_EQ(arrivalObjects->activeSelf(), c.staged);
        // The losing side sends one heavy ship to its single place and the winning side one to
        // each of its three. The comparison is ordered, so the losing ship must also be the first
        // that the walk meets.
        const std::vector<std::string> arrivalShips = {"F2 Heavy@-50", "F1 Heavy@40", "F1 Heavy@50", "F1 Heavy@60"};
        EXPECT_EQ(Copies(), c.staged ? arrivalShips : std::vector<std::string>{});
        // The icons are queued when the dialog is launched, so their count shows the start before
        // a sentence is typed.
        EXPECT_EQ(player->factionIconsList.size(), c.staged ? 4u : 0u) << "the arrival dialog has begun";
        RunRealSeconds(1.0);
        // One second of showing gives 40, with 4 units of tolerance, a tenth of a second at that
        // speed.
        EXPECT_NEAR(Height(), c.staged ? 40.0f : 0.0f, 4.0f);
    }
}

// A player who hid the interface by key keeps it hidden through the cinematic's hiding, and
// the showing brings it back either way.
TEST_F(CinematicTest, TheInterfaceIsHiddenAndShownRatherThanToggled) {
    // No force's sector is stored by this test, so nothing is staged on the first frame and the
    // interface is still shown when the key is pressed.
    Stage("Shell Sector");
    SetTheSceneUp();
    Frames(1);
    hider->HideShow();
    // HideShow has just hidden the canvas, so a HidingUI that merely toggled would bring it back
    // here. The second call below repeats the question for a cinematic that hides twice.
    cinematic->HidingUI();
    EXPECT_TRUE(hider->isAllCanvasDisabled);
    EXPECT_FALSE(interfaceCanvas->enabled());
    cinematic->HidingUI();
    EXPECT_TRUE(hider->isAllCanvasDisabled);
    cinematic->ShowingUI();
    EXPECT_FALSE(hider->isAllCanvasDisabled);
    EXPECT_TRUE(interfaceCanvas->enabled());
    EXPECT_TRUE(ui->activeSelf());
}

}  // namespace
