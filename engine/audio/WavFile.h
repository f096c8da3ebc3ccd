// WavFile: the mix as a 16-bit PCM WAV file (mono, at kSampleRate), written as it comes, and
// read back (for tests and tools).
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine::audio {

class WavWriter {
public:
    WavWriter() = default;
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    // Creates (or replaces) the file with an empty sound; false with `error` if it cannot.
    bool Open(const std::filesystem::path& path, std::string& error);
    // Appends samples in [-1, 1] (beyond is clipped).
    void Write(std::span<const float> samples);
    // Writes the sizes into the header and closes; false with `error` if any write failed.
    bool Close(std::string& error);
    bool IsOpen() const { return file_ != nullptr; }
    int64_t SamplesWritten() const { return samples_; }

private:
    std::FILE* file_ = nullptr;
    std::filesystem::path path_;
    int64_t samples_ = 0;
    bool failed_ = false;
};

struct WavData {
    int sampleRate = 0;
    int channels = 0;
    std::vector<float> samples;  // the first channel, in [-1, 1)
};

// Reads a 16-bit PCM WAV file (plain or extensible); empty with `error` for anything else.
std::optional<WavData> ReadWav(const std::filesystem::path& path, std::string& error);

}  // namespace engine::audio
