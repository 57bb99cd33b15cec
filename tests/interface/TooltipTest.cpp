// Tooltips: where their text comes from, the pointer's rest before the panel shows, the panel kept
// inside its canvas, the faction icons' stance, and the touch panel.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"
#include "game/interface/Tooltip.h"
#include "game/interface/TooltipManager.h"
#include "game/state/Helper.h"
#include "game/state/Saves.h"
#include "tests/interface/InterfaceFixture.h"

using namespace engine;

namespace fleet::testing {
namespace {

// Drives tooltip sources with pointer positions fed through the input and the frame loop, and
// reads the result back from the manager through Shown. A test builds the manager first, then a
// source that stays inactive until its text is set, activates it, and moves the pointer with Step
// and StayFor. On a touch device the same sources are reached through a button and a separate
// panel instead. The touch flag and the saves are static, so they are reset around each test and
// set before the objects that depend on them are made.
LocalizedString UI(const std::string& key) { return {"UI", key}; }

class TooltipTest : public InterfaceTest {
protected:
    void SetUp() override {
        InterfaceTest::SetUp();
        Saves::isTouchDevice = false;
        Saves::allSaves = AllSaves{};
        floatingCanvas = GameObject::Create("Tooltip Canvas");
        floatingCanvas->AddComponent<RectTransform>();
        // The high sorting order draws the floating panel above the page's own canvas.
        floatingCanvas->AddComponent<Canvas>()->sortingOrder = 50;
        // The touch panel hangs on the ordinary canvas, because the floating canvas is switched
        // off on a touch device and would hide it too.
        touchPanel = Element("Touch Panel", canvas, {0.0f, 300.0f}, {600.0f, 60.0f});
        touchPanel->SetActive(false);
        // Must stay the panel's first child: MakeManager and the touch test both find the text
        // with GetChild(0).
        GameObject* touchText = Element("Text", touchPanel, {0.0f, 0.0f}, {580.0f, 50.0f});
        touchText->AddComponent<Text>();
    }

    void TearDown() override {
        Saves::isTouchDevice = false;
        Saves::allSaves = AllSaves{};
        InterfaceTest::TearDown();
    }

    TooltipManager* MakeManager() {
        GameObject* panel = GameObject::Create("Tooltip", &floatingCanvas->transform());
        auto* rect = panel->AddComponent<RectTransform>();
        // With anchors and pivot in the bottom left corner, anchoredPosition counts from the
        // canvas corner, so it can be compared directly with the pointer's position.
        rect->SetAnchorMin({0.0f, 0.0f});
        rect->SetAnchorMax({0.0f, 0.0f});
        rect->SetPivot({0.0f, 0.0f});
        GameObject* background = GameObject::Create("Background", &panel->transform());
        auto* backgroundRect = background->AddComponent<RectTransform>();
        backgroundRect->SetAnchorMin({0.0f, 0.0f});
        backgroundRect->SetAnchorMax({0.0f, 0.0f});
        backgroundRect->SetPivot({0.0f, 0.0f});
        background->AddComponent<Image>();
        GameObject* text = GameObject::Create("Text", &panel->transform());
        text->AddComponent<RectTransform>()->SetSizeDelta({400.0f, 30.0f});
        text->AddComponent<Text>()->fontSize = 20;
        // Added last, when Background and Text exist: the fixture never assigns backgroundRect or
        // contentText, yet the tests read both from the manager.
        auto* manager = panel->AddComponent<TooltipManager>();
        manager->infoPanelTouch = touchPanel;
        manager->contentTextTouch = touchPanel->transform().GetChild(0)->gameObject().GetComponent<Text>();
        return manager;
    }

    // Comes back inactive so the test can set the content before the tooltip wakes and settles its
    // text.
    GameObject* Source(const std::string& name, Vector2 at) {
        GameObject* element = Element(name, canvas, at, {120.0f, 60.0f});
        element->SetActive(false);
        element->AddComponent<Tooltip>();
        return element;
    }

