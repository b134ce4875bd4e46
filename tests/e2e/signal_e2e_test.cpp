// The real program, in a real terminal, ended by a signal in the middle of a tune: the
// countdown runs and the music plays when SIGINT, SIGTERM or SIGHUP arrives. The
// terminal must be as the shell left it, the exit status 128 + the signal, and every
// file on the data drive whole, with nothing left beside it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "support/tmux_session.h"

namespace melodarium {
namespace {

using testing::shellQuoted;
using testing::TemporaryFolder;
using testing::TmuxSession;

constexpr const char* kEndMark = "PANE-DONE";

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Every file in the folder, hidden ones too, with its bytes.
std::map<std::string, std::string> folderFiles(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    if (entry.is_regular_file())
      files[std::filesystem::relative(entry.path(), folder).string()] = readFile(entry.path());
  return files;
}

// The program, then what the shell sees afterwards: its exit status and the terminal
// modes, on lines of their own.
std::string programCommand(const TemporaryFolder& folder) {
  return "cd " + shellQuoted(folder.path().string()) +
         " && ulimit -c 0; LANG=C.UTF-8 SDL_AUDIODRIVER=dummy " + shellQuoted(MELODARIUM_BINARY) +
         "; echo EXIT=$?; stty -a | tr ' ;' '\\n\\n' | grep -E '^-?(echo|icanon|isig)$' | "
         "tr '\\n' ' '; echo; echo " +
         kEndMark + "; sleep 600";
}

// The game's process: the child of the pane's shell.
int programPid(int shellPid) {
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string pid, comm, state;
    int parent = 0;
    if (stat >> pid >> comm >> state >> parent && parent == shellPid && comm == "(melodarium)")
      return std::stoi(pid);
  }
  return 0;
}

std::set<std::string> wordsOf(const std::string& text) {
  std::istringstream in(text);
  return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

class SignalEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing::tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
    const auto data = std::filesystem::path(MELODARIUM_SOURCE_DIR) / "data";
    for (const auto& entry : std::filesystem::directory_iterator(data))
      std::filesystem::copy_file(entry.path(), folder_.path() / entry.path().filename());
    ASSERT_TRUE(std::filesystem::exists(folder_.path() / "SET001"));
    session_ = std::make_unique<TmuxSession>(programCommand(folder_), 80, 25);
  }

  // Waits for a text on the screen, then types the keys.
  bool atText(const std::string& text, const std::string& keys) {
    if (!session_->waitForText(text)) {
      ADD_FAILURE() << "no \"" << text << "\" on\n" << session_->capture();
      return false;
    }
    session_->sendKeys(keys);
    return true;
  }

  bool gone(const std::string& text) {
    if (session_->waitFor(
            [&](const std::string& screen) { return screen.find(text) == std::string::npos; }))
      return true;
    ADD_FAILURE() << "\"" << text << "\" stays on\n" << session_->capture();
    return false;
  }

  // From the first run's configuration (colour, yellow on blue) to a tune playing under its
  // countdown. Letters are typed in lower case: the game holds Caps Lock on, which turns them into
  // capitals.
  bool playUntilTheCountdownRuns() {
    struct Step {
      const char* text;
      const char* keys;
    };
    const Step configuration[] = {{"Press number corresponding", "2"},
                                  {"the programs.", "x"},
                                  {"Press number of best combination", "8"},
                                  {"Press any key to continue.", "k"}};
    for (const Step& step : configuration)
      if (!atText(step.text, step.keys)) return false;
    // The program starts again on the title: a key stops the animation, one more leaves it.
    if (!gone("per line.")) return false;
    for (int i = 0; i < 2; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      session_->sendKeys("k");
    }
    const Step setUp[] = {{"Press any key to continue...", "k"},
                          {"wish by pressing the game number.", "1"},
                          {"is desired or N if not.", "n"},
                          {"Number of players (1-6)", "1"},
                          {"Please enter the player names.", "ann Enter"},
                          {"Enter the number of rounds (1-50)", "1 Enter"},
                          {"Press any key to play song.", "k"}};
    for (const Step& step : setUp)
      if (!atText(step.text, step.keys)) return false;
    if (!gone("Press any key to play song.")) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // into the tune
    const std::string screen = session_->capture();
    if (screen.find("ANN") != std::string::npos) return true;
    ADD_FAILURE() << "no game on\n" << screen;
    return false;
  }

  TemporaryFolder folder_;
  std::unique_ptr<TmuxSession> session_;
};

struct Ending {
  const char* name;
  int signal;
};

const Ending kEndings[] = {{"SIGINT", SIGINT}, {"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP}};

class SignalDuringTheCountdown : public SignalEndToEnd,
                                 public ::testing::WithParamInterface<Ending> {};

TEST_P(SignalDuringTheCountdown, LeavesASaneTerminalTheSignalsStatusAndWholeFiles) {
  if (!playUntilTheCountdownRuns()) return;
  const auto before = folderFiles(folder_.path());
  ASSERT_TRUE(before.contains("LORIMAN"));
  const int pid = programPid(session_->panePid());
  ASSERT_GT(pid, 0);
  // Yellow on blue, the cursor hidden, the alternate screen: what must not outlive the game.
  ASSERT_NE(session_->captureWithAttributes().find('\033'), std::string::npos);
  ASSERT_EQ(session_->paneFormat("#{cursor_flag}"), "0");

  ASSERT_EQ(::kill(pid, GetParam().signal), 0);
  const auto after = session_->waitForText(kEndMark);
  ASSERT_TRUE(after) << "the program did not end:\n" << session_->capture();

  EXPECT_NE(after->find("EXIT=" + std::to_string(128 + GetParam().signal)), std::string::npos)
      << *after;
  const std::set<std::string> modes = wordsOf(*after);
  for (const char* mode : {"echo", "icanon", "isig"})
    EXPECT_TRUE(modes.contains(mode)) << mode << " is off:\n" << *after;
  EXPECT_EQ(session_->paneFormat("#{cursor_flag}"), "1") << "the cursor is hidden";
  EXPECT_EQ(session_->paneFormat("#{alternate_on}"), "0") << "the game's screen is still up";
  EXPECT_EQ(after->find("ANN"), std::string::npos) << "the game's screen is still shown";
  // What the shell wrote after the game carries no colour or attribute of the game's.
  std::istringstream lines(session_->captureWithAttributes());
  std::string line;
  bool sawExit = false;
  while (std::getline(lines, line)) {
    if (line.find("EXIT=") == std::string::npos && line.find(kEndMark) == std::string::npos)
      continue;
    sawExit = true;
    EXPECT_EQ(line.find('\033'), std::string::npos) << "attributes left on: " << line;
  }
  EXPECT_TRUE(sawExit);

  EXPECT_EQ(folderFiles(folder_.path()), before) << "a file changed, or one was left behind";
}

INSTANTIATE_TEST_SUITE_P(EachSignal, SignalDuringTheCountdown, ::testing::ValuesIn(kEndings),
                         [](const ::testing::TestParamInfo<Ending>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace melodarium
