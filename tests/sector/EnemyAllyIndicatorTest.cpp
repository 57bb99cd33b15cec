/*
 * Checks the arrows at the screen's edge that point to ships and mission points out of view. The
 * fixture fixes the screen size and adds a canvas layer to the sector; each arrow is made under
 * that layer, given its target while inactive, and then switched on. From there a test moves the
 * target or changes the relations, the pause or the mission, lets time pass, and reads the arrow's
 * pixel position, colour and image. Most waits are in real time, since the arrow's first look
 * comes after half a real second.
 */
#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/galaxy/CheckForMissions.h"
#include "game/sector/EnemyAllyIndicator.h"
#include "game/state/Helper.h"
#include "tests/sector/SectorFixture.h"

using namespace engine;
using fleet::EnemyAllyIndicator;
using fleet::Helper;
using fleet::ShipController;

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
// The camera shows 60 units above and below its centre: 5 pixels a unit.
constexpr float kPixelsPerUnit = 5.0f;

class EnemyAllyIndicatorTest : public fleet::testing::SectorTest {
protected:
    void SetUp() override {
        widthBefore = Screen::width();
        heightBefore = Screen::height();
        // The screen size is global state, so the old one is saved first. The new one is set
        // before the base fixture builds its scene, which then starts with 800 by 600.
        Screen::SetSize(kWidth, kHeight);
        SectorTest::SetUp();
        layer = GameObject::Create("Indicator Layer");
        layer->AddComponent<RectTransform>();
        layer->AddComponent<Canvas>();
        Frames(1);
    }

    void TearDown() override {
        // The scene is taken down before the old size returns, in the reverse of the order in
        // SetUp.
        SectorTest::TearDown();
        Screen::SetSize(widthBefore, heightBefore);
    }

    ShipController* Ship(const std::string& tag, Vector3 at) {
        fleet::testing::ShipDesign design;
        design.tag = tag;
        design.name = tag + " Ship";
        ShipController* ship = MakeShip(design);
        ship->disableRotationNMovement = true;
        ship->GetComponent<SpriteRenderer>()->sprite = Asset<Sprite>("sprites/ui/Panel");
        ship->transform().SetPosition(at);
        return ship;
    }

    // Made as the ship's condition makes it: inactive, its target set, then switched on.
    EnemyAllyIndicator* Arrow(GameObject& target, bool dontRotate = false) {
        GameObject* arrow = GameObject::Create("Arrow", &layer->transform());
        arrow->SetActive(false);
        // Half of 40 by 20 keeps the arrow's centre within 20 to 780 across and 10 to 590 up, the
        // borders the tests expect.
        arrow->AddComponent<RectTransform>()->SetSizeDelta({40.0f, 20.0f});
        // The arrow starts in the player's colour, so any other colour seen later was set by the
        // indicator itself.
        arrow->AddComponent<Image>()->color = Helper::playerColor;
        auto* indicator = arrow->AddComponent<EnemyAllyIndicator>();
        indicator->target = &target;
        indicator->dontRotate = dontRotate;
        arrow->SetActive(true);
        return indicator;
    }

    // A hidden arrow has only its image disabled; its object stays active and keeps watching the
    // target.
    static bool Shown(const EnemyAllyIndicator& arrow) { return arrow.indicatorImage->enabled(); }

    Vector2 ArrowOnScreen(const EnemyAllyIndicator& arrow) const {
        return layer->GetComponent<Canvas>()->WorldToScreen(arrow.transform().position());
    }

    int widthBefore = 0, heightBefore = 0;
    GameObject* layer = nullptr;
};

struct Edge {
    Vector3 world;
    Vector2 screen;
};

// Half the arrow's 40 × 20 pixels in from each edge.
TEST_F(EnemyAllyIndicatorTest, AnOffScreenShipsArrowStandsAtTheNearestInnerBorderTurnedToTheCentre) {
    lists->MakeHostile("Faction1");
    ShipController* ship = Ship("Faction1", {0.0f, 0.0f, 0.0f});
    EnemyAllyIndicator* arrow = Arrow(ship->gameObject());
    // Each axis is clamped by itself. A ship at y = 10 keeps its height, 300 + 10 * 5 = 350, and
    // one at x = -20 stays at 400 - 100 = 300; with both axes out of view the arrow sits in the
    // corner.
    for (Edge e : {Edge{{1000.0f, 10.0f, 0.0f}, {780.0f, 300.0f + 10.0f * kPixelsPerUnit}},
                   Edge{{1000.0f, 1000.0f, 0.0f}, {780.0f, 590.0f}}, Edge{{-1000.0f, -1000.0f, 0.0f}, {20.0f, 10.0f}},
                   Edge{{-20.0f, 500.0f, 0.0f}, {400.0f - 20.0f * kPixelsPerUnit, 590.0f}}}) {
        ship->transform().SetPosition(e.world);
        RunRealSeconds(0.6);
        ASSERT_TRUE(Shown(*arrow));
        EXPECT_NEAR(arrow->pos.x, e.screen.x, 0.5f) << e.world.x << "," << e.world.y;
        EXPECT_NEAR(arrow->pos.y, e.screen.y, 0.5f) << e.world.x << "," << e.world.y;
        EXPECT_NEAR(ArrowOnScreen(*arrow).x, e.screen.x, 0.5f);
        EXPECT_NEAR(ArrowOnScreen(*arrow).y, e.screen.y, 0.5f);
        // The arrow's right side must point to the centre: for two unit vectors, a dot product of
        // 1 means the same direction.
        const Vector3 toCentre = (layer->transform().position() - arrow->transform().position()).normalized();
        EXPECT_NEAR(Vector3::Dot(arrow->transform().right(), toCentre), 1.0f, 1e-3f);
    }
    EXPECT_EQ(arrow->indicatorImage->color, Helper::enemyColor);
    EXPECT_EQ(ship->indicatorImage.get(), arrow->indicatorImage.get());
}

