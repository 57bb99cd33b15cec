/*
 * Checks levels, voice lifetimes and channel use on the one AudioMixer instance that the whole
 * process shares. Most tests use the silent output and set the time by hand, so they can look just
 * before and just after a voice should end without waiting. The device tests open SDL's own
 * drivers instead. Because levels and clock outlive a test, the fixture sets them again before
 * each of its tests and gives the clock back afterwards.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/AudioFixture.h"

using engine::AudioClip;
using engine::AudioMixer;
using engine::AudioOutput;
using engine::VoiceId;

namespace {

const char* const kParameters[] = {"MasterVol", "MusicVol", "SFXUIVol", "SFXVol"};

// The silent output on a clock the test moves by hand, every level back at 0 dB.
class AudioMixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        mixer.Open(AudioOutput::Silent);
        // The clock reads this fixture's now, so TearDown has to take it away before the fixture
        // is destroyed; the mixer lives on.
        mixer.SetClock([this] { return now; });
        for (const char* name : kParameters) mixer.SetFloat(name, 0.0f);
        mixer.SetListenerVolume(1.0f);
    }
    void TearDown() override { mixer.SetClock(nullptr); }

    AudioMixer& mixer = AudioMixer::Instance();
    double now = 0.0;
    // Must be declared before clip, whose initialiser writes a file into this folder.
    fleet::testing::AudioFiles files;
    // Half a second long.
    std::shared_ptr<AudioClip> clip = AudioClip::LoadFile("Shot", files.Wav("shot.wav", 44100, 1, 22050));
};

}  // namespace

TEST(AudioMixerDecibels, ConvertBothWays) {
    struct Case {
        float dB, linear;
    };
    // The scale is 20 dB per factor of ten, so -20 dB is 0.1 and -6.0206 dB is one half. By that
    // formula -80 dB would be 0.0001, but it is the floor and counts as exactly 0, in both
    // directions.
    const Case cases[] = {{0.0f, 1.0f}, {-6.0206f, 0.5f}, {-20.0f, 0.1f}, {-80.0f, 0.0f}};
    for (const auto& c : cases) {
        EXPECT_NEAR(AudioMixer::DbToLinear(c.dB), c.linear, 1e-5f) << c.dB << " dB";
        EXPECT_NEAR(AudioMixer::LinearToDb(c.linear), c.dB, 1e-3f) << c.linear;
    }
    // Anything below the floor is exactly silent as well.
    EXPECT_EQ(AudioMixer::DbToLinear(-200.0f), 0.0f);
}

TEST_F(AudioMixerTest, ParametersMultiplyDownTheGroupChain) {
    struct Case {
        const char* parameter;
        float dB;
        float master, music, sfx, ui;
    };
    // The last four numbers are the gains of Master, Music, SFX and UI. SFXVol reaches SFX alone,
    // SFXUIVol both SFX and UI, and MasterVol all four.
    const Case cases[] = {
        {"SFXVol", -80.0f, 1.0f, 1.0f, 0.0f, 1.0f},   {"SFXUIVol", -80.0f, 1.0f, 1.0f, 0.0f, 0.0f},
        {"MusicVol", -6.0206f, 1.0f, 0.5f, 1.0f, 1.0f}, {"MasterVol", -80.0f, 0.0f, 0.0f, 0.0f, 0.0f},
        {"SFXUIVol", -20.0f, 1.0f, 1.0f, 0.1f, 0.1f},
    };
    for (const auto& c : cases) {
        // Back to 0 dB each time, or the level of the previous case would multiply into this one.
        for (const char* name : kParameters) mixer.SetFloat(name, 0.0f);
        ASSERT_TRUE(mixer.SetFloat(c.parameter, c.dB));
        EXPECT_NEAR(*mixer.GroupGain("Master"), c.master, 1e-5f) << c.parameter;
        EXPECT_NEAR(*mixer.GroupGain("Music"), c.music, 1e-5f) << c.parameter;
        EXPECT_NEAR(*mixer.GroupGain("SFX"), c.sfx, 1e-5f) << c.parameter;
        EXPECT_NEAR(*mixer.GroupGain("UI"), c.ui, 1e-5f) << c.parameter;
        EXPECT_NEAR(*mixer.GroupGain(""), 1.0f, 1e-5f) << c.parameter;
    }
}

TEST_F(AudioMixerTest, PlayingVoicesFollowEveryLevelChange) {
    // Both voices loop, so neither can end while the levels change.
    VoiceId shot = mixer.Play(*clip, "SFX", 0.5f, 1.0f, true);
    VoiceId click = mixer.Play(*clip, "UI", 1.0f, 1.0f, true);
    mixer.SetFloat("SFXVol", -6.0206f);
    // Own volume 0.5 times group gain 0.5 gives 0.25.
    EXPECT_NEAR(mixer.EffectiveVolume(shot), 0.25f, 1e-4f);
    mixer.SetListenerVolume(0.5f);
    // The listener's 0.5 multiplies in too, giving 0.125; the UI voice has just that factor and
    // drops from 1.0 to 0.5.
    EXPECT_NEAR(mixer.EffectiveVolume(shot), 0.125f, 1e-4f);
    EXPECT_NEAR(mixer.EffectiveVolume(click), 0.5f, 1e-4f);
    mixer.SetVolume(shot, 1.0f);
    // Now 1.0 for the voice, 0.5 for the group and 0.5 for the listener.
    EXPECT_NEAR(mixer.EffectiveVolume(shot), 0.25f, 1e-4f);
    mixer.SetFloat("SFXVol", -80.0f);
    EXPECT_EQ(mixer.EffectiveVolume(shot), 0.0f);
    // A silenced voice keeps running, so it can be heard again when the level comes back up.
    EXPECT_TRUE(mixer.IsPlaying(shot));
    EXPECT_NEAR(mixer.EffectiveVolume(click), 0.5f, 1e-4f);
}

TEST_F(AudioMixerTest, ParametersAreClampedAndUnknownNamesRefused) {
    engine::LogCapture log;
    // Starts at a value that none of the checks expect, so GetFloat has to write the result.
    float dB = 1.0f;
    mixer.SetFloat("MusicVol", -INFINITY);  // a level of 0 from the options page
    ASSERT_TRUE(mixer.GetFloat("MusicVol", dB));
    EXPECT_EQ(dB, -80.0f);
    mixer.SetFloat("MusicVol", 35.0f);
    mixer.GetFloat("MusicVol", dB);
    EXPECT_EQ(dB, 20.0f);
    // NaN has no place in the range to be clamped to, so it is refused, unlike the infinite value
    // above.
    EXPECT_FALSE(mixer.SetFloat("MusicVol", NAN));
    EXPECT_FALSE(mixer.SetFloat("VoiceVol", 0.0f));
    EXPECT_FALSE(mixer.GetFloat("VoiceVol", dB));
    // A refused Play returns an id that tests as false.
    EXPECT_FALSE(mixer.Play(*clip, "Voices", 1.0f, 1.0f, false));
    EXPECT_FALSE(mixer.GroupGain("Voices").has_value());
    EXPECT_TRUE(log.ContainsError("AudioMixer: unknown parameter VoiceVol"));
    EXPECT_TRUE(log.ContainsError("AudioMixer: unknown group Voices"));
}

TEST_F(AudioMixerTest, OneShotLastsItsLengthOverPitch) {
    struct Case {
        float pitch;
        double seconds;
    };
    // The 0.5 s clip lasts 0.5 / pitch: 0.25 s at pitch 2 and 1 s at pitch 0.5. Each case looks
    // 0.01 s before and after that moment.
    for (const auto& c : {Case{1.0f, 0.5}, Case{2.0f, 0.25}, Case{0.5f, 1.0}}) {
        now = 10.0;
        VoiceId voice = mixer.Play(*clip, "SFX", 1.0f, c.pitch, false);
        now = 10.0 + c.seconds - 0.01;
        EXPECT_TRUE(mixer.IsPlaying(voice)) << c.pitch;
        now = 10.0 + c.seconds + 0.01;
        // The voice must count as ended as soon as the clock passes its end, even before Tick has
        // run.
        EXPECT_FALSE(mixer.IsPlaying(voice)) << c.pitch;
        mixer.Tick();
        EXPECT_FALSE(mixer.IsPlaying(voice)) << c.pitch;
    }
}

TEST_F(AudioMixerTest, OneShotsOverlapAndLoopsPlayUntilStopped) {
    VoiceId first = mixer.Play(*clip, "SFX", 1.0f, 1.0f, false);
    VoiceId second = mixer.Play(*clip, "SFX", 1.0f, 1.0f, false);
    VoiceId hum = mixer.Play(*clip, "SFX", 1.0f, 1.0f, true);
    EXPECT_NE(first, second);
    EXPECT_TRUE(mixer.IsPlaying(first));
    EXPECT_TRUE(mixer.IsPlaying(second));
    now = 100.0;
    mixer.Tick();
    EXPECT_FALSE(mixer.IsPlaying(first));
    EXPECT_TRUE(mixer.IsPlaying(hum));
    mixer.Stop(hum);
    EXPECT_FALSE(mixer.IsPlaying(hum));
    // An id may be used after its voice has stopped: a second Stop and a SetVolume do no harm, and
    // the volume reads 0.
    mixer.Stop(hum);
    mixer.SetVolume(hum, 1.0f);
    EXPECT_EQ(mixer.EffectiveVolume(hum), 0.0f);
    EXPECT_FALSE(mixer.IsPlaying(VoiceId{}));
}

TEST_F(AudioMixerTest, PitchChangeKeepsThePlaceInTheClip) {
    VoiceId voice = mixer.Play(*clip, "SFX", 1.0f, 1.0f, false);
    now = 0.25;
    // Half the clip is left, 0.25 s, and at half speed that takes 0.5 s, so the end moves to 0.75;
    // the checks sit at 0.74 and 0.76.
    mixer.SetPitch(voice, 0.5f);  // the last quarter second of the clip, at half speed
    now = 0.74;
    EXPECT_TRUE(mixer.IsPlaying(voice));
    now = 0.76;
    EXPECT_FALSE(mixer.IsPlaying(voice));
}

TEST_F(AudioMixerTest, BusyChannelsGiveUpTheOldestOneShot) {
    VoiceId loop = mixer.Play(*clip, "SFX", 1.0f, 1.0f, true);
    std::vector<VoiceId> shots;
    // Counting starts at 1 because the loop already holds a channel, so these shots fill the rest.
    for (int i = 1; i < AudioMixer::kChannelCount; ++i) shots.push_back(mixer.Play(*clip, "SFX", 1.0f, 1.0f, false));
    // With no channel free, the first shot has to go, though the loop is older. The clock stays at
    // 0 throughout, so start times alone cannot tell which shot is oldest.
    VoiceId extra = mixer.Play(*clip, "UI", 1.0f, 1.0f, false);
    EXPECT_TRUE(mixer.IsPlaying(extra));
    EXPECT_TRUE(mixer.IsPlaying(loop));
    EXPECT_FALSE(mixer.IsPlaying(shots.front()));
    EXPECT_TRUE(mixer.IsPlaying(shots[1]));
}

TEST_F(AudioMixerTest, ChannelsFullOfLoopsRefuseANewVoice) {
    for (int i = 0; i < AudioMixer::kChannelCount; ++i) mixer.Play(*clip, "SFX", 1.0f, 1.0f, true);
    // The capture starts after the loops are playing, so it holds the refusal and nothing from the
    // setup.
    engine::LogCapture log;
    EXPECT_FALSE(mixer.Play(*clip, "SFX", 1.0f, 1.0f, false));
    EXPECT_TRUE(log.Contains("AudioMixer: every channel holds a loop, Shot not played"));
    mixer.StopAll();
    // The same call that was refused now works, because StopAll has freed the channels.
    EXPECT_TRUE(mixer.Play(*clip, "SFX", 1.0f, 1.0f, false));
}

// SDL's dummy driver stands in for a device: real SDL2_mixer channels, nothing reaches a speaker.
TEST(AudioMixerDevice, PlaysStopsAndRepitchesOnTheDummyDevice) {
    // Set before Open, since SDL picks its audio driver when the audio is opened.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioMixer& mixer = AudioMixer::Instance();
    mixer.Open(AudioOutput::Device);
    ASSERT_FALSE(mixer.IsSilent());
    double now = 0.0;
    // The clock refers to the local now, so it has to be taken back before the test returns.
    mixer.SetClock([&now] { return now; });
    auto hum = AudioClip::LoadAsset("Sounds/EngineHum");
    auto shot = AudioClip::LoadAsset("Sounds/ExplosionBig");
    ASSERT_NE(hum, nullptr);
    ASSERT_NE(shot, nullptr);
    VoiceId loop = mixer.Play(*hum, "SFX", 0.8f, 1.0f, true);
    VoiceId oneShot = mixer.Play(*shot, "SFX", 0.8f, 1.0f, false);
    EXPECT_TRUE(mixer.IsPlaying(loop));
    now = 1.3;  // part-way through both: the loop goes on rotated, the one-shot from its place
    mixer.SetPitch(loop, 1.5f);
    mixer.SetPitch(oneShot, 0.7f);
    mixer.SetVolume(loop, 0.3f);
    mixer.Tick();
    EXPECT_TRUE(mixer.IsPlaying(loop));
    EXPECT_TRUE(mixer.IsPlaying(oneShot));
    mixer.Stop(loop);
    EXPECT_FALSE(mixer.IsPlaying(loop));
    mixer.SetClock(nullptr);
    EXPECT_FALSE(mixer.IsPlaying(oneShot));
    mixer.Close();
    EXPECT_TRUE(mixer.IsSilent());
}

TEST(AudioMixerDevice, OneShotEndsOnItsOwnOnTheDummyDevice) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioMixer& mixer = AudioMixer::Instance();
    mixer.Open(AudioOutput::Device);
    auto click = AudioClip::LoadAsset("Sounds/Click");
    ASSERT_NE(click, nullptr);
    // Pitch 2 halves the playing time.
    VoiceId voice = mixer.Play(*click, "UI", 1.0f, 2.0f, false);
    EXPECT_TRUE(mixer.IsPlaying(voice));
    // The dummy device consumes samples in real time; a 50 ms clip is long gone within 2 s.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // Ends when the voice does or at the deadline, and the check after the loop tells which; a
    // stuck voice fails the test rather than hanging it.
    while (mixer.IsPlaying(voice) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        mixer.Tick();
    }
    EXPECT_FALSE(mixer.IsPlaying(voice));
    mixer.Close();
}

TEST(AudioMixerDevice, NoDeviceMeansSilenceAndOneTraceLine) {
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    AudioMixer& mixer = AudioMixer::Instance();
    engine::LogCapture log;
    mixer.Open(AudioOutput::Device);
    // Set back to a driver that exists straight after Open, so a later device test in this process
    // does not inherit the bad name.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_TRUE(mixer.IsSilent());
    // Exactly one line is allowed, and the ASSERT also guards the index 0 used below.
    ASSERT_EQ(log.Lines().size(), 1u);
    // A machine without sound is a normal case, so the line is a trace and not an error.
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Trace);
    EXPECT_NE(log.Lines()[0].text.find("AudioMixer: no sound device"), std::string::npos);
}
