/*
 * Checks the money counter, which keeps the amount in the shared save record and shows it in a
 * text that counts with a looping sound. The stored amount changes at once, while the text follows
 * over a second of real time, so the tests compare the two separately. The fixture drives the
 * silent mixer from the same unscaled clock as the frames. The last test follows a flag that
 * outlives scenes and depends on when the money object ends.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/state/GameResources.h"
#include "game/state/Saves.h"
#include "tests/support/EngineFixture.h"

using namespace fleet;
using engine::GameObject;

namespace {

class GameResourcesTest : public fleet::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto& mixer = engine::AudioMixer::Instance();
        mixer.Open(engine::AudioOutput::Silent);
        // Sound time follows the simulated real time, so it moves with the test's frames even at
        // time scale 0.
        mixer.SetClock([] { return engine::Time::unscaledTimeAsDouble(); });
    }
    void TearDown() override {
        // The clock is taken away before the engine it reads from is torn down.
        engine::AudioMixer::Instance().SetClock(nullptr);
        EngineTest::TearDown();
    }
    // The money text of a sector scene's interface, with its counting sound.
    GameResources* MakeMoney() {
        GameObject* object = GameObject::Create("Money Text");
        // Kept inactive while components are added, so the counter starts with its text, sound and
        // clip in place.
        object->SetActive(false);
        text = object->AddComponent<engine::Text>();
        sound = object->AddComponent<engine::AudioSource>();
        sound->clip = engine::Asset<engine::AudioClip>("Sounds/MoneyCount");
        sound->loop = true;
        auto* money = object->AddComponent<GameResources>();
        object->SetActive(true);
        return money;
    }
    // Runs frames of real time, collecting every distinct text shown.
    std::vector<std::string> Watch(double seconds, double frame = 0.1) {
        // The list opens with the text as it stood before the first frame, so a caller also sees
        // what the change itself wrote. Only neighbouring repeats are dropped; a value that
        // returns later is listed again.
        std::vector<std::string> shown{text->text};
        double end = engine::Time::unscaledTimeAsDouble() + seconds;
        // Whole frames are run, so the time may overrun: 0.95 seconds at 0.1 a frame takes ten.
        // The small slack keeps a rounding error in the summed time from adding one more.
        while (engine::Time::unscaledTimeAsDouble() + 1e-9 < end) {
            Frames(1, frame);
            if (shown.back() != text->text) shown.push_back(text->text);
        }
        return shown;
    }
    float Money() const { return Saves::allSaves.floats.at("Money"); }

    engine::Text* text = nullptr;
    engine::AudioSource* sound = nullptr;
};

TEST_F(GameResourcesTest, TheMoneyIsCreatedAtTheStartingAmountOnlyWhenAbsent) {
    struct Case {
        std::optional<float> stored;
        float money;
        std::string shown;
    };
    // A stored 0 stays 0, so it is the missing key and not an empty purse that brings the 5000.
    // Display rounds to the nearest whole number, 96.7 to 97, and -0.4 must read 0 without a minus
    // sign.
    std::vector<Case> cases = {{std::nullopt, 5000.0f, "5000"}, {0.0f, 0.0f, "0"}, {96.7f, 96.7f, "97"}, {-0.4f, -0.4f, "0"}};
    for (const auto& c : cases) {
        Saves::allSaves = AllSaves();
        if (c.stored) Saves::allSaves.floats["Money"] = *c.stored;
        // Objects of earlier cases stay in the scene, so the static instance and text have to move
        // on to the newest one.
        GameResources* money = MakeMoney();
        EXPECT_EQ(GameResources::instance.get(), money);
        EXPECT_EQ(GameResources::text.get(), text);
        EXPECT_EQ(Money(), c.money);
        EXPECT_EQ(text->text, c.shown);
    }
}

TEST_F(GameResourcesTest, AChangeCountsWholeNumbersOverASecondOfRealTimeWithItsSound) {
    Saves::allSaves.floats["Money"] = 100.0f;
    GameResources* money = MakeMoney();
    engine::Time::SetTimeScale(0.0f);  // real time: the count runs during a pause
    money->ChangeMoney(-3.3f);
    // The same float subtraction is repeated here, which lets the amounts be compared exactly.
    EXPECT_EQ(Money(), 100.0f - 3.3f);
    EXPECT_TRUE(sound->isPlaying());
    std::vector<std::string> shown = Watch(0.95);
    // While counting, fractions are cut off, so the last stretch from 97 down to 96.7 reads 96.
    // Only the end of the count rounds, which is why the text then goes back up to 97.
    EXPECT_EQ(shown, (std::vector<std::string>{"100", "99", "98", "97", "96"}));
    EXPECT_TRUE(sound->isPlaying());
    shown = Watch(0.2);
    EXPECT_EQ(shown.back(), "97") << "the stored 96.7 shown rounded at the end";
    EXPECT_FALSE(sound->isPlaying());
}

TEST_F(GameResourcesTest, ASecondChangeCountsFromTheAmountAfterTheFirst) {
    Saves::allSaves.floats["Money"] = 1000.0f;
    GameResources* money = MakeMoney();
    money->ChangeMoney(500.0f);
    Watch(0.5);
    EXPECT_LT(std::stoi(text->text), 1500);
    // The record already holds 1500 although the text shows less. With frames of 0.1 seconds the
    // first step adds a tenth of the 200, giving 1520.
    money->ChangeMoney(200.0f);
    // The new count starts from the amount after the first change, one frame's step along.
    EXPECT_EQ(text->text, "1520");
    EXPECT_TRUE(sound->isPlaying());
    std::vector<std::string> shown = Watch(1.2);
    // A first count still running beside the second would write values below 1500, so the range
    // shows that only one is at work.
    for (const auto& s : shown) {
        EXPECT_GE(std::stoi(s), 1500) << s;
        EXPECT_LE(std::stoi(s), 1700) << s;
    }
    EXPECT_EQ(shown.back(), "1700");
    EXPECT_EQ(Money(), 1700.0f);
}

TEST_F(GameResourcesTest, AChangeWhileTheTextIsHiddenShowsAtOnceWithoutSound) {
    GameResources* money = MakeMoney();
    money->gameObject().SetActive(false);
    money->ChangeMoney(-250.5f);
    // 5000 - 250.5 is 4749.5, which is shown rounded up, not cut to 4749.
    EXPECT_EQ(text->text, "4750");
    EXPECT_FALSE(sound->isPlaying());
    EXPECT_EQ(Money(), 4749.5f);
}

TEST_F(GameResourcesTest, HidingTheTextInTheMiddleOfACountShowsTheNewAmount) {
    GameResources* money = MakeMoney();
    money->ChangeMoney(1000.0f);
    Watch(0.3);
    // Hiding ends the count early, and the text must jump to the final amount, since showing it
    // again does not resume the count.
    money->gameObject().SetActive(false);
    EXPECT_EQ(text->text, "6000");
    money->gameObject().SetActive(true);
    EXPECT_EQ(text->text, "6000");
}

TEST_F(GameResourcesTest, ChangingMoneyThatWasNeverCreatedRaisesTheMissingKeyError) {
    GameResources* money = MakeMoney();
    // Creating the counter stored the starting amount, so the record is emptied afterwards. The
    // failed change must not add the key either.
    Saves::allSaves = AllSaves();
    EXPECT_THROW(money->ChangeMoney(10.0f), std::out_of_range);
    EXPECT_TRUE(Saves::allSaves.floats.empty());
}

TEST_F(GameResourcesTest, TheFirstSceneFlagLastsUntilTheMoneyOfTheLoadedSceneEnds) {
    // Each step: what happens, then the flag expected.
    enum class Step { RunStarts, SceneWithMoneyEnds, LoadRequested, MoneyHidden };
    struct Case {
        const char* story;
        std::vector<std::pair<Step, bool>> steps;
    };
    std::vector<Case> cases = {
        {"a new run: its first sector scene ends",
         {{Step::RunStarts, true}, {Step::SceneWithMoneyEnds, false}, {Step::SceneWithMoneyEnds, false}}},
        {"a load asked for inside a later sector",
         {{Step::RunStarts, true}, {Step::SceneWithMoneyEnds, false}, {Step::LoadRequested, true},
          {Step::SceneWithMoneyEnds, true}, {Step::SceneWithMoneyEnds, false}}},
        {"a load from the last save inside the first scene",
         {{Step::RunStarts, true}, {Step::LoadRequested, true}, {Step::SceneWithMoneyEnds, true},
          {Step::SceneWithMoneyEnds, false}}},
        {"the money text hidden and shown again in the first scene",
         {{Step::RunStarts, true}, {Step::MoneyHidden, false}}},
    };
    for (const auto& c : cases) {
        // Each story starts from a reset world, where the flag is expected to be true again.
        engine::World::Reset();
        engine::World::Get().NewEmptyScene("Level 1");
        GameResources* money = nullptr;
        for (const auto& [step, expected] : c.steps) {
            switch (step) {
                case Step::RunStarts: money = MakeMoney(); break;
                // In the third story the flag is already true when this runs, yet the outcome
                // changes: without it the scene's end would clear the flag. The assignment itself
                // counts, not just a change of value, and it lasts through one scene end.
                case Step::LoadRequested: GameResources::isFirstScene = true; break;
                case Step::MoneyHidden:
                    // Hiding the text in the first scene clears the flag for good; showing it
                    // again does not bring it back.
                    money->gameObject().SetActive(false);
                    money->gameObject().SetActive(true);
                    break;
                case Step::SceneWithMoneyEnds:
                    engine::World::Get().NewEmptyScene("Level 2");
                    // The old pointer belongs to the scene just replaced, so later steps need the
                    // new object.
                    money = MakeMoney();
                    break;
            }
            EXPECT_EQ(static_cast<bool>(GameResources::isFirstScene), expected) << c.story;
        }
    }
}

}  // namespace