// After the first look at 0.5 s the arrow follows its ship closely: each later change must show
// within 0.05 s. A destroyed target hides the arrow just as one in view does.
TEST_F(EnemyAllyIndicatorTest, TheArrowIsHiddenForHalfASecondWhileItsShipIsInViewAndWhenItIsGone) {
    ShipController* ship = Ship("Faction1", {1000.0f, 0.0f, 0.0f});
    EnemyAllyIndicator* arrow = Arrow(ship->gameObject());
    RunRealSeconds(0.45);
    EXPECT_FALSE(Shown(*arrow)) << "the first look comes after 0.5 s of real time";
    RunRealSeconds(0.1);
    EXPECT_TRUE(Shown(*arrow));
    ship->transform().SetPosition({0.0f, 0.0f, 0.0f});
    RunRealSeconds(0.05);
    EXPECT_FALSE(Shown(*arrow));
    ship->transform().SetPosition({-1000.0f, 0.0f, 0.0f});
    RunRealSeconds(0.05);
    EXPECT_TRUE(Shown(*arrow));
    Destroy(&ship->gameObject());
    RunRealSeconds(0.05);
    EXPECT_FALSE(Shown(*arrow));
}

TEST_F(EnemyAllyIndicatorTest, DuringAPauseTheArrowStaysPutUntilASecondOfGameTimeAfterTheGameResumes) {
    ShipController* ship = Ship("Faction1", {1000.0f, 0.0f, 0.0f});
    EnemyAllyIndicator* arrow = Arrow(ship->gameObject());
    RunRealSeconds(0.6);
    pageManager->isPaused = true;
    // With the time scale at zero game time stands still, so the three seconds that follow pass in
    // real time only. The ship moves meanwhile, and the arrow must not follow.
    Time::SetTimeScale(0.0f);
    RunRealSeconds(0.1);
    const Vector2 before = arrow->pos;
    ship->transform().SetPosition({1000.0f, 40.0f, 0.0f});
    RunRealSeconds(3.0);
    EXPECT_EQ(arrow->pos.y, before.y);
    pageManager->isPaused = false;
    Time::SetTimeScale(1.0f);
    RunGameSeconds(1.1);
    // Once a second of game time has passed, the arrow catches up with the ship's move: 300 + 40 *
    // 5 = 500.
    EXPECT_NEAR(arrow->pos.y, 300.0f + 40.0f * kPixelsPerUnit, 0.5f);
}

struct Colour {
    const char* tag;
    Color expected;
};

TEST_F(EnemyAllyIndicatorTest, ArrowsTakeTheColourOfTheRelationAndThePlayersKeepTheirOwn) {
    lists->MakeHostile("Faction1");
    lists->MakeAlly("Faction2");
    // Pirates start hostile; here they are neither enemy nor ally.
    std::erase(lists->playerEnemies, std::string("Pirate"));
    for (Colour c : {Colour{"Faction1", Helper::enemyColor}, Colour{"Faction2", Helper::allyColor},
                     Colour{"Pirate", Helper::neutralColor}, Colour{"Player", Helper::playerColor}}) {
        EnemyAllyIndicator* arrow = Arrow(Ship(c.tag, {1000.0f, 0.0f, 0.0f})->gameObject());
        // One frame is enough, so the colour is set well before the first look at half a second.
        Frames(1);
        EXPECT_EQ(arrow->indicatorImage->color, c.expected) << c.tag;
    }
}

TEST_F(EnemyAllyIndicatorTest, DuringAPirateHuntAnIdlePirateShowsNoArrow) {
    auto* missions = GameObject::Create("Missions")->AddComponent<fleet::CheckForMissions>();
    fleet::CheckForMissions::instance = missions;
    missions->isPirateHuntMission = true;
    ShipController* pirate = Ship("Pirate", {1000.0f, 0.0f, 0.0f});
    pirate->isPirate = true;
    // A pirate with no closest enemy counts as idle. Giving it one below brings the arrow out,
    // though the ship has not moved.
    pirate->closestEnemy = {};
    EnemyAllyIndicator* arrow = Arrow(pirate->gameObject());
    RunRealSeconds(0.6);
    EXPECT_FALSE(Shown(*arrow));
    pirate->closestEnemy = GameObject::Create("Prey");
    RunRealSeconds(0.05);
    EXPECT_TRUE(Shown(*arrow));
}

// The target is a plain object without a ship. With dontRotate set the arrow still slides along
// the border, to 300 + 30 * 5 = 450, but keeps the rotation it was created with.
TEST_F(EnemyAllyIndicatorTest, AMissionPointsArrowMovesAlongTheEdgeWithoutTurning) {
    GameObject* point = GameObject::Create("Mission Waypoint");
    point->transform().SetPosition({1000.0f, 0.0f, 0.0f});
    EnemyAllyIndicator* arrow = Arrow(*point, true);
    const Quaternion rotation = arrow->transform().rotation();
    RunRealSeconds(0.6);
    point->transform().SetPosition({1000.0f, 30.0f, 0.0f});
    RunRealSeconds(0.05);
    EXPECT_TRUE(Shown(*arrow));
    EXPECT_NEAR(arrow->pos.y, 300.0f + 30.0f * kPixelsPerUnit, 0.5f);
    EXPECT_EQ(arrow->transform().rotation(), rotation);
}

}  // namespace
