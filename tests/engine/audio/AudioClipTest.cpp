/*
 * Writes small WAV and Ogg files and checks the length, channels and frequency that AudioClip
 * reads from them, then how it treats broken, missing and cached assets. The Ogg helpers build
 * just enough of a stream for its length to be read: an identification packet with the sample
 * rate, and pages whose granule positions count samples.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/content/AssetPaths.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/AudioFixture.h"

using namespace std::string_literals;
using engine::AudioClip;
using fleet::testing::AudioFiles;

namespace {

// Lays out one page with a single packet in a single segment, with the fields in the order the Ogg
// container expects.
std::string OggPage(uint8_t headerType, uint64_t granule, uint32_t sequence, const std::string& packet) {
    std::string page = "OggS";
    page.push_back('\0');
    page.push_back(static_cast<char>(headerType));
    AudioFiles::Put64(page, granule);
    AudioFiles::Put32(page, 1);  // stream serial
    AudioFiles::Put32(page, sequence);
    AudioFiles::Put32(page, 0);  // checksum, not read for the length
    page.push_back(1);
    // The size goes into one byte, and 255 would mean that the packet continues, so a packet must
    // stay below 255 bytes. The longest one here has 100.
    page.push_back(static_cast<char>(packet.size()));
    return page + packet;
}

std::string VorbisIdentification(int channels, uint32_t frequency) {
    // The escape ends after 01 because v is not a hex digit, so the packet starts with a type byte
    // of 1 and then the word vorbis.
    std::string packet = "\x01vorbis";
    AudioFiles::Put32(packet, 0);
    packet.push_back(static_cast<char>(channels));
    AudioFiles::Put32(packet, frequency);
    packet.append(14, '\0');  // bitrates, block sizes, framing
    return packet;
}

}  // namespace

TEST(AudioClip, LengthComesFromTheWavHeader) {
    struct Case {
        int frequency, channels, frames;
        float length;
    };
    // Length is frames over frequency whatever the channel count: 44100 frames at 22050 Hz give 2
    // s in stereo too. A file with no frames still loads, with length 0.
    const Case cases[] = {{44100, 1, 22050, 0.5f}, {22050, 2, 44100, 2.0f}, {44100, 2, 0, 0.0f}};
    AudioFiles files;
    for (const auto& c : cases) {
        auto clip = AudioClip::LoadFile("Fixture", files.Wav("fixture.wav", c.frequency, c.channels, c.frames));
        ASSERT_NE(clip, nullptr);
        EXPECT_FLOAT_EQ(clip->length(), c.length) << c.frequency << " Hz, " << c.channels << " channels";
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->frequency(), c.frequency);
    }
}

TEST(AudioClip, LengthComesFromTheLastOggPage) {
    AudioFiles files;
    // The last page ends at sample 72000, and 72000 / 48000 = 1.5 s; stopping at the middle page
    // would give 1.0.
    std::string bytes = OggPage(0x02, 0, 0, VorbisIdentification(2, 48000)) +
                        OggPage(0x00, 48000, 1, std::string(100, 'x')) +
                        OggPage(0x04, 72000, 2, std::string(100, 'y'));
    auto clip = AudioClip::LoadFile("Fixture", files.Write("fixture.ogg", bytes));
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->length(), 1.5f);
    EXPECT_EQ(clip->channels(), 2);
}

TEST(AudioClip, UnreadableFilesAreRefusedWithALogLine) {
    AudioFiles files;
    // The s suffix keeps the zero bytes inside the string; as a plain literal it would end after
    // five characters.
    std::string truncated = "RIFF\x24\0\0\0WAVEfmt "s;
    const std::pair<const char*, std::string> cases[] = {
        {"text.wav", "not a sound at all"}, {"truncated.wav", truncated}, {"empty.wav", ""}};
    for (const auto& [file, bytes] : cases) {
        // A new capture for each file keeps an earlier case's error from satisfying this one.
        engine::LogCapture log;
        EXPECT_EQ(AudioClip::LoadFile("Broken", files.Write(file, bytes)), nullptr) << file;
        EXPECT_TRUE(log.ContainsError("AudioClip: cannot load Broken")) << file;
    }
}

TEST(AudioClip, MissingAssetLogsAndGivesNull) {
    engine::LogCapture log;
    EXPECT_FALSE(AudioClip::AssetExists("Sounds/NoSuchSound"));
    EXPECT_EQ(AudioClip::LoadAsset("Sounds/NoSuchSound"), nullptr);
    EXPECT_TRUE(log.ContainsError("AudioClip: cannot load Sounds/NoSuchSound"));
}

TEST(AudioClip, AssetsAreFoundUnderTheRootsAsWavOrOggAndCached) {
    AudioFiles files;
    files.Wav("Sounds/FixtureWav.wav", 44100, 1, 4410);
    files.Write("Sounds/FixtureOgg.ogg", OggPage(0x02, 0, 0, VorbisIdentification(1, 44100)) +
                                             OggPage(0x04, 44100, 1, std::string(10, 'z')));
    engine::AssetPaths::SetRoots({files.folder()});
    EXPECT_TRUE(AudioClip::AssetExists("Sounds/FixtureWav"));
    EXPECT_TRUE(AudioClip::AssetExists("Sounds/FixtureOgg"));
    auto wav = AudioClip::LoadAsset("Sounds/FixtureWav");
    auto ogg = AudioClip::LoadAsset("Sounds/FixtureOgg");
    // The roots are put back before the first ASSERT, which could leave the test early.
    engine::AssetPaths::ResetRoots();
    ASSERT_NE(wav, nullptr);
    ASSERT_NE(ogg, nullptr);
    EXPECT_FLOAT_EQ(wav->length(), 0.1f);
    EXPECT_FLOAT_EQ(ogg->length(), 1.0f);
    // The fixture's folder is no longer among the roots here, so the same pointer has to come from
    // the cache.
    EXPECT_EQ(AudioClip::LoadAsset("Sounds/FixtureWav"), wav);
}

TEST(AudioClip, GeneratedMusicIsOneLoopOfOneToTwoMinutes) {
    auto music = AudioClip::LoadAsset("Music/RAZUZIZOR");
    ASSERT_NE(music, nullptr);
    EXPECT_GE(music->length(), 60.0f);
    EXPECT_LE(music->length(), 120.0f);
    EXPECT_TRUE(AudioClip::AssetExists("Sounds/LaserShot"));
}
