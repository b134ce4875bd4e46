// Plays a few notes through the SDL output and measures the device stream.
//
//   SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/tmp/x.raw build/sound_measure
//
// The disk driver writes the device stream (48 kHz, 16-bit mono) in real-time
// pacing. Each note's pitch (zero crossings) and sounding length are checked
// against the timing and pitch formulas, and the time from a zero-length tone
// to silence against the 25 ms limit.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "console/real_clock.h"
#include "sound/sdl_audio_output.h"
#include "sound/sound.h"
#include "sound/square_wave.h"
#include "support/sound_analysis.h"

namespace {

using melodarium::kSampleRate;

// The name goes into the music string while the semitone (0 for C up to 11 for B) picks the
// expected pitch, so the two must agree or a correct note is reported as wrong.
struct NoteSpec {
  int tempo;
  int length;
  int octave;
  const char* name;
  int semitone;
};

// Indexed by semitone, C first. Lower octaves are derived from this row by halving.
constexpr int kOctaveSixHz[] = {4186, 4435, 4699, 4978, 5274, 5588,
                                5920, 6272, 6645, 7040, 7459, 7902};

// The formulas, written out independently of the parser.
int expectedHz(const NoteSpec& n) {
  // Each octave below six halves the pitch, and adding 0.5 before the floor rounds halves up. A in
  // octave 2 gives 7040 / 16 = 440; C# in octave 5 gives 4435 / 2 = 2217.5, so 2218.
  const int shift = 6 - n.octave;
  return static_cast<int>(std::floor(kOctaveSixHz[n.semitone] / std::pow(2.0, shift) + 0.5));
}
int expectedUnits(const NoteSpec& n) {
  // Integer division drops the fraction: tempo 120 with length 4 gives 139776 / 480 = 291 units,
  // not 291.2.
  return 139776 / (n.tempo * n.length);
}
double unitsToMs(double units) {
  return units / melodarium::kUnitsPerSecond * 1000;
}

void waitSeconds(melodarium::Clock& clock, double seconds) {
  const double until = clock.seconds() + seconds;
  while (clock.seconds() < until) clock.idle();
}

}  // namespace

int main() {
  // The same variable names the file that is read back after playing, so it must be set. Exit code
  // 2 means nothing could be measured, 1 that a measurement failed.
  const char* path = std::getenv("SDL_DISKAUDIOFILE");
  if (path == nullptr) {
    std::printf("set SDL_AUDIODRIVER=disk and SDL_DISKAUDIOFILE=<file>\n");
    return 2;
  }
  const std::vector<NoteSpec> notes = {
      {120, 4, 2, "A", 9},  {120, 8, 3, "C", 0},   {120, 8, 3, "E", 4},
      {150, 16, 4, "G", 7}, {150, 16, 5, "C#", 1}, {200, 32, 6, "B", 11},
      {60, 2, 0, "A", 9},   {255, 64, 4, "F#", 6}, {32, 8, 4, "D", 2}};
  std::string music = "MF MN";
  for (const NoteSpec& n : notes) {
    music += " T" + std::to_string(n.tempo) + " O" + std::to_string(n.octave) + " " + n.name +
             std::to_string(n.length);
  }

  melodarium::RealClock clock;
  double cutAt = 0;
  double silentAt = 0;
  double renderDelay = 0;
  // These outlive the block below, which destroys the sound and then the output before the file is
  // read.
  double cutToneStart = 0;
  {
    melodarium::SdlAudioOutput output(clock);
    if (!output.isOpen()) {
      std::printf("no audio device opened\n");
      return 2;
    }
    renderDelay = output.renderDelay();
    melodarium::Sound sound(clock, output);
    waitSeconds(clock, 0.2);
    sound.playMusic(music);
    // Background mode lets the call return while the tone sounds. A whole note at T120 lasts about
    // two seconds, so it is still sounding when it is cut some 0.3 seconds later.
    sound.playMusic("MB ML T120 O2 A1");
    // Read before anything else is queued, while the last log entry is still this tone.
    cutToneStart = sound.toneLog().back().start;
    waitSeconds(clock, 0.3);
    sound.playTone(240, 0);
    // Latency runs from here until the output has rendered past this moment.
    cutAt = clock.seconds();
    while (output.renderedUntil() < cutAt) clock.idle();
    silentAt = clock.seconds();
    waitSeconds(clock, 0.1);
  }

  std::ifstream file(path, std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(file), {}};
  std::vector<std::int16_t> samples(bytes.size() / 2);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // Low byte first: 0x34 0x12 becomes 0x1234. Without the unsigned casts, a byte of 0x80 or more
    // would be sign-extended and spoil the other half.
    samples[i] = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                           static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
  }
  const auto segments = melodarium::test::findSoundSegments(samples, kSampleRate);
  // One segment for each note plus the cut tone. The loop below indexes segments by note, so it
  // relies on this match.
  if (segments.size() != notes.size() + 1) {
    std::printf("expected %zu tones in the stream, found %zu\n", notes.size() + 1, segments.size());
    return 1;
  }

  bool ok = true;
  std::printf("%-22s %9s %11s %8s %10s %10s %8s %10s %10s\n", "note", "want Hz", "got Hz", "err %",
              "want ms", "got ms", "diff ms", "want step", "got step");
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const NoteSpec& n = notes[i];
    const int units = expectedUnits(n);
    // Normal articulation sounds 7/8 of a note, at least one unit: 291 units give 254 sounding and
    // a gap of 291 / 8 = 36. The step is thus 290, as each part is truncated separately.
    const double wantMs = unitsToMs(std::max(1, units * 7 / 8));
    const double gotMs = segments[i].count * 1000.0 / kSampleRate;
    const double hz = expectedHz(n);
    const double errPct = (segments[i].frequency - hz) / hz * 100;
    const double stepWant = unitsToMs(std::max(1, units * 7 / 8) + units / 8);
    // The last note shows its expected step. Steps are only printed; they do not affect the
    // result.
    const double stepGot = i + 1 < notes.size()
                               ? (segments[i + 1].first - segments[i].first) * 1000.0 / kSampleRate
                               : stepWant;
    ok = ok && std::abs(errPct) <= 0.1 && std::abs(gotMs - wantMs) <= 2;
    const std::string label = "T" + std::to_string(n.tempo) + " L" + std::to_string(n.length) +
                              " O" + std::to_string(n.octave) + " " + n.name;
    std::printf("%-22s %9.0f %11.3f %8.4f %10.3f %10.3f %8.3f %10.3f %10.3f\n", label.c_str(), hz,
                segments[i].frequency, errPct, wantMs, gotMs, gotMs - wantMs, stepWant, stepGot);
  }
  const double heardMs = segments.back().count * 1000.0 / kSampleRate;
  // This length comes from the clock, the heard one from counting samples, so comparing them
  // checks the stream against the program's time.
  const double cutMs = (cutAt - cutToneStart) * 1000;
  const double latencyMs = (silentAt - cutAt) * 1000;
  std::printf(
      "\ncut tone: sounded %.3f ms in the stream, cut %.3f ms after its start (diff %.3f)\n",
      heardMs, cutMs, heardMs - cutMs);
  std::printf("zero-length tone to silence written to the device: %.2f ms (render delay %.2f ms)\n",
              latencyMs, renderDelay * 1000);
  ok = ok && latencyMs <= 25 && std::abs(heardMs - cutMs) <= 2;
  std::printf("%s\n", ok ? "all within targets" : "OUT OF TARGET");
  return ok ? 0 : 1;
}
