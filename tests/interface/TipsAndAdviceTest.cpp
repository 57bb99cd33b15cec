// The tips carousel (its shuffle, its rotation, its fades on real time) and the advice cards
// chosen from the fleet's strength, the money and the number of ships.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/interface/DosAndDonts.h"
#include "game/interface/TipsMainMenu.h"
#include "game/sector/BuyShipButton.h"
#include "game/sector/ShipSpawner.h"
#include "game/state/FirstMonoScript.h"
#include "game/state/Saves.h"
#include "tests/interface/InterfaceFixture.h"

using namespace engine;

namespace fleet::testing {
namespace {

// Builds a small scene by hand, keeps the component under test inactive until its inputs are set,
// then activates it and runs a frame before looking at the result. TipsTest reads the carousel
// back through allSpawnedTips, whose order shows the rotation and whose active entry is the tip on
// screen. AdviceCards runs one body over a table and checks which clone hangs under which place.
// Both fixtures write static game state, so SetUp and TearDown reset it to keep one case from
// changing the next.
class TipsTest : public InterfaceTest {
protected:
    void SetUp() override {
        InterfaceTest::SetUp();
        FirstMonoScript::activeSceneName = "Main Menu";
        holder = Element("Tips Holder", canvas, {0.0f, 0.0f}, {800.0f, 200.0f});
        carouselObject = Element("Tips", holder, {0.0f, 0.0f}, {800.0f, 200.0f});
        // Switched off before the carousel component is added, so each test can still change the
        // tips, the scene name or the forced draws before activation reads them.
        carouselObject->SetActive(false);
        GameObject* tip = Element("Tip", carouselObject, {0.0f, 20.0f}, {700.0f, 100.0f});
        tip->AddComponent<Text>();
        // The template sits under the carousel itself, so it is switched off to keep it from
        // showing beside the spawned tips.
        tip->SetActive(false);
        right = Element("Right", carouselObject, {350.0f, -80.0f}, {60.0f, 60.0f})->AddComponent<Button>();
        left = Element("Left", carouselObject, {-350.0f, -80.0f}, {60.0f, 60.0f})->AddComponent<Button>();
        carousel = carouselObject->AddComponent<TipsMainMenu>();
        carousel->tipPrefab = tip;
        carousel->canvasGroup = carouselObject->AddComponent<CanvasGroup>();
        carousel->rightButton = right;
        carousel->leftButton = left;
        // Four tips match the four draws the tests force, and the keys are the ones Tip(i) looks
        // up.
        for (int i = 1; i <= 4; ++i) carousel->tips.push_back({"Tips", "Tip" + std::to_string(i)});
    }
    void TearDown() override {
        FirstMonoScript::activeSceneName.clear();
        InterfaceTest::TearDown();
    }

    std::vector<std::string> Order() const {
        std::vector<std::string> texts;
        for (auto& tip : carousel->allSpawnedTips) texts.push_back(tip->GetComponent<Text>()->text);
        return texts;
    }
    // Joins the texts of the active tips, so two showing at once give a string that equals no
    // single tip, and none showing gives an empty one.
    std::string ShownTip() const {
        std::string shown;
        for (auto& tip : carousel->allSpawnedTips)
            if (tip->activeSelf()) shown += tip->GetComponent<Text>()->text;
        return shown;
    }
    static std::string Tip(int i) { return Localization::Get("Tips", "Tip" + std::to_string(i)); }

