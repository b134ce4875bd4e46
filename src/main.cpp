/*
 * Starts the program from the command line and turns the outcome into an exit status. Without
 * arguments runOnTerminal builds the host services as locals and hands them to runProgram; a lone
 * --help or --version prints to stdout. A missing terminal or an escaped std::exception ends with
 * 1, other arguments with 2.
 */
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string_view>

#include "console/console.h"
#include "console/ncurses_terminal.h"
#include "console/real_clock.h"
#include "host/data_files.h"
#include "host/random.h"
#include "sound/sdl_audio_output.h"
#include "sound/sound.h"
#include "startup/program_run.h"

namespace melodarium {
namespace {

// Printed through data(), which needs a terminating NUL; a view of a whole literal has one.
constexpr std::string_view kUsage = "Usage: melodarium [--help | --version]\n";

constexpr std::string_view kHelp =
    "Usage: melodarium [--help | --version]\n"
    "A music quiz for one to six players at one keyboard. Run it without arguments\n"
    "in a terminal of at least 80 x 24 characters; it keeps its configuration and\n"
    "its tune and trivia sets in the current folder.\n"
    "  --help     show this text\n"
    "  --version  show the version\n";

int runOnTerminal() {
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
    std::fputs("melodarium: needs a terminal for its input and output\n", stderr);
    return 1;
  }
  try {
    RealClock clock;
    clock.setWakeDescriptor(STDIN_FILENO);
    // The terminal first: it silences stderr before the audio driver can talk.
    NcursesTerminal terminal;
    Console console(terminal, clock);
    // Keeps a reference to the clock, so the clock must be declared earlier. Destruction runs in
    // reverse order: the audio device closes before the terminal object goes.
    SdlAudioOutput audio(clock);
    Sound sound(clock, audio);
    Random random;
    DataFiles files(std::filesystem::current_path());
    runProgram(Services{console, sound, random, files});
    return 0;
  } catch (const std::exception& error) {
    // The locals of the try block are already destroyed here, so the message is written after the
    // terminal object is gone.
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