    // A faction icon: the source on the button, the coloured picture its first child.
    Tooltip* FactionIcon(bool faction2) {
        GameObject* element = Element("Faction", canvas, {0.0f, 0.0f}, {64.0f, 64.0f});
        element->SetActive(false);
        GameObject* icon = Element("Icon", element, {0.0f, 0.0f}, {56.0f, 56.0f});
        // Lets the pointer pass through the picture to the element beneath, which carries the
        // tooltip.
        icon->GetComponent<Image>()->raycastTarget = false;
        auto* tooltip = element->AddComponent<Tooltip>();
        tooltip->content = UI(faction2 ? "SideFaction2" : "SideFaction1");
        tooltip->isFaction1 = !faction2;
        tooltip->isFaction2 = faction2;
        tooltip->faction1 = UI("SideFaction1");
        tooltip->faction2 = UI("SideFaction2");
        tooltip->pirates = UI("SidePirate");
        tooltip->vorrax = UI("SideVorrax");
        tooltip->hostile = UI("StanceHostile");
        tooltip->neutral = UI("StanceNeutral");
        tooltip->ally = UI("StanceAllied");
        return tooltip;
    }

    // The picture's colour is what tells the tooltip the player's stance, so tests set it through
    // here.
    static Image* IconOf(Tooltip& tooltip) {
        return tooltip.transform().GetChild(0)->gameObject().GetComponent<Image>();
    }

    // A missing manager and a switched-off panel read the same, so a test needs one expected value
    // for "nothing shown".
    std::string Shown() const {
        auto* manager = TooltipManager::Instance.get();
        return manager && manager->gameObject().activeSelf() ? manager->contentText->text : std::string("(hidden)");
    }

