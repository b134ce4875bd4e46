/*
 * Builds a WAV file in memory and stores it: renderWav samples the tones, encodeWav puts a 44-byte
 * header before the samples, and writeWavFile sends finished bytes to disk.
 */
#include "sound/wav_writer.h"

#include <fstream>

#include "sound/square_wave.h"

namespace melodarium {

namespace {

// A four-letter literal has type char[5] because of its closing zero, which the loop leaves out.
void putText(std::vector<std::uint8_t>& out, const char (&text)[5]) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(text[i]));
}

void putLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

std::vector<std::uint8_t> encodeWav(std::span<const std::int16_t> samples) {
  constexpr std::uint32_t kBytesPerSample = 2;
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * kBytesPerSample);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  putText(out, "RIFF");
  // The RIFF size does not count its own first 8 bytes: 44 + dataBytes - 8 = 36 + dataBytes.
  putLittleEndian(out, 36 + dataBytes, 4);
  putText(out, "WAVE");
  putText(out, "fmt ");
  putLittleEndian(out, 16, 4);  // format chunk size
  putLittleEndian(out, 1, 2);   // PCM
  putLittleEndian(out, 1, 2);   // mono
  putLittleEndian(out, kSampleRate, 4);
  putLittleEndian(out, kSampleRate * kBytesPerSample, 4);
  putLittleEndian(out, kBytesPerSample, 2);
  putLittleEndian(out, 16, 2);
  putText(out, "data");
  putLittleEndian(out, dataBytes, 4);
  // The cast keeps the bit pattern of negative samples: -8000 becomes 57536, or 0xE0C0, stored as
  // C0 E0.
  for (std::int16_t s : samples) putLittleEndian(out, static_cast<std::uint16_t>(s), 2);
  return out;
}

std::vector<std::uint8_t> renderWav(std::span<const ScheduledTone> tones, double from, double to) {
  return encodeWav(renderSquareWave(tones, from, to));
}

bool writeWavFile(const std::string& path, std::span<const std::uint8_t> wav) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
  return static_cast<bool>(file);
}

}  // namespace melodarium
