// The sound options and the music: stored linear levels and the mixer's decibels, the silent moment
// at a scene's start, the sound switch, bad stored levels, and the music of each scene.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "game/interface/BackgroundMusic.h"
#include "game/state/FirstMonoScript.h"
#include "tests/interface/SettingsFixture.h"

using namespace engine;

namespace fleet::testing {
namespace {

using A = AudioScript;

// The mixer and the active scene name outlive a single test, so the fixture resets them around
// each one to keep one test's levels from reaching the next.
class AudioSettingsTest : public SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        AudioMixer& mixer = AudioMixer::Instance();
        // Seven decibels is no level these tests expect, so a later reading of 0 or -80 shows that
        // the component wrote the parameter and did not merely find it there.
        for (const char* parameter : {"MasterVol", "MusicVol", "SFXUIVol"}) mixer.SetFloat(parameter, 7.0f);
        mixer.SetListenerVolume(1.0f);
    }
    // Stops whatever music a test left playing and clears the scene name; the base class is torn
    // down last, in the reverse order of SetUp.
    void TearDown() override {
        AudioMixer& mixer = AudioMixer::Instance();
        for (const char* parameter : {"MasterVol", "MusicVol", "SFXUIVol"}) mixer.SetFloat(parameter, 0.0f);
        mixer.SetListenerVolume(1.0f);
        mixer.StopAll();
        FirstMonoScript::activeSceneName.clear();
        SettingsTest::TearDown();
    }

    // dB starts at 0, which is also the reading for full level, so GetFloat's result is checked
    // too; otherwise a failed read could pass for full level.
    static float Db(const char* parameter) {
        float dB = 0.0f;
        EXPECT_TRUE(AudioMixer::Instance().GetFloat(parameter, dB));
        return dB;
    }
};

TEST_F(AudioSettingsTest, AtTheFirstStartBothLevelsAreStoredAsFullAndTheSoundIsOn) {
    AudioScript* audio = MakeAudio();
    StartScene();
    EXPECT_FLOAT_EQ(Settings::GetFloat(A::kMusicVol), 1.0f);
    EXPECT_FLOAT_EQ(Settings::GetFloat(A::kSFXUIVol), 1.0f);
    // The absent key already means sound on, so the start leaves it absent although it does write
    // the two levels.
    EXPECT_FALSE(Settings::HasKey(A::kMasterVol));
    EXPECT_FLOAT_EQ(Db("MusicVol"), 0.0f);
    EXPECT_FLOAT_EQ(Db("SFXUIVol"), 0.0f);
    EXPECT_FLOAT_EQ(Db("MasterVol"), 0.0f);
    EXPECT_TRUE(audio->ToggleEnebleAudio->isOn());
}

TEST_F(AudioSettingsTest, TheSceneStartsSilentForATenthOfASecondOfRealTimeEvenWhilePaused) {
    MakeAudio();
    // Game time stands still from before the start, so only a timer on real time can end the
    // silence: 0.08 s falls short of the tenth of a second, and 0.08 + 0.05 = 0.13 s is past it.
    Time::SetTimeScale(0.0f);
    StartScene();
    EXPECT_FLOAT_EQ(AudioMixer::Instance().ListenerVolume(), 0.0f);
    RunRealSeconds(0.08);
    EXPECT_FLOAT_EQ(AudioMixer::Instance().ListenerVolume(), 0.0f);
    RunRealSeconds(0.05);
    EXPECT_FLOAT_EQ(AudioMixer::Instance().ListenerVolume(), 1.0f);
}

struct LevelCase {
    float level;
    float dB;
};

class StoredLevels : public AudioSettingsTest, public ::testing::WithParamInterface<LevelCase> {};

// A level L becomes 20 * log10(L), so 0.5 gives about -6.02 and 0.1 gives -20. Zero has no finite
// logarithm and is set to the floor of -80 instead.
TEST_P(StoredLevels, AreSetAsTwentyTimesTheirLogarithmAndZeroIsSilence) {
    Settings::SetFloat(A::kMusicVol, GetParam().level);
    Settings::SetFloat(A::kSFXUIVol, GetParam().level);
    AudioScript* audio = MakeAudio();
    StartScene();
    EXPECT_NEAR(Db("MusicVol"), GetParam().dB, 0.01f);
    EXPECT_NEAR(Db("SFXUIVol"), GetParam().dB, 0.01f);
    // Slider, field and stored value all stay linear; only the mixer is given decibels.
    EXPECT_FLOAT_EQ(audio->musicSlider->value(), GetParam().level);
    EXPECT_FLOAT_EQ(audio->musicVolume, GetParam().level);
    EXPECT_FLOAT_EQ(Settings::GetFloat(A::kMusicVol), GetParam().level);
}

INSTANTIATE_TEST_SUITE_P(Levels, StoredLevels,
                         ::testing::Values(LevelCase{1.0f, 0.0f}, LevelCase{0.5f, -6.02f}, LevelCase{0.1f, -20.0f},
                                           LevelCase{0.0f, -80.0f}));

struct MasterCase {
    int stored;
    bool soundOn;
};

class StoredMaster : public AudioSettingsTest, public ::testing::WithParamInterface<MasterCase> {};

