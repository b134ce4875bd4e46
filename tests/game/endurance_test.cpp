// Game after game on one set of services, as one long session at the machine would run:
// every game type, driven by a seeded stream of plausible and random keys. The open files
// and the heap in use must not grow from game to game, and no set file is touched.
#include <gtest/gtest.h>
#include <malloc.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>

#include "console/key.h"
#include "game/game_state.h"
#include "startup/config_record.h"
#include "startup/program_run.h"
#include "startup/record_fixture.h"
#include "support/scenario.h"

// Present only under AddressSanitizer, whose allocator keeps its own count of the heap.
extern "C" [[gnu::weak]] std::size_t __sanitizer_get_current_allocated_bytes();

namespace melodarium {
namespace {

bool underAddressSanitizer() {
  return __sanitizer_get_current_allocated_bytes != nullptr;
}

// Blocks in use, those the allocator maps on their own (large ones) included.
std::size_t heapInUse() {
  if (underAddressSanitizer()) return __sanitizer_get_current_allocated_bytes();
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

int openFileCount() {
  return static_cast<int>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {}));
}

// Keys a group of players might press, and some no one would.
class KeyStream {
 public:
  explicit KeyStream(unsigned seed) : random_(seed) {}

  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

  // The title (a key stops the animation, one more ends it), the notice, and a valid
  // game set-up of the given type.
  void plausibleStart(test::HeadlessTerminal& terminal, int gameType, char trivia) {
    terminal.type("KK");
    terminal.type("K");
    terminal.type(std::to_string(gameType));
    if (gameType != 4) terminal.type(std::string(1, trivia));
    const int players = 1 + below(gameType == 3 ? 3 : 4);
    terminal.type(std::to_string(players));
    for (int i = 1; i <= players; ++i) {
      terminal.type(std::string(1 + below(6), static_cast<char>('A' + below(26))));
      terminal.pressEnter();
    }
    if (gameType == 3) {
      for (int i = 0; i < players; ++i) terminal.type(std::string(1, static_cast<char>('P' + i)));
    }
    terminal.type(std::to_string(1 + below(3)));
    terminal.pressEnter();
  }

  // Keys for the game itself: letters and Enter for guesses and answers, digits for time
  // limits, Y and N, Esc for the referee, editing keys, any byte at all, and pauses long
  // enough for a countdown to run out.
  void randomKeys(test::HeadlessTerminal& terminal, int count) {
    for (int i = 0; i < count; ++i) terminal.press(nextKey(), nextPause());
  }

 private:
  Key nextKey() {
    const int kind = below(100);
    if (kind < 30) return Key::character(static_cast<std::uint8_t>('A' + below(26)));
    if (kind < 45) return Key::character(keycode::kEnter);
    if (kind < 55) return Key::character(static_cast<std::uint8_t>('0' + below(10)));
    if (kind < 63) return Key::character(below(2) ? 'Y' : 'N');
    if (kind < 68) return Key::character(keycode::kEsc);
    if (kind < 73) return Key::character(' ');
    if (kind < 78) return Key::character(8);
    if (kind < 86) {
      constexpr std::uint8_t kExtended[] = {extkey::kRight,   extkey::kLeft, extkey::kUp,
                                            extkey::kDown,    extkey::kDel,  extkey::kIns,
                                            extkey::kShiftTab};
      return Key::special(kExtended[below(static_cast<int>(std::size(kExtended)))]);
    }
    if (kind < 92) return Key::special(static_cast<std::uint8_t>(below(256)));
    return Key::character(static_cast<std::uint8_t>(1 + below(255)));
  }

  int nextPause() {
    const int kind = below(100);
    if (kind < 70) return 0;
    if (kind < 92) return 1 + below(40);
    return 100 + below(300);  // past a 20-second countdown now and then
  }

  std::mt19937 random_;
};

// Fails the whole run, naming the game, when one game does not end within its time.
class Watchdog {
 public:
  explicit Watchdog(std::chrono::seconds limit) : limit_(limit), thread_([this] { watch(); }) {}
  ~Watchdog() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  void gameStarts(int game) {
    std::lock_guard lock(mutex_);
    game_ = game;
    since_ = std::chrono::steady_clock::now();
  }

 private:
  void watch() {
    std::unique_lock lock(mutex_);
    while (!wake_.wait_for(lock, std::chrono::seconds(1), [this] { return stopping_; })) {
      if (game_ >= 0 && std::chrono::steady_clock::now() - since_ > limit_) {
        std::fprintf(stderr, "endurance: game %d did not end within %lld s\n", game_,
                     static_cast<long long>(limit_.count()));
        std::abort();
      }
    }
  }

