#pragma once

// Clips as WAV files (16-bit PCM), so a person can listen to what the game
// makes in code; the game itself never reads sound from files.

#include "engine/audio/AudioClip.h"

#include <filesystem>
#include <string>

namespace engine {

// The whole file: the RIFF header, then the samples rounded to 16 bits,
// those outside -1..1 taken to the nearest end.
std::string EncodeWav(const AudioClip& clip);

// Written next to the target and renamed over it. False, with the reason in
// `error` when given, when it cannot be written.
bool WriteWav(const std::filesystem::path& path, const AudioClip& clip, std::string* error = nullptr);

} // namespace engine
