// The real program in a real terminal (tmux): the screen comes up, keys are
// read, and the terminal is sane again however the program ends.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <thread>

#include "support/game_process.h"
#include "support/scenario.h"

namespace melodarium {
namespace {

using test::GameSession;
using test::kEndMark;
using test::shellQuoted;

bool hasVisibleText(const std::string& screen) {
  return screen.find_first_not_of(" \n") != std::string::npos;
}

// The first line with text on it.
std::string firstTextLine(const std::string& screen) {
  std::istringstream lines(screen);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.find_first_not_of(' ') != std::string::npos) return line;
  }
  return {};
}

// CPU time the process has used, in seconds.
double cpuSeconds(int pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  long utime = 0;
  long stime = 0;
  for (int index = 3; fields >> field; ++index) {
    if (index == 14) utime = std::stol(field);
    if (index == 15) {
      stime = std::stol(field);
      break;
    }
  }
  return static_cast<double>(utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

class TerminalEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  }

  // Starts the program and waits for its first screen.
  std::string startProgram() {
    session_ = std::make_unique<GameSession>(folder_.path());
    auto screen = session_->waitFor(hasVisibleText);
    if (!screen) ADD_FAILURE() << "the program showed nothing";
    return screen.value_or("");
  }

  // Echo, line editing and flow control are back, and the game's screen is gone.
  static void expectSaneTerminal(const std::string& after, const std::string& title) {
    test::expectModesOn(after, {"echo", "icanon", "ixon"});
    EXPECT_EQ(after.find(title), std::string::npos) << "the game screen is still shown";
  }

  test::TempFolder folder_;
  std::unique_ptr<GameSession> session_;
};

TEST_F(TerminalEndToEnd, ReadsAKeyAndLeavesTheTerminalSane) {
  const std::string first = startProgram();
  const std::string title = firstTextLine(first);
  // The screen sits still until a key comes (watched for a moment), then reacts.
  const auto changed = [&](const std::string& screen) { return screen != first; };
  EXPECT_FALSE(session_->waitFor(changed, std::chrono::milliseconds(300)))
      << "the screen changed by itself";
  session_->sendKeys("2");
  ASSERT_TRUE(session_->waitFor(changed)) << "no reaction to a key on\n" << first;
  // The program may have ended on that key; if not, Ctrl-C ends it.
  if (session_->capture().find(kEndMark) == std::string::npos) session_->sendKeys("C-c");
  const auto after = session_->waitForEnd();
  ASSERT_TRUE(after) << "the program did not end";
  const bool endedWell =
      test::reportsExitStatus(*after, 0) || test::reportsExitStatus(*after, 128 + SIGINT);
  EXPECT_TRUE(endedWell) << *after;
  expectSaneTerminal(*after, title);
}

struct WayOut {
  const char* what;
  const char* keys;  // typed, or nothing and
  int signal;        // sent
  int exitStatus;
};

const WayOut kWaysOut[] = {
    {"Ctrl-C", "C-c", 0, 128 + SIGINT},           {"SIGTERM", nullptr, SIGTERM, 128 + SIGTERM},
    {"SIGHUP", nullptr, SIGHUP, 128 + SIGHUP},    {"SIGSEGV", nullptr, SIGSEGV, 128 + SIGSEGV},
    {"SIGABRT", nullptr, SIGABRT, 128 + SIGABRT},
};

TEST_F(TerminalEndToEnd, RestoresTheTerminalOnEverySignal) {
  for (const WayOut& way : kWaysOut) {
    SCOPED_TRACE(way.what);
    const std::string title = firstTextLine(startProgram());
    if (way.keys != nullptr) {
      session_->sendKeys(way.keys);
    } else {
      const int pid = session_->programPid();
      ASSERT_GT(pid, 0);
      ::kill(pid, way.signal);
    }
    const auto after = session_->waitForEnd();
    ASSERT_TRUE(after) << "the program did not end";
    EXPECT_TRUE(test::reportsExitStatus(*after, way.exitStatus)) << *after;
    expectSaneTerminal(*after, title);
    session_.reset();
  }
}

TEST_F(TerminalEndToEnd, SmallWindowAsksToEnlargeAndRedrawsWhenLargeEnough) {
  const std::string first = startProgram();
  const std::string title = firstTextLine(first);
  session_->resize(60, 20);
  EXPECT_TRUE(session_->waitForText("Please enlarge this window"));
  session_->resize(80, 25);
  const auto redrawn = session_->waitForText(title);
  ASSERT_TRUE(redrawn);
  EXPECT_EQ(redrawn->find("Please enlarge"), std::string::npos);
}

TEST_F(TerminalEndToEnd, KeyWaitLeavesTheProcessorIdle) {
  startProgram();
  const int pid = session_->programPid();
  ASSERT_GT(pid, 0);
  const double before = cpuSeconds(pid);
  std::this_thread::sleep_for(std::chrono::seconds(2));
  const double used = cpuSeconds(pid) - before;
  // A polling loop that spins would use the whole two seconds.
  EXPECT_LT(used, 0.1) << "CPU seconds used in 2 s of waiting";
}

struct CommandLineCase {
  const char* arguments;
  int exitStatus;
  const char* stdoutHas;  // nullptr: stdout stays empty
  const char* stderrHas;  // nullptr: stderr stays empty
};

const CommandLineCase kCommandLines[] = {
    {"--help", 0, "Usage: melodarium", nullptr},
    {"--version", 0, "melodarium " MELODARIUM_VERSION, nullptr},
    {"--bogus", 2, nullptr, "Usage: melodarium"},
    {"extra words", 2, nullptr, "Usage: melodarium"},
    {"--help --version", 2, nullptr, "Usage: melodarium"},
};

TEST(CommandLine, HelpVersionAndUnknownArguments) {
  test::TempFolder folder;
  const auto out = folder.path() / "out";
  const auto err = folder.path() / "err";
  for (const CommandLineCase& c : kCommandLines) {
    SCOPED_TRACE(c.arguments);
    const std::string command = shellQuoted(MELODARIUM_BINARY) + " " + c.arguments + " >" +
                                shellQuoted(out.string()) + " 2>" + shellQuoted(err.string()) +
                                " </dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), c.exitStatus);
    const std::string stdoutText = test::readBytes(out);
    const std::string stderrText = test::readBytes(err);
    // An expected text must appear; with none expected the stream stays empty.
    EXPECT_NE(stdoutText.find(c.stdoutHas ? c.stdoutHas : ""), std::string::npos) << stdoutText;
    EXPECT_EQ(stdoutText.empty(), c.stdoutHas == nullptr) << stdoutText;
    EXPECT_NE(stderrText.find(c.stderrHas ? c.stderrHas : ""), std::string::npos) << stderrText;
    EXPECT_EQ(stderrText.empty(), c.stderrHas == nullptr) << stderrText;
  }
}

}  // namespace
}  // namespace melodarium
