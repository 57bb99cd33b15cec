/*
 * Checks which objects are told of a contact, when, and in what order. Objects made by the fixture
 * carry a ContactLog, whose entries such as "Ship enter Shot" name the hearer first; TakeContacts
 * hands them over and empties the list, so a test calls it to drop what came before. Triggers
 * report enter and exit, two solid bodies report a hit. The tests with fast shots enlarge the step
 * until a shot jumps over a ship, and then check that it still meets what it passed.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/Physics2D.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using fleet::testing::ContactLog;
using Strings = std::vector<std::string>;

namespace {

class Contacts : public fleet::testing::PhysicsTest {
protected:
    // Sorting is for tests where it does not matter which of the two sides hears first. Tests of
    // the order itself use TakeContacts directly.
    Strings SortedContacts() {
        Strings out = TakeContacts();
        std::sort(out.begin(), out.end());
        return out;
    }
};

// Used as an onEnter hook, so the object is switched off in the middle of handing out a step's
// contacts.
void DeactivateSelf(ContactLog& self, Collider2D&) { self.gameObject().SetActive(false); }

struct ContactCase {
    const char* name;
    std::function<void(Contacts&)> arrange;
    Strings expected;  // sorted
};

TEST_F(Contacts, WhoHearsOfAContactTable) {
    std::vector<ContactCase> cases = {
        {"a trigger meeting a solid body: both sides hear the enter",
         [](Contacts& t) {
             t.Ship("Ship", {0, 0});
             t.Shot("Shot", {0.5f, 0});
         },
         {"Ship enter Shot", "Shot enter Ship"}},
        {"two triggers meet",
         [](Contacts& t) {
             t.Ship("Zone", {0, 0}, true);
             t.Shot("Shot", {0.5f, 0});
         },
         {"Shot enter Zone", "Zone enter Shot"}},
        {"two solid bodies: a collision on both sides",
         [](Contacts& t) {
             t.Ship("A", {0, 0});
             t.Ship("B", {1.5f, 0});
         },
         {"A hit B", "B hit A"}},
        {"a disabled collider meets nothing",
         [](Contacts& t) {
             // The object and its log stay active; with the collider off there is nothing left to
             // touch.
             t.Ship("Ship", {0, 0})->GetComponent<BoxCollider2D>()->SetEnabled(false);
             t.Shot("Shot", {0.5f, 0});
         },
         {}},
        {"a deactivated object meets nothing",
         [](Contacts& t) {
             t.Ship("Ship", {0, 0})->SetActive(false);
             t.Shot("Shot", {0.5f, 0});
         },
         {}},
        {"ignored layers above 15 do not meet",
         [](Contacts& t) {
             // Both numbers lie above 15, so layer masks of 16 bits would lose them and the two
             // would meet.
             Physics2D::IgnoreLayerCollision(17, 28);
             t.Ship("Ship", {0, 0}, false, 28);
             t.Shot("Shot", {0.5f, 0}, {}, 17);
         },
         {}},
        {"a layer ignored with another still meets the rest",
         [](Contacts& t) {
             // The pair is ignored here as well, so this case does not lean on the one before. The
             // ship is on layer 29, outside the pair.
             Physics2D::IgnoreLayerCollision(17, 28);
             t.Ship("Ship", {0, 0}, false, 29);
             t.Shot("Shot", {0.5f, 0}, {}, 17);
         },
         {"Ship enter Shot", "Shot enter Ship"}},
        {"two colliders without a rigidbody never meet",
         [](Contacts&) {
             // They overlap fully and both are triggers, so the missing bodies are the one reason
             // for silence.
             for (const char* name : {"A", "B"}) {
                 GameObject* o = GameObject::Create(name);
                 o->AddComponent<BoxCollider2D>()->isTrigger = true;
                 o->AddComponent<ContactLog>();
             }
         },
         {}},
        {"a collider on a child tells the child and the body's object",
         [](Contacts& t) {
             GameObject* ship = t.Ship("Ship", {0, 0});
             // With the hull's own box off, the shield is the only shape the shot can touch. Ship
             // then hears of it as owner of the body, while the shot is told of the shield and not
             // of the ship.
             ship->GetComponent<BoxCollider2D>()->SetEnabled(false);
             GameObject* shield = GameObject::Create("Shield", &ship->transform());
             shield->AddComponent<CircleCollider2D>()->isTrigger = true;
             shield->AddComponent<ContactLog>();
             t.Shot("Shot", {0.2f, 0});
         },
         {"Shield enter Shot", "Ship enter Shot", "Shot enter Shield"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts in a new world, and the log is emptied afterwards so that nothing from
        // the previous case is counted.
        World::Reset();
        World::Get().NewEmptyScene("Test");
        TakeContacts();
        c.arrange(*this);
        // The second step would show up an enter that is wrongly repeated while the two still
        // overlap.
        Steps(2);
        EXPECT_EQ(SortedContacts(), c.expected);
    }
}

TEST_F(Contacts, ExitsComeWhenTheyPartAndWhenOneSideLeavesTheWorld) {
    Ship("Ship", {0, 0}, true);
    GameObject* shot = Shot("Shot", {0.5f, 0});
    Steps(1);
    TakeContacts();
    shot->transform().SetPosition(Vector2{10, 0});
    Steps(1);
    EXPECT_EQ(SortedContacts(), (Strings{"Ship exit Shot", "Shot exit Ship"}));

    shot->transform().SetPosition(Vector2{0.5f, 0});
    Steps(1);
    EXPECT_EQ(SortedContacts(), (Strings{"Ship enter Shot", "Shot enter Ship"}));
    shot->SetActive(false);
    Steps(1);
    // The shot is inactive by the time the exit is told, so just the side still in the world hears
    // it.
    EXPECT_EQ(TakeContacts(), (Strings{"Ship exit Shot"}));
    shot->SetActive(true);
    Steps(1);
    // Coming back in the same place counts as a new contact, with an enter on both sides.
    EXPECT_EQ(SortedContacts(), (Strings{"Ship enter Shot", "Shot enter Ship"}));
}

TEST_F(Contacts, AnObjectDeactivatedByAnEarlierHookHearsNoMoreOfThatStep) {
    // The ships reach 1 unit from their centres, which leaves a gap from -0.05 to 0.05. A shot in
    // the middle therefore touches both in the same step.
    Ship("A", {0, 1.05f}, true);
    Ship("B", {0, -1.05f}, true);
    GameObject* shot = Shot("Shot", {0, 0});
    shot->GetComponent<ContactLog>()->onEnter = DeactivateSelf;
    Steps(1);
    // The shot and the ship it met first hear of that contact; the other ship hears nothing.
    Strings contacts = SortedContacts();
    ASSERT_EQ(contacts.size(), 2u);
    // Which ship comes first is left open. "Shot" sorts after both "A" and "B", so the second
    // entry is the shot's own and its tail names the ship.
    std::string first = contacts[1].substr(std::string("Shot enter ").size());
    EXPECT_EQ(contacts[0], first + " enter Shot");
    Steps(1);
    // The ship that was not told of an enter must not be told of an exit either.
    EXPECT_EQ(TakeContacts(), (Strings{first + " exit Shot"}));
}

TEST_F(Contacts, ATriggerEnabledWhileOverlappingGetsItsEnter) {
    Ship("Ship", {0, 0});
    GameObject* shot = Shot("Shot", {0.5f, 0});
    auto* circle = shot->GetComponent<CircleCollider2D>();
    circle->SetEnabled(false);
    Steps(1);
    EXPECT_TRUE(TakeContacts().empty());
    // The two already overlap, so no movement announces the contact; the enter has to come from
    // enabling alone.
    circle->SetEnabled(true);
    Steps(1);
    EXPECT_EQ(SortedContacts(), (Strings{"Ship enter Shot", "Shot enter Ship"}));
}

TEST_F(Contacts, ReshapingOrReattachingAColliderIsNotANewContact) {
    GameObject* zone = Ship("Zone", {0, 0}, true);
    GameObject* shot = Shot("Shot", {0.5f, 0});
    Steps(1);
    TakeContacts();
    // Scaling gives the zone a new shape while the shot stays inside it, which must not be told as
    // an exit and an enter.
    zone->transform().SetLocalScale({1.2f, 1.2f, 1});
    Steps(1);
    // Without its body the shot's collider has to go on by itself. The zone still has a body, so
    // the contact continues.
    shot->GetComponent<Rigidbody2D>()->SetEnabled(false);
    Steps(1);
    EXPECT_TRUE(TakeContacts().empty());
    // Shrunk away from the shot: that is a real exit.
    zone->GetComponent<BoxCollider2D>()->size = {0.2f, 0.2f};
    // At a scale of 1.2 the zone now reaches to x = 0.12, short of the shot at 0.5.
    Steps(1);
    EXPECT_EQ(SortedContacts(), (Strings{"Shot exit Zone", "Zone exit Shot"}));
}

TEST_F(Contacts, CollisionTellsEachSideTheOtherAndTheNormalPointsAtTheReceiver) {
    GameObject* a = Ship("A", {0, 0});
    // Ships are 2 wide, so centres 1.9 apart make them overlap by 0.1 from the start.
    GameObject* b = Ship("B", {1.9f, 0});
    Steps(1);
    const Collision2D& seenByA = a->GetComponent<ContactLog>()->lastCollision;
    ASSERT_TRUE(seenByA.collider);
    EXPECT_EQ(&seenByA.collider->gameObject(), b);
    // In the receiver's view collider is the other side's and otherCollider its own.
    EXPECT_EQ(seenByA.otherCollider.get(), a->GetComponent<BoxCollider2D>());
    EXPECT_EQ(seenByA.gameObject.get(), b);
    EXPECT_EQ(seenByA.rigidbody.get(), b->GetComponent<Rigidbody2D>());
    ASSERT_FALSE(seenByA.contacts.empty());
    // A stands to the left of B, so a normal pointing at A has a negative x, and the one B sees is
    // the reverse.
    EXPECT_LT(seenByA.contacts[0].normal.x, -0.9f);
    const Collision2D& seenByB = b->GetComponent<ContactLog>()->lastCollision;
    ASSERT_FALSE(seenByB.contacts.empty());
    EXPECT_GT(seenByB.contacts[0].normal.x, 0.9f);
}

TEST_F(Contacts, AFastShotAtSpeedEightEntersTheShipItWouldJumpOver) {
    Time::SetTimeScale(8);
    Time::SetFixedDeltaTime(0.16f);
    Ship("Ship", {5, 0}, true);
    Shot("Shot", {0, 0}, {60, 0});
    Steps(1);  // 0 -> 9.6, straight over a ship from 4 to 6
    // The shot is clear of the ship both before and after the step, so enter and exit fall into
    // one step, both enters ahead of both exits.
    EXPECT_EQ(TakeContacts(), (Strings{"Shot enter Ship", "Ship enter Shot", "Shot exit Ship", "Ship exit Shot"}));
    Steps(1);
    // The jump is over and done with; the next step must not report it again.
    EXPECT_TRUE(TakeContacts().empty());
}

Strings ShotContacts(const Strings& all) {
    Strings shots;
    // rfind with position 0 matches at the start of the text only, so "Ship enter Shot" is left
    // out. The order of the entries is kept.
    std::copy_if(all.begin(), all.end(), std::back_inserter(shots),
                 [](const std::string& s) { return s.rfind("Shot", 0) == 0; });
    return shots;
}

TEST_F(Contacts, AFastShotFindsWhatItJumpedOverAmongManyShapes) {
    Time::SetTimeScale(8);
    Time::SetFixedDeltaTime(0.16f);
    for (int i = 0; i < 300; ++i) {
        GameObject* rock = GameObject::Create("Rock");
        // Rows of 20, one unit apart: i = 299 gives (19, 24). The lowest row is at y = 10, far
        // from the shot's path along y = 0.
        rock->transform().SetPosition(Vector2{static_cast<float>(i % 20), 10.0f + static_cast<float>(i / 20)});
        rock->AddComponent<CircleCollider2D>()->radius = 0.2f;
    }
    Ship("Ship", {5, 0}, true);
    Shot("Shot", {0, 0}, {60, 0});
    Steps(1);
    // The rocks must change nothing: the same four entries in the same order as with the ship
    // alone.
    EXPECT_EQ(TakeContacts(), (Strings{"Shot enter Ship", "Ship enter Shot", "Shot exit Ship", "Ship exit Shot"}));
}

TEST_F(Contacts, AFastShotMeetsWhatItPassedInPathOrderAndStopsAtWhatEndsIt) {
    Time::SetTimeScale(8);
    Time::SetFixedDeltaTime(0.16f);
    auto shipWithShield = [&](float x) {
        GameObject* ship = Ship("Ship", {x, 0});
        auto* shield = GameObject::Create("Shield", &ship->transform())->AddComponent<CircleCollider2D>();
        shield->radius = 2.5f;
        shield->isTrigger = true;
        return ship;
    };
    // The shield begins at 9 - 2.5 = 6.5 and the hull at 8, so the shot at 9.6 ends inside both
    // and no exit is due.
    GameObject* ship = shipWithShield(9);
    GameObject* shot = Shot("Shot", {0, 0}, {60, 0});
    Steps(1);  // 0 -> 9.6: through the shield into the hull, touching both at the end
    EXPECT_EQ(ShotContacts(TakeContacts()), (Strings{"Shot enter Shield", "Shot enter Ship"}));
    // Both are taken out, so that neither can touch the second pair or add entries to its list.
    shot->SetActive(false);
    ship->SetActive(false);

    shipWithShield(5);  // 0 -> 9.6 passes through both
    shot = Shot("Shot", {0, 0}, {60, 0});
    // The shield spans 2.5 to 7.5 and the hull 4 to 6. The hook switches the shot off at the
    // shield, so it must not hear of the hull behind it, nor of an exit.
    shot->GetComponent<ContactLog>()->onEnter = DeactivateSelf;
    Steps(1);
    EXPECT_EQ(ShotContacts(TakeContacts()), (Strings{"Shot enter Shield"}));
}

}  // namespace
