#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "sound/tone_timeline.h"

namespace melodarium {

// A whole WAV file (48 kHz, 16-bit, mono) holding the given samples.
std::vector<std::uint8_t> encodeWav(std::span<const std::int16_t> samples);

// The square wave of the tones over [from, to), as a WAV file.
std::vector<std::uint8_t> renderWav(std::span<const ScheduledTone> tones, double from, double to);

// Writes bytes to a file; false when it cannot be written.
bool writeWavFile(const std::string& path, std::span<const std::uint8_t> wav);

}  // namespace melodarium
