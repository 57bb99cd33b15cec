/*
 * Checks a single pool member: its random turn and scale when enabled, an asteroid's drift and
 * spin, and the rules for hiding it. Tests that look at the pool count take a member from a real
 * spawner, while the others enable a bare template that no spawner will show again. A member is
 * hidden when it is far off or has left the view, unless a warship in one of the three static
 * slots of BuyShipButton is near. Tests that loop over cases rebuild the fixture for each, so that
 * slots and counts start afresh.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "game/sector/BuyShipButton.h"
#include "tests/sector/SceneryFixture.h"

using namespace engine;
using fleet::BuyShipButton;
using fleet::Deco;
using fleet::DecoSpawner;
using fleet::testing::SceneryTest;

namespace {

// ShownMember must be called before Count, because it sets the spawner pointer that Count follows.
class DecoTest : public SceneryTest {
protected:
    // One shown member of a spawner's pool, standing at a point; without a sprite no camera sees it.
    Deco& ShownMember(bool asteroid, Vector3 at, bool withSprite = true) {
        DecoSpawner& spawner =
            MakeSpawner({MakeTemplate("Planet", false, withSprite)}, {MakeTemplate("Rock", true, withSprite)});
        this->spawner = &spawner;
        // The spawner shows its first members during this frame; before it the whole pool is
        // hidden.
        Frames(1);
        auto& pool = asteroid ? spawner.pooledAsteroids : spawner.pooledObjects;
        for (auto& member : pool)
            if (member->activeSelf()) {
                // Moving the member by hand replaces the random place the spawner gave it, so
                // distances in the tests are exact.
                member->transform().SetPosition(at);
                return *member->GetComponent<Deco>();
            }
        // The method returns a reference and cannot report a missing member with null, so it
        // throws and the test fails here.
        throw std::runtime_error("nothing shown");
    }
    int& Count(bool asteroid) { return asteroid ? spawner->activeAsteroids : spawner->activeDecos; }

    DecoSpawner* spawner = nullptr;
};

// Forced draws on enabling: the turn, then an asteroid's spin and drift, then the scale.
TEST_F(DecoTest, AnAsteroidDriftsAlongItsHeadingWhileOnlyItsFirstChildSpins) {
    GameObject* rock = MakeTemplate("Rock", true);
    rock->transform().SetRotation(Quaternion::FromZ(30.0f));
    // Each value is a fraction of its range. 0.25 of a full turn adds 90 to the 30 degrees set
    // above and gives 120, and the last two give the ends of the scale range, 0.5 on x and 1.5 on
    // y.
    Random::ForceNext({0.25f, 0.5f, 0.5f, 0.0f, 1.0f});
    rock->SetActive(true);
    EXPECT_NEAR(rock->transform().eulerAngles().z, 120.0f, 0.01f);
    EXPECT_EQ(rock->transform().localScale(), (Vector3{0.5f, 1.5f, 1.0f}));

    RunGameSeconds(2.0);
    Vector3 p = rock->transform().position();
    // Two seconds at the drawn drift of 1.5 units a second make 3 units along the 120 degree
    // heading, about (-1.5, 2.6).
    EXPECT_NEAR(p.x, 3.0f * std::cos(120.0f * Mathf::Deg2Rad), 0.06f);
    EXPECT_NEAR(p.y, 3.0f * std::sin(120.0f * Mathf::Deg2Rad), 0.06f);
    EXPECT_NEAR(rock->transform().eulerAngles().z, 120.0f, 0.01f);
    // The child has turned -8 degrees in two seconds, or -4 a second, while the parent's heading
    // stays fixed. If the parent spun as well, the drift would curve.
    EXPECT_NEAR(Quaternion::Angle(rock->transform().GetChild(0)->localRotation(), Quaternion::FromZ(-8.0f)), 0.0f, 0.2f);
}

// The layer is scaled up with the picture it carries; the decoration is drawn at its own scale.
TEST_F(DecoTest, ADecorationStaysWhereItIsPutWithARandomTurnAndScale) {
    layers[0]->transform().SetLocalScale({4, 4, 4});
    GameObject* planet = MakeTemplate("Planet", false);
    planet->transform().SetParent(&layers[0]->transform(), true);
    planet->transform().SetPosition({4, 5, 15});
    planet->SetActive(true);
    RunGameSeconds(1.0);
    EXPECT_EQ(planet->transform().position(), (Vector3{4, 5, 15}));
    // The world scale is measured, so the layer's factor of 4 has to be cancelled in the local
    // scale: a drawn 0.5 needs a local 0.125.
    Vector3 scale = planet->transform().lossyScale();
    EXPECT_TRUE(scale.x >= 0.5f && scale.x <= 1.5f && scale.y >= 0.5f && scale.y <= 1.5f);
    EXPECT_FLOAT_EQ(scale.z, 1.0f);
}

// The hidden field is the expected outcome of one call to DisableObject.
struct FleetCase {
    const char* what;
    std::vector<Vector3> ships;  // slots 1, 2, 3; a NaN x leaves the slot empty
    bool hidden;
};

TEST_F(DecoTest, AFarMemberIsHiddenOnlyWhenNoWarshipOfSlotsOneToThreeIsNear) {
    const float empty = std::nanf("");
    // The member stands at (300, 0, 15): 300 units from the camera.
    for (const FleetCase& c : {
             // The rows bracket the warship range: one at x 459 is 159 units from the member and
             // does not keep it, one at x 450 is 150 units off and does. Those two stand at the
             // member's depth of 15, so only x counts. The rows also place the nearest ship in
             // different slots, so that all three are read.
             FleetCase{"no warship", {{empty, 0, 0}, {empty, 0, 0}, {empty, 0, 0}}, true},
             FleetCase{"warships far", {{0, 0, 0}, {100, 0, 0}, {empty, 0, 0}}, true},
             FleetCase{"one 159 units off", {{empty, 0, 0}, {empty, 0, 0}, {459, 0, 15}}, true},
             FleetCase{"one 150 units off", {{empty, 0, 0}, {450, 0, 15}, {empty, 0, 0}}, false},
             FleetCase{"the first close by", {{310, 5, 0}, {0, 0, 0}, {0, 0, 0}}, false},
         }) {
        for (bool asteroid : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (asteroid ? ", asteroid" : ", decoration"));
            TearDown();
            SetUp();
            Handle<fleet::ShipController>* slots[] = {&BuyShipButton::ship1SC, &BuyShipButton::ship2SC,
                                                      &BuyShipButton::ship3SC};
            for (int i = 0; i < 3; ++i)
                if (!std::isnan(c.ships[i].x)) *slots[i] = ShipAt(c.ships[i]);
            Deco& member = ShownMember(asteroid, {300, 0, 15});
            const int before = Count(asteroid);
            // The call is made directly and its result read at once, so neither the regular far
            // check nor the top-up can change the count in between.
            member.DisableObject();
            EXPECT_EQ(member.gameObject().activeSelf(), !c.hidden);
            EXPECT_EQ(Count(asteroid), before - (c.hidden ? 1 : 0));
        }
    }
}

// Out of any spawner's pool, so that nothing shows it again.
TEST_F(DecoTest, TheFarCheckComesEveryTwoSeconds) {
    // A spawner sets this camera when it starts; there is none here, so the test does it.
    Deco::cam = camera;
    GameObject* member = MakeTemplate("Planet", false);
    member->transform().SetPosition({0, 0, 15});
    member->SetActive(true);
    RunGameSeconds(1.0);
    // The member moves away one second after it was enabled. It is still shown at 1.9 s and gone
    // at 2.1 s, so the check falls at two seconds and not at the moment of the move.
    member->transform().SetPosition({290, 0, 15});
    RunGameSeconds(0.9);
    EXPECT_TRUE(member->activeSelf());
    RunGameSeconds(0.2);
    EXPECT_FALSE(member->activeSelf());
}

TEST_F(DecoTest, AMemberSeenAndThenOutOfViewIsHiddenUnlessAWarshipIsNear) {
    for (bool shipNear : {true, false}) {
        SCOPED_TRACE(shipNear ? "a warship near" : "no warship");
        TearDown();
        SetUp();
        if (shipNear) BuyShipButton::ship2SC = ShipAt({70, 0, 0});
        Deco& member = ShownMember(false, {0, 0, 15});
        // The member has to be drawn in view for one frame first, since the rule applies to a
        // member that was seen and then left.
        Frames(1);
        const int before = spawner->activeDecos;
        // The new place is out of view and 10 units from the warship's x of 70. One frame decides,
        // far sooner than the two second check could.
        member.transform().SetPosition({80, 0, 15});
        Frames(1);
        EXPECT_EQ(member.gameObject().activeSelf(), shipNear);
        EXPECT_EQ(spawner->activeDecos, before - (shipNear ? 0 : 1));
    }
}

// Hiding lowered the count again each time it was asked for, so the count fell behind the shown
// members; now only a shown member is hidden and counted off.
TEST_F(DecoTest, AMemberIsCountedOffItsPoolOnlyOnce) {
    for (bool asteroid : {false, true}) {
        SCOPED_TRACE(asteroid ? "asteroid" : "decoration");
        TearDown();
        SetUp();
        Deco& member = ShownMember(asteroid, {0, 0, 15});
        Frames(1);
        const int before = Count(asteroid);
        // At 400 units with no warship about, the first call must hide the member. The second
        // finds it already hidden and must leave the count alone.
        member.transform().SetPosition({400, 0, 15});
        member.DisableObject();
        member.DisableObject();
        EXPECT_FALSE(member.gameObject().activeSelf());
        EXPECT_EQ(Count(asteroid), before - 1);
        RunGameSeconds(2.0);
        // After two more seconds of top-up the count must still match the members actually shown;
        // one lost step would leave them apart.
        EXPECT_EQ(Count(asteroid), asteroid ? Shown(spawner->pooledAsteroids) : Shown(spawner->pooledObjects));
    }
}

}  // namespace
