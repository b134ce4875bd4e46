#include <unistd.h>

#include <cstdio>
#include <exception>
#include <string_view>

#include "console/ncurses_terminal.h"
#include "console/real_clock.h"

namespace melodarium {
namespace {

constexpr std::string_view kUsage = "Usage: melodarium [--help | --version]\n";

constexpr std::string_view kHelp =
    "Usage: melodarium [--help | --version]\n"
    "A music quiz for one to six players at one keyboard. Run it without arguments\n"
    "in a terminal of at least 80 x 24 characters; it keeps its configuration and\n"
    "its tune and trivia sets in the current folder.\n"
    "  --help     show this text\n"
    "  --version  show the version\n";

// Temporary stand-in for the program flow: a line of text, then every key
// shown by its code until q ends it.
void writeText(Screen& screen, int row, int column, std::string_view text) {
  for (char ch : text) {
    if (column > screen.width) break;
    screen.at(row, column++).ch = static_cast<std::uint8_t>(ch);
  }
}

int runMelodarium(Terminal& terminal, Clock& clock) {
  Screen screen;
  writeText(screen, 1, 1, "MELODARIUM terminal check. Press keys; q ends.");
  for (int code = 1; code < 256; ++code) {
    screen.at(3 + code / 64, 1 + code % 64).ch = static_cast<std::uint8_t>(code);
  }
  screen.cursorVisible = true;
  screen.cursorRow = 10;
  screen.cursorColumn = 1;
  terminal.present(screen);
  for (;;) {
    const std::optional<Key> key = terminal.readKey();
    if (!key) {
      clock.idle();
      continue;
    }
    if (!key->extended && key->code == 'q') return 0;
    char line[40];
    std::snprintf(line, sizeof line, "Key: %s%-3d   ", key->extended ? "0 " : "", key->code);
    for (int column = 1; column <= 20; ++column) screen.at(10, column).ch = ' ';
    writeText(screen, 10, 1, line);
    terminal.present(screen);
  }
}

int runOnTerminal() {
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
    std::fputs("melodarium: needs a terminal for its input and output\n", stderr);
    return 1;
  }
  try {
    RealClock clock;
    NcursesTerminal terminal;
    return runMelodarium(terminal, clock);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "melodarium: %s\n", error.what());
    return 1;
  }
}

}  // namespace
}  // namespace melodarium

int main(int argc, char** argv) {
  using namespace melodarium;
  if (argc == 1) return runOnTerminal();
  const std::string_view argument = argv[1];
  if (argc == 2 && argument == "--help") {
    std::fputs(kHelp.data(), stdout);
    return 0;
  }
  if (argc == 2 && argument == "--version") {
    std::printf("melodarium %s\n", MELODARIUM_VERSION);
    return 0;
  }
  std::fprintf(stderr, "melodarium: unexpected argument '%s'\n%s", argv[1], kUsage.data());
  return 2;
}
