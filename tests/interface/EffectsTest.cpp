// The small interface effects: their timings on real or game time, with the game paused or not.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/interface/AnimateUpward.h"
#include "game/interface/BlinkText.h"
#include "game/interface/CheckWhoDisablingThis.h"
#include "game/interface/DisableThisAfter.h"
#include "game/interface/SliderText.h"
#include "game/interface/Spinner.h"
#include "game/interface/TextField.h"
#include "game/interface/ToggleEffect.h"
#include "tests/interface/InterfaceFixture.h"

using namespace engine;

namespace fleet::testing {
namespace {

// The height at which a message wakes. It is not zero, so a return to the origin cannot pass for a
// return to the wake position.
constexpr float kStartY = 10.0f;

class EffectsTest : public InterfaceTest {
protected:
    // A hidden message at its wake position, with an optional transparency group.
    GameObject* Message(bool withGroup) {
        GameObject* message = GameObject::Create("Message");
        message->SetActive(false);
        message->transform().SetLocalPosition({3.0f, kStartY, 0.0f});
        if (withGroup) message->AddComponent<CanvasGroup>();
        message->AddComponent<AnimateUpward>();
        return message;
    }
};

TEST_F(EffectsTest, ARisingMessageClimbsOnRealTimeWhilePausedThenHidesAtItsWakePosition) {
    GameObject* message = Message(false);
    // With game time stopped, any climb must come from real time.
    Time::SetTimeScale(0.0f);
    message->SetActive(true);
    RunRealSeconds(0.5);
    // Half a second lifts it by 12.5, a rate of 25 units a second.
    EXPECT_NEAR(message->transform().localPosition().y, kStartY + 12.5f, 0.5f);
    EXPECT_FLOAT_EQ(message->transform().localPosition().x, 3.0f);
    // At 0.95 s it still shows and at 1.05 s it is gone, which brackets a life of one second.
    RunRealSeconds(0.45);
    EXPECT_TRUE(message->activeSelf());
    RunRealSeconds(0.1);
    EXPECT_FALSE(message->activeSelf());
    EXPECT_FLOAT_EQ(message->transform().localPosition().y, kStartY);
}

// Without a return to the wake position the second showing would begin near the top of the first
// climb, so the height is checked one frame into each showing.
TEST_F(EffectsTest, ARisingMessageShownTwiceStartsFromItsWakePositionEachTime) {
    GameObject* message = Message(false);
    for (int showing = 0; showing < 2; ++showing) {
        message->SetActive(true);
        Frames(1);
        EXPECT_LT(message->transform().localPosition().y, kStartY + 1.0f) << showing;
        RunRealSeconds(1.1);
        EXPECT_FALSE(message->activeSelf()) << showing;
    }
}

TEST_F(EffectsTest, AnInterfaceMessageShownAgainRisesFromWhereItsRectangleWoke) {
    // An interface element is placed by its anchored position, so this test reads that instead of
    // the local position used for plain objects.
    GameObject* message = Element("Message", canvas, {0.0f, 100.0f}, {200.0f, 40.0f});
    message->SetActive(false);
    message->AddComponent<AnimateUpward>();
    // This frame passes while the message is still hidden; it wakes only when it is shown below.
    Frames(1);
    message->SetActive(true);
    RunRealSeconds(1.1);
    ASSERT_FALSE(message->activeSelf());
    message->SetActive(true);
    Frames(2);
    // The two bounds allow for two frames of climbing from 100 but not for a start at the height
    // of the first showing, nor for one below the wake position.
    EXPECT_LT(RectTransform::Of(*message)->anchoredPosition().y, 102.0f);
    EXPECT_GE(RectTransform::Of(*message)->anchoredPosition().y, 100.0f);
}

// The transparency traces a triangle over one second: 0 at the start, 0.5 at 0.25 s, 1 at 0.5 s
// and 0.5 again at 0.75 s. At 1.05 s the message is hidden and back in place.
TEST_F(EffectsTest, AMessageWithAGroupFadesInForHalfItsTimeAndOutForTheOtherHalf) {
    GameObject* message = Message(true);
    auto* group = message->GetComponent<CanvasGroup>();
    Time::SetTimeScale(0.0f);
    message->SetActive(true);
    // Checked before any frame runs, so the message must already be transparent on being shown and
    // cannot flash at full strength.
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    RunRealSeconds(0.25);
    EXPECT_NEAR(group->alpha, 0.5f, 0.05f);
    RunRealSeconds(0.25);
    EXPECT_NEAR(group->alpha, 1.0f, 0.05f);
    RunRealSeconds(0.25);
    EXPECT_NEAR(group->alpha, 0.5f, 0.05f);
    RunRealSeconds(0.3);
    EXPECT_FALSE(message->activeSelf());
    EXPECT_FLOAT_EQ(message->transform().localPosition().y, kStartY);
}

TEST_F(EffectsTest, ABlinkingTextFollowsASmoothPingPongOfGameTimeAndStandsStillWhilePaused) {
    GameObject* label = Element("Label", canvas, {0.0f, 0.0f}, {100.0f, 30.0f});
    label->AddComponent<Text>()->color = Color{0.2f, 0.4f, 0.6f, 1.0f};
    auto* blink = label->AddComponent<BlinkText>();
    RunGameSeconds(0.25);
    const float p = blink->pingPong;
    // Game time modulo 2 equals the ping-pong value only during the rising first second of each
    // two, which is where 0.25 s falls.
    EXPECT_NEAR(p, Time::time() - 2.0f * std::floor(Time::time() / 2.0f), 1e-4f);
    // The smooth step p * p * (3 - 2p) flattens both ends of the swing; p = 0.25 gives 0.0625 *
    // 2.5 = 0.15625.
    EXPECT_NEAR(blink->alpha, p * p * (3.0f - 2.0f * p), 1e-5f);
    const Color shown = label->GetComponent<Text>()->color;
    // Blinking replaces only the transparency; the blue chosen above has to survive.
    EXPECT_FLOAT_EQ(shown.b, 0.6f);
    EXPECT_FLOAT_EQ(shown.a, blink->alpha);

    RunGameSeconds(1.0);
    // Past one second the value falls as 2 - t, so at about 1.25 s it is near 0.75.
    EXPECT_NEAR(blink->pingPong, 2.0f - Time::time(), 1e-3f) << "on its way back";

    Time::SetTimeScale(0.0f);
    const float held = blink->alpha;
    RunRealSeconds(0.5);
    EXPECT_FLOAT_EQ(blink->alpha, held);
}

TEST_F(EffectsTest, ASpinnerTurnsAHundredDegreesASecondOfGameTimeAndNotWhilePaused) {
    auto* spinner = GameObject::Create("Spinner")->AddComponent<Spinner>();
    RunGameSeconds(0.5);
    const float turned = spinner->transform().localEulerAngles().z;
    // The expected angle is worked out from the clock and not from the requested 0.5 s, because
    // whole frames may not add up to exactly that. The turn is near 50 degrees, well before an
    // angle would wrap.
    EXPECT_NEAR(turned, 100.0f * Time::time(), 0.5f);
    Time::SetTimeScale(0.0f);
    RunRealSeconds(1.0);
    EXPECT_FLOAT_EQ(spinner->transform().localEulerAngles().z, turned);
}

// A slider value, whether the percent form is wanted, and the exact text expected.
struct SliderTextCase {
    float value;
    bool showPercent;
    const char* shown;
};

class SliderLabels : public EffectsTest, public ::testing::WithParamInterface<SliderTextCase> {};

TEST_P(SliderLabels, ShowTheValueInItsShortestForm) {
    const SliderTextCase c = GetParam();
    GameObject* slider = Element("Slider", canvas, {0.0f, 0.0f}, {200.0f, 20.0f});
    auto* control = slider->AddComponent<Slider>();
    // The maximum is raised before the value is set, so that 25 lies inside the slider's range.
    control->SetMaxValue(100.0f);
    control->SetValue(c.value);
    GameObject* label = Element("Value", canvas, {0.0f, 40.0f}, {100.0f, 30.0f});
    label->AddComponent<Text>();
    auto* sliderText = label->AddComponent<SliderText>();
    sliderText->showPercent = c.showPercent;
    sliderText->UpdateValue(control);
    EXPECT_EQ(label->GetComponent<Text>()->text, c.shown);
}

// Whole numbers appear without a decimal point, and the percent form puts a plus sign even before
// zero.
INSTANTIATE_TEST_SUITE_P(Values, SliderLabels,
                         ::testing::Values(SliderTextCase{25.0f, true, "+25 %"}, SliderTextCase{25.0f, false, "25"},
                                           SliderTextCase{0.5f, false, "0.5"}, SliderTextCase{0.0f, true, "+0 %"}));

TEST_F(EffectsTest, ASliderLabelBoundInContentFollowsTheSlider) {
    GameObject* slider = Element("Slider", canvas, {0.0f, 0.0f}, {200.0f, 20.0f});
    auto* control = slider->AddComponent<Slider>();
    GameObject* label = Element("Value", canvas, {0.0f, 40.0f}, {100.0f, 30.0f});
    label->AddComponent<Text>();
    label->AddComponent<SliderText>();
    // The call names its component and method as text, as content does, and hands over the
    // slider's object; UpdateValue must therefore be found by name and receive the Slider found on
    // that object.
    PersistentCall call;
    call.target = label;
    call.component = "SliderText";
    call.method = "UpdateValue";
    call.argumentObject = slider;
    control->onValueChanged.persistentCalls.push_back(call);
    control->SetValue(0.75f);
    EXPECT_EQ(label->GetComponent<Text>()->text, "0.75");
}

TEST_F(EffectsTest, AToggleLookShowsOnePictureForOnAndTheOtherForOff) {
    GameObject* on = GameObject::Create("On");
    GameObject* off = GameObject::Create("Off");
    auto* look = GameObject::Create("Toggle")->AddComponent<ToggleEffect>();
    look->onImage = on;
    look->offImage = off;
    // Off is tried first because both pictures begin active: each call has to hide one and show
    // the other.
    look->Toggle(false);
    EXPECT_FALSE(on->activeSelf());
    EXPECT_TRUE(off->activeSelf());
    look->Toggle(true);
    EXPECT_TRUE(on->activeSelf());
    EXPECT_FALSE(off->activeSelf());
}

TEST_F(EffectsTest, ATextFieldOnAButtonLightsGreenWhileEditedAndPressesTheButton) {
    GameObject* slot = Element("Slot", canvas, {0.0f, 0.0f}, {400.0f, 100.0f});
    int clicks = 0;
    // The button sits on the parent, so a click is counted only if pressing the field reaches the
    // button behind it.
    slot->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    GameObject* field = Element("Name Field", slot, {0.0f, 0.0f}, {200.0f, 40.0f});
    // A grey unlike the editing colour, so that both the change and the return to the field's own
    // colour can be seen.
    field->GetComponent<Image>()->color = Color{0.3f, 0.3f, 0.3f, 1.0f};
    field->AddComponent<InputField>();
    field->AddComponent<TextField>();
    // The pointer first moves over the field, then presses with +1 and releases with -1; together
    // these make one click.
    Step(CentreOf(*field));
    Step(CentreOf(*field), +1);
    Step(CentreOf(*field), -1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(field->GetComponent<Image>()->color, TextField::kEditingColor);

    field->GetComponent<InputField>()->DeactivateInputField();
    Frames(1);
    EXPECT_EQ(field->GetComponent<Image>()->color, (Color{0.3f, 0.3f, 0.3f, 1.0f}));
}

TEST_F(EffectsTest, APooledEffectHidesAfterItsTimeAndGoesBackUnderItsPool) {
    GameObject* pool = GameObject::Create("Pool");
    GameObject* effect = GameObject::Create("Effect", &pool->transform());
    auto* after = effect->AddComponent<DisableThisAfter>();
    after->disableThisAfter = 1.0f;
    // One frame under the pool lets the effect learn its parent before it is taken out. Reversing
    // the two steps would leave it no pool to return to.
    Frames(1);
    effect->transform().SetParent(nullptr);
    RunGameSeconds(0.9);
    EXPECT_TRUE(effect->activeSelf());
    // The running total is now past 1.1 s against a limit of 1 s.
    RunGameSeconds(0.2);
    EXPECT_FALSE(effect->activeSelf());
    EXPECT_EQ(effect->transform().parent(), &pool->transform());
}

TEST_F(EffectsTest, APooledEffectHiddenEarlyIsNotHiddenLaterByTheOldSchedule) {
    GameObject* effect = GameObject::Create("Effect");
    effect->AddComponent<DisableThisAfter>()->disableThisAfter = 1.0f;
    RunGameSeconds(0.6);
    // Hiding and showing again at 0.6 s must drop the first schedule, due at 1.0 s, and begin one
    // due at 1.6 s. The check at 1.2 s falls between the two and the last one, at 1.7 s, after
    // both.
    effect->SetActive(false);
    effect->SetActive(true);
    RunGameSeconds(0.6);
    EXPECT_TRUE(effect->activeSelf()) << "the first schedule would have hidden it by now";
    RunGameSeconds(0.5);
    EXPECT_FALSE(effect->activeSelf());
}

TEST_F(EffectsTest, APooledEffectStandsStillWhileTheGameIsPaused) {
    GameObject* effect = GameObject::Create("Effect");
    effect->AddComponent<DisableThisAfter>()->disableThisAfter = 0.5f;
    Time::SetTimeScale(0.0f);
    // Twice the effect's time passes in real seconds while its game clock stands still.
    RunRealSeconds(1.0);
    EXPECT_TRUE(effect->activeSelf());
}

TEST_F(EffectsTest, TheDebuggingAidLogsEachShowingAndHiding) {
    GameObject* watched = GameObject::Create("Watched");
    // The component is added to an active object, so the Enable line comes from this step and the
    // Disable line from the next.
    watched->AddComponent<CheckWhoDisablingThis>();
    watched->SetActive(false);
    EXPECT_TRUE(log.ContainsError("CheckWhoDisablingThis: Enable Watched"));
    EXPECT_TRUE(log.ContainsError("CheckWhoDisablingThis: Disable Watched"));
}

}  // namespace
}  // namespace fleet::testing
