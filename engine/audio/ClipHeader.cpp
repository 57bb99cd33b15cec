/*
 * Finds a clip's channels, rate and frame count by looking at a few byte ranges of the file. The
 * first 12 bytes choose the parser: the WAV one walks the chunks up to the sample data, the Ogg
 * one takes the format from the first page and the length from the last. Both read through
 * ReadBytes, which may return fewer bytes than asked, so sizes are checked before bytes are used.
 */
#include "engine/audio/ClipHeader.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <vector>

namespace engine {
namespace {

constexpr uint16_t kWavPcm = 1;
constexpr uint16_t kWavFloat = 3;
constexpr uint16_t kWavExtensible = 0xFFFE;
constexpr size_t kOggPageHeader = 27;
// An Ogg page is at most 65307 bytes, so the last page header lies within this tail.
constexpr std::streamoff kOggTail = 65536 + kOggPageHeader;

// Little-endian, built byte by byte so host order and alignment do not matter. The top byte is
// widened first because shifting 128 or more left by 24 does not fit an int.
uint32_t U32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

uint64_t U64(const unsigned char* p) { return U32(p) | (static_cast<uint64_t>(U32(p + 4)) << 32); }

std::vector<unsigned char> ReadBytes(std::ifstream& in, std::streamoff offset, size_t count) {
    std::vector<unsigned char> bytes(count);
    // An earlier read past the end leaves the fail bit set, and seek and read would then do
    // nothing.
    in.clear();
    in.seekg(offset);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
    bytes.resize(static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return bytes;
}

struct WavFmt {
    uint16_t encoding = 0;
    uint16_t channels = 0;
    uint32_t frequency = 0;
    uint16_t blockAlign = 0;
};

std::optional<ClipFormat> ReadWav(std::ifstream& in, std::streamoff fileSize, std::string& error) {
    std::optional<WavFmt> fmt;
    std::streamoff offset = 12;
    while (offset + 8 <= fileSize) {
        auto header = ReadBytes(in, offset, 8);
        if (header.size() < 8) break;
        uint32_t size = U32(header.data() + 4);
        std::streamoff body = offset + 8;
        if (std::memcmp(header.data(), "fmt ", 4) == 0) {
            auto bytes = ReadBytes(in, body, 16);
            if (bytes.size() < 16) break;
            fmt = WavFmt{U16(bytes.data()), U16(bytes.data() + 2), U32(bytes.data() + 4), U16(bytes.data() + 12)};
        } else if (std::memcmp(header.data(), "data", 4) == 0) {
            // The format chunk has to come before the data, since the byte count means nothing
            // without the frame size.
            if (!fmt) break;
            if (fmt->encoding != kWavPcm && fmt->encoding != kWavFloat && fmt->encoding != kWavExtensible) {
                error = "unsupported WAV encoding " + std::to_string(fmt->encoding);
                return std::nullopt;
            }
            if (fmt->channels == 0 || fmt->frequency == 0 || fmt->blockAlign == 0) break;
            // Streamed files may carry a placeholder size; what is really there counts.
            std::streamoff bytes = std::min<std::streamoff>(size, fileSize - body);
            // blockAlign is the bytes of one frame over all channels: 176400 bytes at blockAlign 4
            // are 44100 frames. A partial frame at the end is dropped.
            return ClipFormat{fmt->channels, static_cast<int>(fmt->frequency), bytes / fmt->blockAlign};
        }
        // Chunks are padded to even length and the size leaves the pad out: a 5-byte body at 20
        // puts the next chunk at 26.
        offset = body + size + (size & 1);
    }
    error = "broken WAV header";
    return std::nullopt;
}

std::optional<ClipFormat> ReadOgg(std::ifstream& in, std::streamoff fileSize, std::string& error) {
    constexpr unsigned char kVorbisId[] = {0x01, 'v', 'o', 'r', 'b', 'i', 's'};
    auto first = ReadBytes(in, 0, kOggPageHeader + 255 + 30);
    if (first.size() < kOggPageHeader) {
        error = "broken Ogg header";
        return std::nullopt;
    }
    // Byte 26 counts the one-byte segment entries between page header and packet; with one entry
    // the packet starts at 28. The read above allows for the maximum of 255.
    size_t packet = kOggPageHeader + first[26];
    if (first.size() < packet + 16 || std::memcmp(first.data() + packet, kVorbisId, sizeof kVorbisId) != 0) {
        error = "not an Ogg Vorbis stream";
        return std::nullopt;
    }
    int channels = first[packet + 11];
    auto frequency = static_cast<int>(U32(first.data() + packet + 12));

    std::streamoff tailStart = std::max<std::streamoff>(0, fileSize - kOggTail);
    auto tail = ReadBytes(in, tailStart, static_cast<size_t>(fileSize - tailStart));
    // Searches backwards so the last page is found first. The first position tried is size - 27,
    // where a whole header still fits; a shorter tail skips the loop.
    for (size_t i = tail.size() >= kOggPageHeader ? tail.size() - kOggPageHeader + 1 : 0; i-- > 0;) {
        if (std::memcmp(tail.data() + i, "OggS", 4) != 0) continue;
        // The granule position, which in Vorbis counts the frames up to the end of this page, so
        // the last page gives the total. The value -1 means no packet ends on the page and is
        // refused below.
        auto frames = static_cast<int64_t>(U64(tail.data() + i + 6));
        if (channels == 0 || frequency <= 0 || frames < 0) break;
        return ClipFormat{channels, frequency, frames};
    }
    error = "broken Ogg stream";
    return std::nullopt;
}

}  // namespace

std::optional<ClipFormat> ReadClipFormat(const std::filesystem::path& path, std::string& error) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        error = "cannot open file";
        return std::nullopt;
    }
    std::streamoff fileSize = in.tellg();
    auto magic = ReadBytes(in, 0, 12);
    if (magic.size() == 12 && std::memcmp(magic.data(), "RIFF", 4) == 0 && std::memcmp(magic.data() + 8, "WAVE", 4) == 0)
        return ReadWav(in, fileSize, error);
    if (magic.size() >= 4 && std::memcmp(magic.data(), "OggS", 4) == 0) return ReadOgg(in, fileSize, error);
    error = "neither WAV nor Ogg";
    return std::nullopt;
}

}  // namespace engine
