/*
 * Checks how reputation values are stored, limited and shown on the sliders, and how their stance
 * and colour are chosen. The fixture builds a mouse set and a touch set of three bars each and
 * hands them to a Reputation component, which shows the set that fits the device flag. A change
 * then runs from the component to the stored integer and the slider, whose value event drives the
 * gradient that sets fill and label. Device flag and stored values are static, so tests set them
 * before building the component.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/ui/PointerEventData.h"
#include "game/galaxy/MapNodes.h"
#include "game/state/Reputation.h"
#include "game/state/ReputationBar.h"
#include "game/state/Saves.h"
#include "game/state/SliderGradient.h"
#include "tests/support/EngineFixture.h"

using namespace fleet;
using engine::Color;
using engine::GameObject;
using Stance = SliderGradient::Stance;

namespace {

// The three colours are the gradient's stops at its start, middle and end.
const Color kRed = Color::From8Bit(190, 33, 33);
const Color kYellow = Color::From8Bit(212, 193, 0);
const Color kGreen = Color::From8Bit(0, 224, 122);

struct Bar {
    engine::Slider* slider = nullptr;
    engine::Text* label = nullptr;
    engine::Image* fill = nullptr;
};

class ReputationTest : public fleet::testing::EngineTest {
protected:
    // One reputation slider as the interface holds it: inactive until chosen, its value change
    // bound to the gradient.
    static Bar MakeBar(const std::string& name, bool pirates) {
        Bar bar;
        GameObject* object = GameObject::Create(name);
        object->SetActive(false);
        bar.slider = object->AddComponent<engine::Slider>();
        // The range is symmetric, so a reputation of 0 sits at the middle of the gradient.
        bar.slider->SetMinValue(-100.0f);
        bar.slider->SetMaxValue(100.0f);
        bar.slider->SetWholeNumbers(true);
        bar.label = GameObject::Create("Label", &object->transform())->AddComponent<engine::Text>();
        bar.fill = GameObject::Create("Fill", &object->transform())->AddComponent<engine::Image>();
        auto* gradient = object->AddComponent<SliderGradient>();
        gradient->image = bar.fill;
        gradient->text = bar.label;
        // Stop positions run from 0 to 1 while values run from -100 to 100: a value v sits at (v +
        // 100) / 200, which puts 0 at 0.5, on yellow.
        gradient->color = {GradientColorKey{0.0f, kRed}, GradientColorKey{0.5f, kYellow}, GradientColorKey{1.0f, kGreen}};
        gradient->hostileLocalized = {"UI", "StanceHostile"};
        gradient->neautralLocalized = {"UI", "StanceNeutral"};
        gradient->friendlyLocalized = {"UI", "StanceFriendly"};
        gradient->alliedLocalized = {"UI", "StanceAllied"};
        gradient->isPirateSlider = pirates;
        // Without this binding a new slider value would leave colour and label as they were.
        bar.slider->onValueChanged.AddListener([gradient](float value) { gradient->ChangeColor(value); });
        return bar;
    }
    Reputation* MakeReputation() {
        GameObject* object = GameObject::Create("Reputation");
        // Kept inactive while the sliders and objectives are assigned; activated at the end, the
        // component finds them all in place.
        object->SetActive(false);
        auto* reputation = object->AddComponent<Reputation>();
        for (int i = 0; i < 3; ++i) {
            // The last of the three bars is the pirates', whose stance follows other bounds.
            bool pirates = i == 2;
            pc[i] = MakeBar("PC " + std::to_string(i), pirates);
            touch[i] = MakeBar("Touch " + std::to_string(i), pirates);
        }
        reputation->sliderFaction1PC = pc[0].slider;
        reputation->sliderFaction2PC = pc[1].slider;
        reputation->sliderPiratePC = pc[2].slider;
        reputation->sliderFaction1Touch = touch[0].slider;
        reputation->sliderFaction2Touch = touch[1].slider;
        reputation->sliderPirateTouch = touch[2].slider;
        reputation->mainObjectives = GameObject::Create("Objectives")->AddComponent<MainObjectives>();
        object->SetActive(true);
        return reputation;
    }
    // Throws when the key is absent, so a value that was never stored fails the test rather than
    // reading as 0.
    static int Stored(const std::string& key) { return Saves::allSaves.ints.at(key); }

    Bar pc[3], touch[3];
};

// With no keys stored, 0 reads as Neutral for the two factions but Hostile for the pirates; stored
// values are shown as they are and not reset.
TEST_F(ReputationTest, TheKeysAreCreatedAtZeroAndShownOnTheTouchSet) {
    struct Case {
        std::map<std::string, std::int32_t> stored;
        int shown[3];
        std::string labels[3];
    };
    std::vector<Case> cases = {
        {{}, {0, 0, 0}, {"Neutral", "Neutral", "Hostile"}},
        {{{"ReputationFaction1", 30}, {"ReputationFaction2", -60}, {"ReputationPirate", 55}},
         {30, -60, 55},
         {"Friendly", "Hostile", "Allied"}},
    };
    for (const auto& c : cases) {
        // A fresh scene per case keeps the bars and component of the case before from taking part.
        engine::World::Get().NewEmptyScene("Level 3");
        Saves::isTouchDevice = true;
        Saves::allSaves = AllSaves();
        Saves::allSaves.ints = c.stored;
        MakeReputation();
        const char* keys[3] = {"ReputationFaction1", "ReputationFaction2", "ReputationPirate"};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Stored(keys[i]), c.shown[i]);
            EXPECT_TRUE(touch[i].slider->gameObject().activeSelf());
            // Exactly one of the two sets may be visible, so the mouse bar of the same index has
            // to stay hidden.
            EXPECT_FALSE(pc[i].slider->gameObject().activeSelf());
            EXPECT_EQ(touch[i].slider->value(), c.shown[i]);
            EXPECT_EQ(touch[i].label->text, c.labels[i]) << keys[i];
            EXPECT_EQ(touch[i].label->outlineWidth, 0.32f);
        }
    }
    // Creating the missing keys in the first case must not be reported as an error.
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(ReputationTest, ChangesAreClampedShownAndCheckTheObjectives) {
    Saves::isTouchDevice = true;
    Reputation* reputation = MakeReputation();
    struct Case {
        // A pointer to the member function lets one table cover all three change methods.
        void (Reputation::*change)(int);
        const char* key;
        int slider;
        int start, add, stored;
    };
    // The sum is held between -100 and 100: 90 + 30 gives 100 and 0 - 250 gives -100. Adding
    // INT_MAX to 100 or INT_MIN to -100 exceeds the int range, so a plain int addition before the
    // clamp would overflow.
    std::vector<Case> cases = {
        {&Reputation::ChangeReputationF1, "ReputationFaction1", 0, 90, 30, 100},
        {&Reputation::ChangeReputationF2, "ReputationFaction2", 1, 0, -250, -100},
        {&Reputation::ChangeReputationPirate, "ReputationPirate", 2, 10, -5, 5},
        {&Reputation::ChangeReputationF1, "ReputationFaction1", 0, 100, INT_MAX, 100},
        {&Reputation::ChangeReputationPirate, "ReputationPirate", 2, -100, INT_MIN, -100},
    };
    for (const auto& c : cases) {
        Saves::allSaves.ints[c.key] = c.start;
        // Cleared for each case, so the objectives message found below belongs to this change.
        log.Clear();
        (reputation->*c.change)(c.add);
        EXPECT_EQ(Stored(c.key), c.stored) << c.key << " " << c.start << " + " << c.add;
        EXPECT_EQ(touch[c.slider].slider->value(), c.stored);
        EXPECT_TRUE(log.Contains("MainObjectives: Check with the red dot on"));
    }
}

TEST_F(ReputationTest, StancesFollowTheirBounds) {
    struct Case {
        float value;
        Stance faction, pirates;
    };
    // Values on both sides of each bound. Factions are hostile up to -25 and neutral from -24 to
    // 24; pirates have no neutral band and stay hostile up to 24. From 25 both are friendly and
    // from 50 allied.
    std::vector<Case> cases = {
        {-100, Stance::Hostile, Stance::Hostile}, {-25, Stance::Hostile, Stance::Hostile},
        {-24, Stance::Neutral, Stance::Hostile},  {0, Stance::Neutral, Stance::Hostile},
        {24, Stance::Neutral, Stance::Hostile},   {25, Stance::Friendly, Stance::Friendly},
        {49, Stance::Friendly, Stance::Friendly}, {50, Stance::Allied, Stance::Allied},
        {100, Stance::Allied, Stance::Allied},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SliderGradient::StanceOf(c.value, false), c.faction) << c.value;
        EXPECT_EQ(SliderGradient::StanceOf(c.value, true), c.pirates) << c.value;
    }
}

TEST_F(ReputationTest, TheFillTakesTheGradientAtTheValuesPlace) {
    Saves::isTouchDevice = false;
    MakeReputation();
    struct Case {
        float value;
        Color fill;
    };
    // The value 50 sits at (50 + 100) / 200 = 0.75, halfway between the yellow stop at 0.5 and the
    // green one at 1, hence the mix with 0.5.
    std::vector<Case> cases = {{-100, kRed}, {0, kYellow}, {100, kGreen}, {50, Color::Lerp(kYellow, kGreen, 0.5f)}};
    for (const auto& c : cases) {
        // Setting the slider is enough, since its change event calls the gradient.
        pc[0].slider->SetValue(c.value);
        EXPECT_EQ(pc[0].fill->color, c.fill) << c.value;
    }
    EXPECT_TRUE(pc[0].slider->gameObject().activeSelf()) << "the pointer set away from touch";
}

TEST_F(ReputationTest, TheEndOfTheSceneClearsTheSectorCounts) {
    Reputation* reputation = MakeReputation();
    MapNodes::faction1TotalSectors = 20;
    MapNodes::faction2TotalSectors = 18;
    MapNodes::piratesTotalSectors = 7;
    // Another page hides the in-game page that holds the component; the counts stay.
    reputation->gameObject().SetActive(false);
    // 20 + 18 + 7 = 45, so hiding alone has cleared none of the three counts; tying the clearing
    // to deactivation would break this.
    EXPECT_EQ(MapNodes::faction1TotalSectors + MapNodes::faction2TotalSectors + MapNodes::piratesTotalSectors, 45);
    // Replacing the scene destroys the component, and that is when the static counts return to 0.
    engine::World::Get().NewEmptyScene("Level 4");
    EXPECT_EQ(MapNodes::faction1TotalSectors + MapNodes::faction2TotalSectors + MapNodes::piratesTotalSectors, 0);
}

TEST_F(ReputationTest, ABarTurnsTransparentUnderThePointer) {
    auto* image = GameObject::Create("Bar")->AddComponent<engine::Image>();
    image->color = kGreen;
    auto* bar = image->gameObject().AddComponent<ReputationBar>();
    // One frame lets the bar start before the first pointer event reaches it.
    Frames(1);
    engine::PointerEventData pointer;
    bar->OnPointerEnter(pointer);
    // Only the alpha changes, so the colour can come back in full when the pointer leaves.
    EXPECT_EQ(image->color, kGreen.WithAlpha(0.0f));
    bar->OnPointerExit(pointer);
    EXPECT_EQ(image->color, kGreen);
}

}  // namespace
