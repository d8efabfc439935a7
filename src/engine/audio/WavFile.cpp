/*
 * Turns a clip's float samples into the bytes of a 16-bit PCM WAV in memory, then hands them to
 * the atomic file writer. Numbers in the header and the samples go through one helper that writes
 * them byte by byte.
 */
#include "engine/audio/WavFile.h"

#include "engine/storage/AtomicFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

// WAV is little-endian whatever the machine is.
void PutLittleEndian(std::string& out, std::uint32_t value, int bytes)
{
    // Lowest byte first: 44100 (0xAC44) in 4 bytes comes out as 44 AC 00 00.
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
}

} // namespace

std::string EncodeWav(const AudioClip& clip)
{
    const auto channels = static_cast<std::uint32_t>(std::max(clip.channels, 1));
    const auto rate = static_cast<std::uint32_t>(std::max(clip.sampleRate, 1));
    const auto dataBytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // This size counts what follows it: 36 more header bytes plus the samples, so 4 samples give
    // 44.
    PutLittleEndian(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    PutLittleEndian(out, 16, 4); // size of the format block
    PutLittleEndian(out, 1, 2);  // PCM
    PutLittleEndian(out, channels, 2);
    PutLittleEndian(out, rate, 4);
    PutLittleEndian(out, rate * channels * 2, 4); // bytes per second
    PutLittleEndian(out, channels * 2, 2);        // bytes per frame
    PutLittleEndian(out, 16, 2);                  // bits per sample
    out += "data";
    PutLittleEndian(out, dataBytes, 4);
    for (const float sample : clip.samples) {
        // NaN has to go first, since clamp would pass it on to lround.
        const float clamped = std::isnan(sample) ? 0.0f : std::clamp(sample, -1.0f, 1.0f);
        // 1 gives 32767, -1 gives -32767 and 0.5 gives 16384.
        const auto value = static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
        PutLittleEndian(out, static_cast<std::uint16_t>(value), 2);
    }
    return out;
}

bool WriteWav(const std::filesystem::path& path, const AudioClip& clip, std::string* error)
{
    const FileWriteResult result = WriteFileAtomically(path, EncodeWav(clip));
    if (!result.ok && error != nullptr)
        *error = result.error;
    return result.ok;
}

} // namespace engine
