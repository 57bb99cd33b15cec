/*
 * Gives an audio test its own folder and builds files in it from little-endian fields. Wav puts a
 * header and its samples together with the Put helpers and passes the bytes to Write, which
 * returns the full path. Tests can use the same helpers for other formats. The paths are good only
 * while the object lives.
 */
#pragma once
// Small sound files written on the fly, in a temporary folder that goes away with the fixture.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fleet::testing {

class AudioFiles {
public:
    AudioFiles() {
        // The test's name is part of the folder name, so the object must be made while a test is
        // running; outside one, current_test_info gives null.
        folder_ = std::filesystem::temp_directory_path() /
                  ("fleet_audio_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
    }
    ~AudioFiles() {
        std::error_code ec;
        // The error_code form keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(folder_, ec);
    }
    // A copy would delete the same folder a second time, while the other object may still be using
    // it.
    AudioFiles(const AudioFiles&) = delete;
    AudioFiles& operator=(const AudioFiles&) = delete;

    const std::filesystem::path& folder() const { return folder_; }

    // A silent 16-bit PCM WAV with the given shape.
    std::filesystem::path Wav(const std::string& name, int frequency, int channels, int frames) const {
        std::string bytes = "RIFF";
        // Two bytes per sample: 22050 mono frames make 44100 bytes.
        uint32_t data = static_cast<uint32_t>(frames * channels * 2);
        // The RIFF size leaves out its own first 8 bytes, so the 44-byte header counts as 36.
        Put32(bytes, 36 + data);
        bytes += "WAVEfmt ";
        Put32(bytes, 16);
        Put16(bytes, 1);
        Put16(bytes, static_cast<uint16_t>(channels));
        Put32(bytes, static_cast<uint32_t>(frequency));
        Put32(bytes, static_cast<uint32_t>(frequency * channels * 2));
        Put16(bytes, static_cast<uint16_t>(channels * 2));
        Put16(bytes, 16);
        bytes += "data";
        Put32(bytes, data);
        bytes.append(data, '\0');
        return Write(name, bytes);
    }

    std::filesystem::path Write(const std::string& name, const std::string& bytes) const {
        auto path = folder_ / name;
        // The name may contain a subfolder, as in Sounds/FixtureWav.wav.
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    static void Put16(std::string& out, uint16_t v) {
        out.push_back(static_cast<char>(v & 0xFF));
        out.push_back(static_cast<char>(v >> 8));
    }
    static void Put32(std::string& out, uint32_t v) {
        for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
    }
    static void Put64(std::string& out, uint64_t v) {
        Put32(out, static_cast<uint32_t>(v));
        Put32(out, static_cast<uint32_t>(v >> 32));
    }

private:
    std::filesystem::path folder_;
};

}  // namespace fleet::testing
