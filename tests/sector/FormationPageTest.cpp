/*
 * Checks the formation page, where the player drags ship cards to arrange the fleet. The fixture
 * builds the page inactive and wires it by hand; opening it makes a card for each slot that the
 * save gives a ship, from the catalogue held by DoNotDestroy. Closing it stores the cards' places
 * in the save and moves the formation slots to match. So a test names its ships before Open, drags
 * in between, and reads offsets and slots after Close.
 */
#include <gtest/gtest.h>

#include "engine/render/TextMesh.h"
#include "game/sector/ShipCardPos.h"
#include "game/sector/ShipDragFormation.h"
#include "game/sector/ShipDragMouse.h"
#include "game/state/DoNotDestroy.h"
#include "tests/sector/SectorFixture.h"

using namespace engine;
using fleet::Saves;
using fleet::ShipCardPos;
using fleet::ShipDragFormation;
using fleet::ShipDragMouse;

namespace {

// The page: the root with four card holders at its origin and four borders 20 units out; cards
// are 2 × 2 units, named like the ship templates, with a picture and a number.
class FormationPageTest : public fleet::testing::SectorTest {
protected:
    void SetUp() override {
        SectorTest::SetUp();
        GameObject* keptObject = GameObject::Create("Kept");
        // The object is never activated, so the test sets the shared instance itself.
        keptObject->SetActive(false);
        auto* kept = keptObject->AddComponent<fleet::DoNotDestroy>();
        fleet::DoNotDestroy::instance = kept;
        GameObject* catalogue = GameObject::Create("Formation Cards");
        // An inactive parent keeps the templates beneath it out of the running scene.
        catalogue->SetActive(false);
        for (const char* name : {"Ship1", "Ship2", "Ship3", "EscortFreighter"})
            kept->formationCards.emplace_back(CardTemplate(name, catalogue->transform()));

        page = GameObject::Create("Formation Page");
        // Inactive until Open, so that every holder has its number and borders before the page
        // starts.
        page->SetActive(false);
        dragMouse = page->AddComponent<ShipDragMouse>();
        std::vector<Handle<Renderer>> borders;
        for (Vector3 at : {Vector3{0, 20, 0}, Vector3{20, 0, 0}, Vector3{0, -20, 0}, Vector3{-20, 0, 0}}) {
            GameObject* border = GameObject::Create("Border", &page->transform());
            border->transform().SetLocalPosition(at);
            // The borders above and below are stretched along x, the two at the sides along y.
            border->transform().SetLocalScale(at.x == 0 ? Vector3{20, 1, 1} : Vector3{1, 20, 1});
            borders.emplace_back(Box(*border));
        }
        for (int n = 1; n <= 4; ++n) {
            GameObject* holder = GameObject::Create("Holder " + std::to_string(n), &page->transform());
            auto* formation = holder->AddComponent<ShipDragFormation>();
            formation->shipNumber = n;
            formation->borders = borders;
            // Added in slot order, which Holder relies on: slot n is at index n - 1.
            dragMouse->cardParents.emplace_back(holder);
        }
    }

    static SpriteRenderer* Box(GameObject& object) {
        auto* sprite = object.AddComponent<SpriteRenderer>();
        sprite->sprite = Asset<Sprite>("sprites/ui/Panel");
        return sprite;
    }

    // The order of the children matters: the picture is child 0 and the number child 1, and the
    // first test reads the number by that index.
    static GameObject* CardTemplate(const std::string& name, Transform& catalogue) {
        GameObject* card = GameObject::Create(name, &catalogue);
        Box(*card);
        card->AddComponent<ShipCardPos>();
        GameObject::Create("Picture", &card->transform())->AddComponent<SpriteRenderer>();
        GameObject::Create("Number", &card->transform())->AddComponent<TextMesh>();
        return card;
    }

    static void Owns(int n, const std::string& ship) { Saves::allSaves.strings["SlotShip" + std::to_string(n) + "Slot"] = ship; }

    void Open() {
        page->SetActive(true);
        // Real seconds, because the open page pauses the game and game time would stand still.
        RunRealSeconds(0.2);
    }

    void Close() { page->SetActive(false); }

    ShipDragFormation* Holder(int n) const {
        return dragMouse->cardParents[static_cast<std::size_t>(n - 1)]->GetComponent<ShipDragFormation>();
    }

    ShipCardPos* Card(int n) const { return Holder(n)->Card(); }

    // Press on the card, drag it with the left button to a page point, release there.
    void Drag(int n, Vector3 to) {
        Step([&] {
            Input::FeedMouseMove(Screen(Card(n)->transform().position()));
            Input::FeedMouseButton(0, true);
        });
        // The press is handed to the card directly, between the step that holds the button and the
        // one that moves the pointer, so the card is already picked up when the pointer moves.
        Card(n)->OnMouseDown();
        Step([&] { Input::FeedMouseMove(Screen(to)); });
        Release(0, to);
    }