    GameObject* floatingCanvas = nullptr;
    GameObject* touchPanel = nullptr;
};

TEST_F(TooltipTest, TheTextIsTheLocalizedContentElseTheCodeSetTextElseTheSourceSwitchesOff) {
    MakeManager();
    GameObject* localized = Source("Localized", {-300.0f, 0.0f});
    localized->GetComponent<Tooltip>()->content = UI("SideFaction1");
    // Set beside the localized content to prove that the content wins when both are present.
    localized->GetComponent<Tooltip>()->textContent = "ignored";
    GameObject* byCode = Source("By Code", {0.0f, 0.0f});
    byCode->GetComponent<Tooltip>()->textContent = "Mission: Defend";
    GameObject* empty = Source("Empty", {300.0f, 0.0f});
    for (GameObject* o : {localized, byCode, empty}) o->SetActive(true);
    Frames(1);
    EXPECT_EQ(localized->GetComponent<Tooltip>()->tooltipText, "Faction 1");
    EXPECT_EQ(byCode->GetComponent<Tooltip>()->tooltipText, "Mission: Defend");
    // The component switches itself off, not its object, so the element stays on the page without
    // a tooltip.
    EXPECT_FALSE(empty->GetComponent<Tooltip>()->enabled());

    StayFor(CentreOf(*empty), 1.0);
    EXPECT_EQ(Shown(), "(hidden)");
}

TEST_F(TooltipTest, ThePanelShowsOnlyAfterThePointerHasRestedHalfASecondOfRealTime) {
    MakeManager();
    GameObject* source = Source("Source", {0.0f, 0.0f});
    source->GetComponent<Tooltip>()->textContent = "Pause the game";
    source->SetActive(true);
    Time::SetTimeScale(0.0f);
    // Parks the pointer away from the source so the next move onto it counts as an arrival.
    Step({5.0f, 5.0f});

    // The rest of 0.4 seconds and the 0.3 seconds spent elsewhere add up to more than half a
    // second, so a timer that went on running after the pointer left would show the panel.
    StayFor(CentreOf(*source), 0.4);
    Step({5.0f, 5.0f});
    StayFor({5.0f, 5.0f}, 0.3);
    EXPECT_EQ(Shown(), "(hidden)") << "left before the rest was over";

    // A new rest starts from zero, so it needs its own full half second; game time is stopped, so
    // the delay has to count real time.
    StayFor(CentreOf(*source), 0.55);
    EXPECT_EQ(Shown(), "Pause the game");
    Step({5.0f, 5.0f});
    EXPECT_EQ(Shown(), "(hidden)") << "the pointer left";
}

TEST_F(TooltipTest, APressOrEscapeHidesThePanel) {
    MakeManager();
    GameObject* source = Source("Source", {0.0f, 0.0f});
    source->GetComponent<Tooltip>()->textContent = "Speed up";
    source->SetActive(true);
    const Vector2 at = CentreOf(*source);
    StayFor(at, 0.6);
    ASSERT_EQ(Shown(), "Speed up");
    // The pointer does not move, so it is the press that hides the panel.
    Step(at, +1);
    EXPECT_EQ(Shown(), "(hidden)");
    Step(at, -1);

    // Leaving and coming back starts a fresh rest after the press.
    Step({5.0f, 5.0f});
    StayFor(at, 0.6);
    ASSERT_EQ(Shown(), "Speed up");
    // Step carries no keys, so this frame is fed by hand. The mouse is kept at the same point, so
    // that Escape and not a departing pointer explains the hiding.
    Input::BeginFrame();
    Input::FeedKey(KeyCode::Escape, true);
    Input::FeedMouseMove(at);
    World::Get().Frame(1.0 / 60.0);
    EXPECT_EQ(Shown(), "(hidden)");
}

TEST_F(TooltipTest, TheBackgroundFitsTheTextAndThePanelStaysInsideTheCanvasAtTheRightAndTop) {
    TooltipManager* manager = MakeManager();
    Frames(1);
    // Called directly to skip the rest, since only size and position matter here.
    manager->Show("A rather long explanation of a setting");
    const Text& text = *manager->contentText;
    const Vector2 background = manager->backgroundRect->size();
    // The background is 16 units wider and 12 units higher than the text prefers.
    EXPECT_FLOAT_EQ(background.x, text.preferredWidth() + 16.0f);
    EXPECT_FLOAT_EQ(background.y, text.preferredHeight() + 12.0f);

    Step({100.0f, 200.0f});
    EXPECT_EQ(manager->anchoredPosition, (Vector2{100.0f, 200.0f})) << "free: at the pointer";

    // Five pixels from the corner the panel would stick out, so it is pushed back by its own size
    // from each edge.
    Step({kScreenWidth - 5.0f, kScreenHeight - 5.0f});
    EXPECT_FLOAT_EQ(manager->anchoredPosition.x, kScreenWidth - background.x);
    EXPECT_FLOAT_EQ(manager->anchoredPosition.y, kScreenHeight - background.y);
    const Rect panel = manager->backgroundRect->ScreenRect();
    // Half a pixel of slack for rounding in the screen rectangle.
    EXPECT_LE(panel.xMax(), kScreenWidth + 0.5f);
    EXPECT_LE(panel.yMax(), kScreenHeight + 0.5f);
}

TEST_F(TooltipTest, OnAScaledCanvasThePointerIsMeasuredInCanvasUnits) {
    auto* scaler = floatingCanvas->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    // The reference is twice the test screen in each direction, so one pixel is two canvas units
    // and (300, 100) becomes (600, 200). That point is far enough from the edges for the panel not
    // to be pushed back.
    scaler->referenceResolution = {2560.0f, 1440.0f};
    TooltipManager* manager = MakeManager();
    Frames(1);
    manager->Show("Half size");
    Step({300.0f, 100.0f});
    EXPECT_FLOAT_EQ(manager->anchoredPosition.x, 600.0f);
    EXPECT_FLOAT_EQ(manager->anchoredPosition.y, 200.0f);
}

struct StanceCase {
    Color color;
    const char* shown;
};

class FactionStances : public TooltipTest, public ::testing::WithParamInterface<StanceCase> {};

TEST_P(FactionStances, AFactionIconNamesItsSideAndThePlayersStanceByItsColour) {
    MakeManager();
    Tooltip* tooltip = FactionIcon(true);
    tooltip->gameObject().SetActive(true);
    Frames(1);
    // Coloured after the source has woken, so the stance must be read when the pointer comes, not
    // once at the start.
    IconOf(*tooltip)->color = GetParam().color;
    StayFor(CentreOf(tooltip->gameObject()), 0.6);
    EXPECT_EQ(Shown(), GetParam().shown);
}

// White carries no stance, so the side's name stands alone without a dash.
INSTANTIATE_TEST_SUITE_P(Colours, FactionStances,
                         ::testing::Values(StanceCase{Helper::enemyColor, "Faction 2 - Hostile"},
                                           StanceCase{Helper::neutralColor, "Faction 2 - Neutral"},
                                           StanceCase{Helper::allyColor, "Faction 2 - Allied"},
                                           StanceCase{Color::white(), "Faction 2"}));

TEST_F(TooltipTest, AnIconMatchingNoStanceColourKeepsItsPreviousText) {
    MakeManager();
    Tooltip* tooltip = FactionIcon(false);
    tooltip->gameObject().SetActive(true);
    Frames(1);
    const Vector2 at = CentreOf(tooltip->gameObject());
    IconOf(*tooltip)->color = Helper::enemyColor;
    StayFor(at, 0.6);
    Step({5.0f, 5.0f});
    // The player's colour is none of the three stances nor white, so no new text is composed and
    // the one from the first visit is shown again.
    IconOf(*tooltip)->color = Helper::playerColor;
    StayFor(at, 0.6);
    EXPECT_EQ(Shown(), "Faction 1 - Hostile");
}

TEST_F(TooltipTest, AfterTheStoryTurnsTheLosingFactionsIconNamesTheHostileForce) {
    // Both keys are needed for the change of name: the story flag and the faction that lost. They
    // are set before the icons wake.
    Saves::allSaves.strings["VXCinematicOver"] = "True";
    Saves::allSaves.strings["LosingFaction"] = Helper::faction2;
    MakeManager();
    Tooltip* loser = FactionIcon(true);
    Tooltip* winner = FactionIcon(false);
    // FactionIcon puts each icon at the centre, so one is moved aside to let the pointer reach
    // them separately.
    RectTransform::Of(winner->gameObject())->SetAnchoredPosition({300.0f, 0.0f});
    loser->gameObject().SetActive(true);
    winner->gameObject().SetActive(true);
    Frames(1);
    // Both icons get the same colour, so a difference in the texts comes from the side's name
    // alone.
    IconOf(*loser)->color = Helper::allyColor;
    IconOf(*winner)->color = Helper::allyColor;
    StayFor(CentreOf(loser->gameObject()), 0.6);
    EXPECT_EQ(Shown(), "Vorrax - Allied");
    Step({5.0f, 5.0f});
    StayFor(CentreOf(winner->gameObject()), 0.6);
    EXPECT_EQ(Shown(), "Faction 1 - Allied");
}

TEST_F(TooltipTest, OnATouchDeviceTheElementsButtonShowsTheTouchPanelAndTheFloatingOneStaysHidden) {
    Saves::isTouchDevice = true;
    MakeManager();
    // The manager switches the floating canvas off as soon as it is made under the touch flag,
    // before a frame has run.
    EXPECT_FALSE(floatingCanvas->activeSelf());
    Tooltip* tooltip = FactionIcon(true);
    auto* button = tooltip->gameObject().AddComponent<Button>();
    // Starts disabled so the test can see that the tooltip enables the button while it switches
    // itself off.
    button->SetEnabled(false);
    button->onClick.AddListener([tooltip] { tooltip->ShowTouch(); });
    tooltip->gameObject().SetActive(true);
    Frames(1);
    EXPECT_FALSE(tooltip->enabled());
    EXPECT_TRUE(button->enabled());

    IconOf(*tooltip)->color = Helper::enemyColor;
    const Vector2 at = CentreOf(tooltip->gameObject());
    // Move, press and release in three frames make up a full click on the button.
    Step(at);
    Step(at, +1);
    Step(at, -1);
    ASSERT_TRUE(touchPanel->activeSelf());
    EXPECT_EQ(touchPanel->transform().GetChild(0)->gameObject().GetComponent<Text>()->text, "Faction 2 - Hostile");

    // The manager can still be reached through Instance although its canvas is switched off.
    TooltipManager::Instance->HideTouch();
    EXPECT_FALSE(touchPanel->activeSelf());
}

TEST_F(TooltipTest, OnATouchDeviceASourceWithoutAButtonKeepsThePointerWay) {
    Saves::isTouchDevice = true;
    MakeManager();
    GameObject* source = Source("Source", {0.0f, 0.0f});
    source->GetComponent<Tooltip>()->textContent = "Info";
    source->SetActive(true);
    Frames(1);
    // Without a button there is nothing to open the touch panel with, so the tooltip does not
    // switch itself off.
    EXPECT_TRUE(source->GetComponent<Tooltip>()->enabled());
}

}  // namespace
}  // namespace fleet::testing