  std::chrono::seconds limit_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  int game_ = -1;
  std::chrono::steady_clock::time_point since_;
  std::thread thread_;
};

std::map<std::string, std::string> sampleLibrary() {
  std::map<std::string, std::string> files;
  const std::filesystem::path data = std::filesystem::path(MELODARIUM_SOURCE_DIR) / "data";
  for (const auto& entry : std::filesystem::directory_iterator(data))
    files[entry.path().filename().string()] = test::readBytes(entry.path());
  return files;
}

struct Usage {
  std::size_t heap;
  int openFiles;
};

Usage usageNow() {
  malloc_trim(0);
  return {heapInUse(), openFileCount()};
}

TEST(Endurance, GameAfterGameNeitherOpenFilesNorTheHeapGrow) {
  const auto library = sampleLibrary();
  ASSERT_FALSE(library.empty());
  test::Scenario s;
  for (const auto& [name, bytes] : library) s.putFile(name, bytes);
  // Games stop when their script runs out; a program polling an empty script gets a
  // minute of virtual time before it counts as waiting.
  s.terminal.exhaustedAfterSeconds = 60;

  // Games of each type in which at least one turn was played to its end.
  std::map<int, int> gamesWithTurns;
  auto playGame = [&](int game) {
    KeyStream keys(static_cast<unsigned>(20240 + game));
    s.putFile("LORIMAN",
              test::recordBytes(
                  {.screenWidth = game % 16 < 8 ? 80 : 40, .tuneSets = 5, .triviaSets = 5}));
    s.terminal.clearScript();
    keys.plausibleStart(s.terminal, game % 4 + 1, game % 8 < 4 ? 'Y' : 'N');
    keys.randomKeys(s.terminal, 100 + keys.below(300));
    // As runProgram does, with the program's state left to look at afterwards.
    try {
      for (;;) {
        try {
          programEntry(s.fresh());
          break;
        } catch (const ProgramRestart&) {
        }
      }
    } catch (const ProgramEnd&) {
    } catch (const test::ScriptExhausted&) {
      // The usual end: the keys ran out during the game.
    }
    const GameSettings& played = s.program->game;
    int turns = 0;
    for (int i = 1; i <= played.playerCount; ++i) turns += played.players[i].tunesPlayed;
    if (turns > 0) ++gamesWithTurns[played.gameType];
  };

  Watchdog watchdog(std::chrono::seconds(60));
  const int games = 200;  // about a second, or twenty under the sanitizers
  int game = 0;
  auto playUntil = [&](int last) {
    for (; game < last; ++game) {
      watchdog.gameStarts(game);
      playGame(game);
    }
    return usageNow();
  };
  // A few games first, so that what is made once per process (buffers, caches) is made;
  // the tone log fills up to its bound within the first half.
  const Usage start = playUntil(4);
  const Usage middle = playUntil(games / 2);
  const Usage end = playUntil(games);

  EXPECT_EQ(middle.openFiles, start.openFiles);
  EXPECT_EQ(end.openFiles, start.openFiles);
  // A leak grows the heap in both halves; what one game leaves (its screens, its last
  // tunes) is replaced by the next one's, so the second half must end within a little
  // of where the first half ended.
  const long long firstHalf =
      static_cast<long long>(middle.heap) - static_cast<long long>(start.heap);
  const long long secondHalf =
      static_cast<long long>(end.heap) - static_cast<long long>(middle.heap);
  std::printf("heap in use: %zu, %zu, %zu bytes (first half %+lld, second half %+lld)\n",
              start.heap, middle.heap, end.heap, firstHalf, secondHalf);
  EXPECT_LT(secondHalf, 64 * 1024)
      << "the heap grew by " << secondHalf << " bytes over " << games - games / 2 << " games";

  std::printf("games with turns played, by type: %d %d %d %d\n", gamesWithTurns[1],
              gamesWithTurns[2], gamesWithTurns[3], gamesWithTurns[4]);
  for (int type = 1; type <= 4; ++type)
    EXPECT_GE(gamesWithTurns[type], games / 16) << "too few games of type " << type << " played";
  for (const auto& [name, bytes] : library) EXPECT_EQ(s.fileBytes(name), bytes) << name;
}

}  // namespace
}  // namespace melodarium
