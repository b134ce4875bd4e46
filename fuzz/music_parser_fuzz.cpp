// Any bytes as a music string: parsing gives sane entries or throws MusicError,
// and playing the string in the foreground and the background, followed by a
// tone of fuzzed frequency and duration, keeps the queue and the tone log in
// order. A virtual clock with a time limit keeps long music from looking like
// a hang.
#include <fuzzer/FuzzedDataProvider.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "console/virtual_clock.h"
#include "sound/music_parser.h"
#include "sound/sound.h"

namespace melodarium {
namespace {

// Thrown by the clock once the music has had its share of virtual time.
struct TimeUp {};

class LimitedClock : public Clock {
 public:
  double seconds() const override { return clock_.seconds(); }
  long timeOfDay() const override { return clock_.timeOfDay(); }
  void idle() override {
    if (clock_.seconds() >= kLimitSeconds) throw TimeUp{};
    clock_.advanceMicros(kStepMicros);
  }

 private:
  static constexpr double kLimitSeconds = 600;
  static constexpr std::int64_t kStepMicros = 20000;
  VirtualClock clock_;
};

void check(bool ok) {
  if (!ok) std::abort();
}

// Longest entry: a whole note at the slowest tempo with the dots' growth capped.
constexpr int kLongestUnits = 2000000;

void checkParse(std::string_view music) {
  const MusicState before;
  try {
    const ParsedMusic parsed = parseMusic(music, before);
    for (const MusicEntry& e : parsed.entries) {
      check(e.frequency == 0 || (e.frequency >= 65 && e.frequency <= 7902));
      check(e.units >= 0 && e.units <= kLongestUnits);
    }
    const MusicState& s = parsed.state;
    check(s.octave >= 0 && s.octave <= 6 && s.length >= 1 && s.length <= 64);
    check(s.tempo >= 32 && s.tempo <= 255);
  } catch (const MusicError& e) {
    check(e.position() < music.size());
  }
}

// A duration or frequency from anywhere in the double range (NaN and
// infinities included) or from around the accepted range.
double fuzzedValue(FuzzedDataProvider& data, double low, double high) {
  if (data.ConsumeBool()) return std::bit_cast<double>(data.ConsumeIntegral<std::uint64_t>());
  return data.ConsumeFloatingPointInRange(low, high);
}

void checkLog(const Sound& sound) {
  const auto& log = sound.toneLog();
  for (std::size_t i = 0; i < log.size(); ++i) {
    check(log[i].frequency > 0 && log[i].duration > 0);
    if (i > 0) check(log[i].start >= log[i - 1].end() - 1e-9);
  }
}

void play(std::string_view music, bool background, double hz, double ticks) {
  LimitedClock clock;
  Sound sound(clock);
  try {
    if (background) sound.playMusic("MB");
    const MusicState before = sound.state();
    try {
      sound.playMusic(music);
    } catch (const MusicError&) {
      check(sound.state() == before && sound.toneLog().empty());
    }
    try {
      sound.playTone(hz, ticks);
    } catch (const std::invalid_argument&) {
    }
    check(sound.queueLength() <= ToneTimeline::kCapacity);
    checkLog(sound);
    sound.playTone(240, 0);
    check(sound.queueLength() == 0);
  } catch (const TimeUp&) {
    checkLog(sound);
  }
}

}  // namespace
}  // namespace melodarium

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view music(reinterpret_cast<const char*>(data), size);
  melodarium::checkParse(music);
  // The tone's values come from the tail of the same bytes, so plain music
  // strings stay plain music strings.
  FuzzedDataProvider provider(data, size);
  const double hz = melodarium::fuzzedValue(provider, 0, 40000);
  const double ticks = melodarium::fuzzedValue(provider, -1, 70000);
  melodarium::play(music, false, hz, ticks);
  melodarium::play(music, true, hz, ticks);
  return 0;
}