// The stored number is a mute flag and so runs opposite to the toggle. Only exactly 1 mutes; 2
// counts as on and is not rewritten as 0.
TEST_P(StoredMaster, OneMutesEverythingAndAnyOtherValueIsSoundOn) {
    Settings::SetInt(A::kMasterVol, GetParam().stored);
    AudioScript* audio = MakeAudio();
    StartScene();
    EXPECT_FLOAT_EQ(Db("MasterVol"), GetParam().soundOn ? 0.0f : -80.0f);
    EXPECT_EQ(audio->ToggleEnebleAudio->isOn(), GetParam().soundOn);
    EXPECT_EQ(Settings::GetInt(A::kMasterVol), GetParam().stored) << "left as stored";
}

INSTANTIATE_TEST_SUITE_P(Values, StoredMaster,
                         ::testing::Values(MasterCase{1, false}, MasterCase{0, true}, MasterCase{2, true}));

TEST_F(AudioSettingsTest, TheSettersStoreTheLinearLevelAndTheSwitchStoresZeroOrOne) {
    AudioScript* audio = MakeAudio();
    StartScene();
    // Moving the controls instead of calling the setters also checks that each control is bound to
    // its setter. A level of 0.25 comes to about -12.04 dB.
    audio->musicSlider->SetValue(0.25f);
    EXPECT_FLOAT_EQ(Settings::GetFloat(A::kMusicVol), 0.25f);
    EXPECT_NEAR(Db("MusicVol"), 20.0f * std::log10(0.25f), 1e-4f);
    audio->SFXSlider->SetValue(0.0f);
    EXPECT_FLOAT_EQ(Settings::GetFloat(A::kSFXUIVol), 0.0f);
    EXPECT_FLOAT_EQ(Db("SFXUIVol"), -80.0f);
    audio->ToggleEnebleAudio->SetIsOn(false);
    EXPECT_EQ(Settings::GetInt(A::kMasterVol), 1);
    EXPECT_FLOAT_EQ(Db("MasterVol"), -80.0f);
    audio->ToggleEnebleAudio->SetIsOn(true);
    EXPECT_EQ(Settings::GetInt(A::kMasterVol), 0);
    EXPECT_FLOAT_EQ(Db("MasterVol"), 0.0f);
}

TEST_F(AudioSettingsTest, ALevelOutOfRangeIsRefused) {
    AudioScript* audio = MakeAudio();
    StartScene();
    // One level lies above the range and one below it; both keys keep the 1 that the start stored.
    audio->MusicVol(7.0f);
    audio->SFXVol(-1.0f);
    EXPECT_FLOAT_EQ(Settings::GetFloat(A::kMusicVol), 1.0f);
    EXPECT_FLOAT_EQ(Settings::GetFloat(A::kSFXUIVol), 1.0f);
    EXPECT_TRUE(log.ContainsError("AudioScript: a level of 7"));
}

TEST_F(AudioSettingsTest, ABadStoredLevelFallsBackToFullAndTheOtherIsKept) {
    Settings::SetFloat(A::kMusicVol, 7.0f);
    Settings::SetString(A::kSFXUIVol, "loud");
    Settings::SetString(A::kMasterVol, "off");
    // This key belongs to another options page and shows that replacing bad audio values does not
    // clear the rest of the settings.
    Settings::SetFloat("PanSensitivity", 2.0f);
    AudioScript* audio = MakeAudio();
    StartScene();
    EXPECT_TRUE(log.ContainsError("AudioScript: the stored \"MusicVol\" holds 7"));
    EXPECT_TRUE(log.ContainsError("AudioScript: the stored \"SFXUIVol\" holds the text \"loud\""));
    EXPECT_TRUE(log.ContainsError("AudioScript: the stored \"MasterVol\""));
    EXPECT_FLOAT_EQ(Settings::GetFloat(A::kMusicVol), 1.0f);
    EXPECT_FLOAT_EQ(Settings::GetFloat(A::kSFXUIVol), 1.0f);
    EXPECT_FLOAT_EQ(Db("MusicVol"), 0.0f);
    EXPECT_TRUE(audio->ToggleEnebleAudio->isOn());
    EXPECT_FLOAT_EQ(Settings::GetFloat("PanSensitivity"), 2.0f);
}

class MusicTest : public AudioSettingsTest {
protected:
    // The object is built inactive so that BackgroundMusic first wakes when its AudioSource is in
    // place with its group set. A test must set the scene name before this call, because the one
    // frame run here is enough for the music to start.
    AudioSource* MakeMusic() {
        GameObject* music = GameObject::Create("Music");
        music->SetActive(false);
        auto* player = music->AddComponent<AudioSource>();
        player->outputGroup = "Music";
        music->AddComponent<BackgroundMusic>();
        music->SetActive(true);
        Frames(1);
        return player;
    }
};

TEST_F(MusicTest, EverySceneButTheTutorialLoopsTheTrackAtItsVolume) {
    FirstMonoScript::activeSceneName = "Level 65";
    AudioSource* player = MakeMusic();
    EXPECT_TRUE(player->isPlaying());
    EXPECT_TRUE(player->loop);
    EXPECT_FLOAT_EQ(player->volume, BackgroundMusic::kVolume);
    EXPECT_EQ(player->clip.name(), "Music/RAZUZIZOR");
}

TEST_F(MusicTest, TheTutorialHasNoMusic) {
    FirstMonoScript::activeSceneName = "Tutorial";
    // The check comes after the same single frame that starts the track in other scenes, so
    // silence here is not just a start still to come.
    EXPECT_FALSE(MakeMusic()->isPlaying());
}

}  // namespace
}  // namespace fleet::testing
