// The real program, in a real terminal, ended by a signal in the middle of a tune: the
// countdown runs and the music plays when SIGINT, SIGTERM or SIGHUP arrives. The
// terminal must be as the shell left it, the exit status 128 + the signal, and every
// file on the data drive whole, with nothing left beside it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "support/game_process.h"
#include "support/scenario.h"

namespace melodarium {
namespace {

using test::GameSession;
using test::kEndMark;

class SignalEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
    test::copySampleLibrary(folder_.path());
    ASSERT_TRUE(std::filesystem::exists(folder_.path() / "SET001"));
    session_ = std::make_unique<GameSession>(folder_.path(), "SDL_AUDIODRIVER=dummy");
  }

  // From the first run's configuration (colour, yellow on blue) to a tune playing under its
  // countdown. Letters are typed in lower case: the game holds Caps Lock on, which turns them into
  // capitals.
  bool playUntilTheCountdownRuns() {
    if (!session_->follow({{"Press number corresponding", "2"},
                           {"the programs.", "x"},
                           {"Press number of best combination", "8"},
                           {"Press any key to continue.", "k"}}))
      return false;
    if (!session_->startOneRoundOfTheSimpleVersion("ann")) return false;
    session_->sendKeys("k");
    if (!session_->waitUntilGone("Press any key to play song.")) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // into the tune
    const std::string screen = session_->capture();
    if (screen.find("ANN") != std::string::npos) return true;
    ADD_FAILURE() << "no game on\n" << screen;
    return false;
  }

  test::TempFolder folder_;
  std::unique_ptr<GameSession> session_;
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
  const auto before = test::folderFiles(folder_.path());
  ASSERT_TRUE(before.contains("LORIMAN"));
  const int pid = session_->programPid();
  ASSERT_GT(pid, 0);
  // Yellow on blue, the cursor hidden, the alternate screen: what must not outlive the game.
  ASSERT_NE(session_->captureWithAttributes().find('\033'), std::string::npos);
  ASSERT_EQ(session_->paneFormat("#{cursor_flag}"), "0");

  ASSERT_EQ(::kill(pid, GetParam().signal), 0);
  const auto after = session_->waitForEnd();
  ASSERT_TRUE(after) << "the program did not end:\n" << session_->capture();

  EXPECT_TRUE(test::reportsExitStatus(*after, 128 + GetParam().signal)) << *after;
  test::expectModesOn(*after, {"echo", "icanon", "isig"});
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

  EXPECT_EQ(test::folderFiles(folder_.path()), before) << "a file changed, or one was left behind";
}

INSTANTIATE_TEST_SUITE_P(EachSignal, SignalDuringTheCountdown, ::testing::ValuesIn(kEndings),
                         [](const ::testing::TestParamInfo<Ending>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace melodarium