    // Throws when the slot has no stored offset, so it serves only after a Close or a value set by
    // the test.
    static Vector2 Offset(int n) {
        return {Saves::allSaves.floats.at("Ship" + std::to_string(n) + "x"),
                Saves::allSaves.floats.at("Ship" + std::to_string(n) + "y")};
    }

    // Local to the group, so the group's own place and turn do not matter.
    Vector3 SlotAt(int n) const { return waypoints->Slot(n)->localPosition(); }

    GameObject* page = nullptr;
    ShipDragMouse* dragMouse = nullptr;
};

TEST_F(FormationPageTest, ANewGamesCardStandsAtItsDefaultAndClosingStoresIt) {
    Owns(1, "Ship1");
    Open();
    ASSERT_TRUE(Card(1));
    EXPECT_EQ(Card(1)->transform().localPosition(), (Vector3{0, 4, 0}));
    EXPECT_EQ(Card(1)->transform().GetChild(1)->GetComponent<TextMesh>()->text, "1");
    EXPECT_FALSE(Card(2));
    Close();
    EXPECT_EQ(Offset(1), (Vector2{0, 4}));
    // Slots stand at twice the card's offset: (0, 4) on the page becomes (0, 8).
    EXPECT_EQ(SlotAt(1), (Vector3{0, 8, 0}));
}

TEST_F(FormationPageTest, ADraggedCardsPlaceBecomesItsSlotsOffsetAtTwiceTheScale) {
    Owns(1, "Ship1");
    Owns(3, "Ship3");
    Open();
    Drag(3, {-15, 2, 0});
    EXPECT_NEAR(Card(3)->transform().localPosition().x, -15.0f, 0.2f);
    EXPECT_FALSE(dragMouse->selectedCard);
    EXPECT_EQ(Card(3)->spriteRend->sortingOrder, ShipCardPos::kRestingOrder);
    EXPECT_EQ(Card(3)->childSpriteRend->sortingOrder, ShipCardPos::kRestingOrder + 1);
    // The drag lands only near the point, so the card is put exactly there before the exact
    // comparisons: (-15, 2) is stored, and the slot stands at (-30, 4).
    Card(3)->transform().SetLocalPosition({-15, 2, 0});
    Close();
    EXPECT_EQ(Offset(3), (Vector2{-15, 2}));
    EXPECT_EQ(SlotAt(3), (Vector3{-30, 4, 0}));
}

TEST_F(FormationPageTest, ACardDroppedOverAnotherOrABorderGoesBackToItsDefault) {
    Owns(1, "Ship1");
    Owns(2, "Ship2");
    Owns(4, "EscortFreighter");
    // Saved places unlike the defaults, so a card sent back shows which of the two it returned to.
    Saves::allSaves.floats["Ship2x"] = 8.0f;
    Saves::allSaves.floats["Ship2y"] = 8.0f;
    Saves::allSaves.floats["Ship4x"] = 5.0f;
    Saves::allSaves.floats["Ship4y"] = -5.0f;
    Open();
    EXPECT_EQ(Card(2)->transform().localPosition(), (Vector3{8, 8, 0}));
    // Half a unit off card 1 at (0, 4), so the 2-unit cards overlap. Card 2 goes to its default
    // (12, 0), not to its saved (8, 8), and card 1 stays put.
    Drag(2, {0.5f, 4.5f, 0});
    EXPECT_EQ(Card(2)->transform().localPosition(), (Vector3{12, 0, 0}));
    EXPECT_EQ(Card(1)->transform().localPosition(), (Vector3{0, 4, 0}));
    // Half a unit from the lower border at y = -20, so the card returns to (0, -10). The next
    // drop, at (3, -12), touches nothing and holds.
    Drag(4, {0, -19.5f, 0});
    EXPECT_EQ(Card(4)->transform().localPosition(), (Vector3{0, -10, 0}));
    Drag(4, {3, -12, 0});
    EXPECT_NEAR(Card(4)->transform().localPosition().x, 3.0f, 0.2f);
}

TEST_F(FormationPageTest, ASlotWithoutAShipHasNoCardAndKeepsItsOffsets) {
    Owns(1, "Ship1");
    Owns(2, "Ship2");
    Open();
    Close();
    Saves::allSaves.strings.erase("SlotShip2Slot");
    Saves::allSaves.floats["Ship2x"] = 7.0f;
    Open();
    // One more frame before the holder's children are counted, so that the card of the first
    // opening is gone.
    Frames(1);
    EXPECT_FALSE(Card(2));
    EXPECT_EQ(Holder(2)->transform().childCount(), 0);
    Close();
    // Closing writes only for slots that have a card; had slot 2 been written as well, the 7 would
    // be lost.
    EXPECT_EQ(Offset(2).x, 7.0f);
}

}  // namespace