    GameObject* holder = nullptr;
    GameObject* carouselObject = nullptr;
    TipsMainMenu* carousel = nullptr;
    Button* right = nullptr;
    Button* left = nullptr;
};

TEST_F(TipsTest, TheShuffleSwapsEachPlaceWithOneFromItToTheEnd) {
    // i = 0 draws 3 of 0..3, i = 1 draws 1 of 1..3, i = 2 draws 3 of 2..3, i = 3 draws itself.
    Random::ForceNext({0.99f, 0.0f, 0.99f, 0.0f});
    // The draws are queued before this line because the shuffle takes them once the carousel
    // starts.
    carouselObject->SetActive(true);
    Frames(1);
    // From 1 2 3 4 the first swap gives 4 2 3 1, the second changes nothing and the third swaps
    // the last two, giving 4 2 1 3.
    EXPECT_EQ(Order(), (std::vector<std::string>{Tip(4), Tip(2), Tip(1), Tip(3)}));
    EXPECT_EQ(ShownTip(), Tip(4)) << "only the first shows";
    EXPECT_FLOAT_EQ(holder->transform().localScale().x, 1.0f) << "full size in the main menu";
}

TEST_F(TipsTest, RightThenLeftComesBackToTheTipShownBefore) {
    // A draw of zero swaps each place with itself, so the order stays 1 2 3 4. Right then gives 2
    // 3 4 1, the first left 1 2 3 4 again, and the second left 4 1 2 3.
    Random::ForceNext({0.0f, 0.0f, 0.0f, 0.0f});
    carouselObject->SetActive(true);
    Frames(1);
    carousel->OnClickRight();
    // Longer than the whole cross-fade of about 0.8 seconds, so the next click finds the previous
    // change finished.
    RunRealSeconds(0.9);
    EXPECT_EQ(ShownTip(), Tip(2));
    EXPECT_EQ(Order().back(), Tip(1));
    carousel->OnClickLeft();
    RunRealSeconds(0.9);
    EXPECT_EQ(ShownTip(), Tip(1));
    carousel->OnClickLeft();
    RunRealSeconds(0.9);
    EXPECT_EQ(ShownTip(), Tip(4)) << "left from the first goes round to the last";
}

TEST_F(TipsTest, TheCrossFadeRunsOnRealTimeWhilePausedWithTheButtonsLocked) {
    carouselObject->SetActive(true);
    Frames(1);
    const std::string before = ShownTip();
    Time::SetTimeScale(0.0f);
    carousel->OnClickRight();
    EXPECT_FALSE(right->interactable);
    EXPECT_FALSE(left->interactable);
    RunRealSeconds(0.2);
    // Halfway through a fade-out of 0.4 seconds; the tolerance leaves room for the length of a
    // frame.
    EXPECT_NEAR(carousel->canvasGroup->alpha, 0.5f, 0.06f);
    EXPECT_EQ(ShownTip(), before) << "still fading out";
    RunRealSeconds(0.25);
    // At 0.45 seconds the tip has been exchanged and the fade-in is 0.05 seconds old, so alpha is
    // near 0.125.
    EXPECT_NE(ShownTip(), before);
    EXPECT_LT(carousel->canvasGroup->alpha, 0.2f);
    RunRealSeconds(0.4);
    EXPECT_FLOAT_EQ(carousel->canvasGroup->alpha, 1.0f);
    EXPECT_TRUE(right->interactable);
    EXPECT_TRUE(left->interactable);
}

TEST_F(TipsTest, AFadeCutShortLeavesTheCarouselWholeAndUsable) {
    carouselObject->SetActive(true);
    Frames(1);
    carousel->OnClickRight();
    RunRealSeconds(0.2);
    // Cuts the fade at about half alpha with the buttons locked. The checks follow with no frame
    // between, so the restoring has to happen during the deactivation itself.
    carouselObject->SetActive(false);
    EXPECT_FLOAT_EQ(carousel->canvasGroup->alpha, 1.0f);
    EXPECT_TRUE(right->interactable);
    EXPECT_TRUE(left->interactable);
}

TEST_F(TipsTest, OutsideTheMainMenuTheCarouselStandsSmaller) {
    FirstMonoScript::activeSceneName = "Level 65";
    carouselObject->SetActive(true);
    Frames(1);
    // The scale goes on the holder, the carousel's parent, and must be equal on both axes.
    EXPECT_FLOAT_EQ(holder->transform().localScale().x, 0.75f);
    EXPECT_FLOAT_EQ(holder->transform().localScale().y, 0.75f);
}

TEST_F(TipsTest, NoTipsShowNothing) {
    carousel->tips.clear();
    carouselObject->SetActive(true);
    Frames(1);
    // With an empty list there is no tip to rotate, so a click must neither touch the list nor
    // leave the buttons locked.
    carousel->OnClickRight();
    carousel->OnClickLeft();
    Frames(2);
    EXPECT_TRUE(carousel->allSpawnedTips.empty());
    EXPECT_TRUE(right->interactable);
}

// One table row. Cards fill the do places from the front: at strength 10000 the first two cards
// are absent, so "New Ship" stands at place 0 instead of 2.
struct AdviceCase {
    const char* name;
    float strength;
    float money;
    int ships;
    // The cards at do places 0, 1, 2 and the don't place 0 ("" none).
    std::array<const char*, 4> cards;
};

class AdviceCards : public InterfaceTest, public ::testing::WithParamInterface<AdviceCase> {
protected:
    void SetUp() override {
        InterfaceTest::SetUp();
        // The ship list is static, so it is kept here and put back in TearDown.
        saved = BuyShipButton::allSC;
        Saves::allSaves = AllSaves{};
    }
    void TearDown() override {
        BuyShipButton::allSC = saved;
        ShipSpawner::playerStrenght = 0.0f;
        Saves::allSaves = AllSaves{};
        InterfaceTest::TearDown();
    }
    std::vector<Handle<ShipController>> saved;
};

TEST_P(AdviceCards, StandAtTheirPlacesByStrengthMoneyAndShips) {
    const AdviceCase& c = GetParam();
    ShipSpawner::playerStrenght = c.strength;
    Saves::allSaves.floats["Money"] = c.money;
    // The handles are empty: the list's length is the input here.
    BuyShipButton::allSC.assign(static_cast<std::size_t>(c.ships), {});
    GameObject* panel = GameObject::Create("Advice");
    panel->SetActive(false);
    auto* advice = panel->AddComponent<DosAndDonts>();
    std::vector<Transform*> places;
    // Places lie ten units apart so a card at the wrong one is noticed. The first three are do
    // places, the fourth is the don't place.
    for (int i = 0; i < 4; ++i) {
        GameObject* place = GameObject::Create("Place " + std::to_string(i), &panel->transform());
        place->transform().SetPosition({10.0f * i, 5.0f, 0.0f});
        places.push_back(&place->transform());
        (i < 3 ? advice->dosPositions : advice->dontsPositions).emplace_back(&place->transform());
    }
    for (auto [field, name] : {std::pair{&DosAndDonts::acceptNCompleteMissions, "Missions"},
                               {&DosAndDonts::startBuildingReputation, "Reputation"},
                               {&DosAndDonts::buildANewShip, "New Ship"},
                               {&DosAndDonts::dontMessWithBigShips, "Big Ships"}}) {
        GameObject* card = GameObject::Create(name);
        card->SetActive(false);
        card->SetActive(true);
        advice->*field = card;
    }
    panel->SetActive(true);
    Frames(1);
    for (int i = 0; i < 4; ++i) {
        const std::string expected = c.cards[static_cast<std::size_t>(i)];
        // Stops the test on a mismatch, because GetChild(0) below needs a child; the exact count
        // also catches a card placed twice.
        ASSERT_EQ(places[i]->childCount(), expected.empty() ? 0 : 1) << c.name << " place " << i;
        if (expected.empty()) continue;
        const GameObject& card = places[i]->GetChild(0)->gameObject();
        EXPECT_EQ(card.name(), expected + "(Clone)") << c.name;
        EXPECT_EQ(card.transform().position(), places[i]->position());
    }
}

// The rows sit on the limits: money of 10001 brings "New Ship" and 10000 does not, while strength
// of exactly 10000 already drops "Missions" and "Reputation".
INSTANTIATE_TEST_SUITE_P(
    Fleets, AdviceCards,
    ::testing::Values(AdviceCase{"WeakRichOneShip", 9000.0f, 10001.0f, 1, {"Missions", "Reputation", "New Ship", "Big Ships"}},
                      AdviceCase{"StrengthExactlyTenThousand", 10000.0f, 20000.0f, 1, {"New Ship", "", "", "Big Ships"}},
                      AdviceCase{"MoneyExactlyTenThousand", 9000.0f, 10000.0f, 1, {"Missions", "Reputation", "", "Big Ships"}},
                      AdviceCase{"TwoShips", 9000.0f, 50000.0f, 2, {"Missions", "Reputation", "", "Big Ships"}},
                      AdviceCase{"Strong", 12000.0f, 50000.0f, 3, {"", "", "", ""}},
                      AdviceCase{"Middling", 11000.0f, 500.0f, 1, {"", "", "", "Big Ships"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fleet::testing
