/*
 * Streams float samples to a 16-bit WAV file and parses such files back into floats. The writer
 * cannot know the length in advance, so Open puts down a header for zero samples, Write appends
 * and counts, and Close goes back to overwrite the header with the final sizes. Failed writes are
 * remembered in failed_ and reported by Close. ReadWav loads the whole file and walks its chunks;
 * the format chunk has to come before the sound data.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/audio/Sound.h"

namespace engine::audio {
namespace {

constexpr size_t kHeaderBytes = 44;

// WAV numbers are little-endian; writing byte by byte gives that order whatever the machine's own
// is.
void Put16(uint8_t* at, uint16_t v) {
    at[0] = static_cast<uint8_t>(v);
    at[1] = static_cast<uint8_t>(v >> 8);
}
void Put32(uint8_t* at, uint32_t v) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(v >> (8 * i));
}
// A four-letter chunk name ("RIFF", "data", ...), without its terminating zero.
void PutTag(uint8_t* at, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(tag[i]);
}
uint32_t Get32(const uint8_t* at) {
    // The top byte is widened to unsigned first: as a plain int, a value of 0x80 or more would be
    // shifted into the sign bit.
    return at[0] | (at[1] << 8) | (at[2] << 16) | (static_cast<uint32_t>(at[3]) << 24);
}
uint16_t Get16(const uint8_t* at) {
    return static_cast<uint16_t>(at[0] | (at[1] << 8));
}

// The canonical 44-byte header of a mono 16-bit file holding `samples` samples.
void Header(uint8_t* h, int64_t samples) {
    const uint32_t data = static_cast<uint32_t>(samples * 2);
    PutTag(h, "RIFF");
    // The RIFF size leaves out its own first 8 bytes, so 44 - 8 = 36 plus the data. Three samples
    // give data = 6, a size of 42 and a file of 50 bytes.
    Put32(h + 4, 36 + data);
    PutTag(h + 8, "WAVE");
    PutTag(h + 12, "fmt ");
    Put32(h + 16, 16);
    Put16(h + 20, 1);  // PCM
    Put16(h + 22, 1);  // mono
    Put32(h + 24, kSampleRate);
    // Bytes per second: one channel of 2 bytes, so 22050 * 2 = 44100. The next two fields are
    // bytes per frame and bits per sample.
    Put32(h + 28, kSampleRate * 2);
    Put16(h + 32, 2);
    Put16(h + 34, 16);
    PutTag(h + 36, "data");
    Put32(h + 40, data);
}

}  // namespace

// An error has nowhere to go from here; call Close first to learn whether the file was finished.
WavWriter::~WavWriter() {
    std::string ignored;
    Close(ignored);
}

bool WavWriter::Open(const std::filesystem::path& path, std::string& error) {
    // A writer can be reused: a file still open is finished first, and its error is dropped.
    std::string ignored;
    Close(ignored);
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
        error = "cannot write the sound file " + path.string();
        return false;
    }
    path_ = path;
    samples_ = 0;
    failed_ = false;
    uint8_t header[kHeaderBytes];
    // Holds the first 44 bytes so that samples start right after them. A short write here does not
    // make Open return false; Close reports it.
    Header(header, 0);
    failed_ = std::fwrite(header, 1, sizeof header, file_) != sizeof header;
    return true;
}

void WavWriter::Write(std::span<const float> samples) {
    if (!file_ || samples.empty()) return;
    uint8_t buffer[2048];
    size_t i = 0;
    while (i < samples.size()) {
        // At most 1024 samples a round, as many as fit the 2048-byte buffer.
        const size_t n = std::min(samples.size() - i, sizeof buffer / 2);
        for (size_t k = 0; k < n; ++k) {
            const float x = std::clamp(samples[i + k], -1.0f, 1.0f);
            // Scaling by 32767 keeps both ends in range: 1 becomes 32767 and -1 becomes -32767.
            const auto v = static_cast<int16_t>(std::lrint(x * 32767.0f));
            Put16(buffer + 2 * k, static_cast<uint16_t>(v));
        }
        if (std::fwrite(buffer, 2, n, file_) != n) failed_ = true;
        i += n;
    }
    samples_ += static_cast<int64_t>(samples.size());
}

bool WavWriter::Close(std::string& error) {
    if (!file_) return true;
    uint8_t header[kHeaderBytes];
    Header(header, samples_);
    if (std::fseek(file_, 0, SEEK_SET) != 0 || std::fwrite(header, 1, sizeof header, file_) != sizeof header)
        failed_ = true;
    // fclose flushes what is still buffered, so a full disk may show only here; its result counts
    // as a write.
    if (std::fclose(file_) != 0) failed_ = true;
    file_ = nullptr;
    if (failed_) error = "could not finish writing the sound file " + path_.string();
    return !failed_;
}

std::optional<WavData> ReadWav(const std::filesystem::path& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path.string();
        return std::nullopt;
    }
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = path.string() + " is not a WAV file";
        return std::nullopt;
    }
    WavData wav;
    int bits = 0;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const uint32_t size = Get32(bytes.data() + at + 4);
        const uint8_t* body = bytes.data() + at + 8;
        // A chunk may claim more than the file holds, so reading stops at the real end. The loop
        // condition keeps the subtraction from going below zero.
        const size_t available = std::min<size_t>(size, bytes.size() - at - 8);
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && available >= 16) {
            // Plain PCM, or the extensible form whose sub-format is PCM.
            const uint16_t tag = Get16(body);
            // In the extensible form the sub-format starts at byte 24 and its first two bytes
            // carry the format code, hence at least 26 bytes.
            const bool pcm = tag == 1 || (tag == 0xFFFE && available >= 26 && Get16(body + 24) == 1);
            if (!pcm) {
                error = path.string() + " is not PCM";
                return std::nullopt;
            }
            wav.channels = Get16(body + 2);
            wav.sampleRate = static_cast<int>(Get32(body + 4));
            bits = Get16(body + 14);
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
            // bits is still 0 if no format chunk was read, so data that comes first is refused
            // here as well.
            if (bits != 16 || wav.channels < 1) {
                error = path.string() + " is not 16-bit PCM";
                return std::nullopt;
            }
            const size_t frame = 2 * static_cast<size_t>(wav.channels);
            // Steps over whole frames and takes the first channel. In stereo a frame is 4 bytes,
            // so 10 bytes give two samples and the last 2 are dropped.
            for (size_t i = 0; i + frame <= available; i += frame) {
                wav.samples.push_back(static_cast<int16_t>(Get16(body + i)) / 32768.0f);
            }
            return wav;
        }
        at += 8 + size + (size & 1);
    }
    error = path.string() + " has no sound data";
    return std::nullopt;
}

}  // namespace engine::audio
