// Throughput of the music-string interpreter and of tune set files.
//
//   cmake --build build-bench --target music_benchmark && build-bench/music_benchmark
//
// Music strings are interpreted as the game does it: parsed on their own, and
// queued in background mode on a sound service over a virtual clock. Tune sets
// of ten tunes are encoded and decoded in memory, and written to and read from
// a real folder (an atomic replace with fsync, as the game writes them).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/virtual_clock.h"
#include "host/data_files.h"
#include "host/random.h"
#include "sound/music_parser.h"
#include "sound/sound.h"
#include "startup/program.h"
#include "tunes/tune_set_file.h"

namespace melodarium {
namespace {

// A terminal that shows nothing and has no keys: the benchmarks draw nothing.
class NullTerminal : public Terminal {
 public:
  void present(const Screen&) override {}
  std::optional<Key> readKey() override { return std::nullopt; }
  void discardTypeAhead() override {}
  void setCapsLock(bool) override {}
};

// Ten tunes in the shapes the sets hold: a start of octave, length and tempo as the
// round loop splices them in, then some forty notes with sharps, flats, dots,
// lengths, pauses, octave changes and articulation.
std::vector<std::string> sampleTunes() {
  const std::vector<std::string> bodies = {
      "E D C D E E E2 D D D2 E G G2 E D C D E E E E D D E D C1",
      "C C G G A A G2 F F E E D D C2 G G F F E E D2 G G F F E E D2",
      "MS C8 C8 D4 C4 F4 E2 C8 C8 D4 C4 G4 F2 C8 C8 O4 C4 O3 A4 F4 E4 D4",
      "ML G4. A8 G4 E2. G4. A8 G4 E2. O4 D2 D4 O3 B2. O4 C2 C4 O3 G2.",
      "F#8 F#8 F#8 D4 P8 F#8 A4 P4 A8 O2 A4 P4 O3 D4. O2 A8 P4 F#4 P8 B4 O3 C#4",
      "N32 N34 N36 N32 N32 N34 N36 N32 N36 N37 N39 P4 N36 N37 N39 P4 N39 N41 N39 N37",
      "E-8 E-8 E-8 C2 P8 D8 D8 D8 O2 B-2 P4 O3 E-8 E-8 E-8 C4 A-8 A-8 A-8 G4",
      "MN T180 C16 D16 E16 F16 G16 A16 B16 O4 C16 O3 B16 A16 G16 F16 E16 D16 C4 P4",
      "D4 G4 G8 A8 G8 F#8 E4 E4 E4 A4 A8 B8 A8 G8 F#4 D4 D4 B4 B8 O4 C8 O3 B8 A8 G4",
      "A4 A8. B16 A4 G4 F#2 E4 D4 E4. F#8 G4 A4 B2. P4 A4 A8. B16 A4 G4 F#2",
  };
  std::vector<std::string> tunes;
  for (const std::string& body : bodies) tunes.push_back("MB T120 O3 L4 " + body);
  return tunes;
}

std::int64_t totalLength(const std::vector<std::string>& strings) {
  std::int64_t bytes = 0;
  for (const std::string& s : strings) bytes += static_cast<std::int64_t>(s.size());
  return bytes;
}

void BM_ParseMusic(benchmark::State& state) {
  const std::vector<std::string> tunes = sampleTunes();
  const MusicState start;
  std::int64_t entries = 0;
  for (auto _ : state) {
    for (const std::string& tune : tunes) {
      ParsedMusic parsed = parseMusic(tune, start);
      entries += static_cast<std::int64_t>(parsed.entries.size());
      benchmark::DoNotOptimize(parsed);
    }
  }
  state.SetBytesProcessed(state.iterations() * totalLength(tunes));
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(tunes.size()));
  state.counters["entries/tune"] =
      static_cast<double>(entries) / static_cast<double>(state.iterations() * tunes.size());
}
BENCHMARK(BM_ParseMusic);

// playMusic in background mode, then a zero-length tone, as a turn does it.
void BM_QueueMusicInBackground(benchmark::State& state) {
  const std::vector<std::string> tunes = sampleTunes();
  VirtualClock clock;
  Sound sound(clock);
  for (auto _ : state) {
    for (const std::string& tune : tunes) {
      sound.playMusic(tune);
      sound.playTone(440, 0);
    }
  }
  state.SetBytesProcessed(state.iterations() * totalLength(tunes));
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(tunes.size()));
}
BENCHMARK(BM_QueueMusicInBackground);

// A program over a temporary folder holding ten tunes in its tune table.
class TuneSetBench {
 public:
  TuneSetBench()
      : folder_(makeFolder()),
        console_(terminal_, clock_),
        sound_(clock_),
        files_(folder_),
        program_(Services{console_, sound_, random_, files_}) {
    const std::vector<std::string> tunes = sampleTunes();
    TuneTable& table = program_.tunes;
    table.tuneCount = static_cast<int>(tunes.size());
    for (int i = 1; i <= table.tuneCount; ++i) {
      TuneRecord& tune = table.tuneTable[i];
      tune.title = "SAMPLE TUNE NUMBER " + std::to_string(i);
      tune.octave = 3;
      tune.noteLength = 4;
      tune.tempo = 120;
      tune.music = tunes[static_cast<std::size_t>(i - 1)].substr(14);
      tune.keywords1 = "SAMPLE";
      tune.keywords2 = "NUMBER " + std::to_string(i);
    }
  }
  ~TuneSetBench() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  TuneSetBench(const TuneSetBench&) = delete;
  TuneSetBench& operator=(const TuneSetBench&) = delete;

  Program& program() { return program_; }

 private:
  static std::filesystem::path makeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tunebench.XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    return pattern;
  }

  std::filesystem::path folder_;
  NullTerminal terminal_;
  VirtualClock clock_;
  Console console_;
  Sound sound_;
  Random random_;
  DataFiles files_;
  Program program_;
};

void BM_EncodeTuneSet(benchmark::State& state) {
  TuneSetBench bench;
  std::int64_t bytes = 0;
  for (auto _ : state) {
    std::string encoded = encodeTuneSet(bench.program().tunes);
    bytes += static_cast<std::int64_t>(encoded.size());
    benchmark::DoNotOptimize(encoded);
  }
  state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_EncodeTuneSet);

void BM_DecodeTuneSet(benchmark::State& state) {
  TuneSetBench bench;
  const std::string encoded = encodeTuneSet(bench.program().tunes);
  for (auto _ : state) {
    auto tunes = decodeTuneSet(encoded);
    if (!tunes || tunes->size() != 10) state.SkipWithError("the set did not read back");
    benchmark::DoNotOptimize(tunes);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(encoded.size()));
}
BENCHMARK(BM_DecodeTuneSet);

void BM_WriteTuneSetFile(benchmark::State& state) {
  TuneSetBench bench;
  for (auto _ : state) {
    if (!writeTuneSet(bench.program(), 1).ok()) state.SkipWithError("writing failed");
  }
}
BENCHMARK(BM_WriteTuneSetFile)->Unit(benchmark::kMicrosecond);

void BM_ReadTuneSetFile(benchmark::State& state) {
  TuneSetBench bench;
  if (!writeTuneSet(bench.program(), 1).ok()) {
    state.SkipWithError("writing failed");
    return;
  }
  for (auto _ : state) {
    if (!readTuneSet(bench.program(), 1).ok()) state.SkipWithError("reading failed");
    if (bench.program().tunes.tuneCount != 10) state.SkipWithError("not ten tunes");
  }
}
BENCHMARK(BM_ReadTuneSetFile)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace melodarium

BENCHMARK_MAIN();
