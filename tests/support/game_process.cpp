/*
 * Runs the real program in a tmux pane, drives it with keys and reads how it ended. The pane's
 * shell command starts the program and afterwards prints its exit status, the terminal modes and
 * kEndMark. The session methods wait for a text on the screen before they type, and report a
 * failure together with the screen if it does not come. The helpers at the end split the shell's
 * report into words, so they need the screen that waitForEnd returns.
 */
#include "support/game_process.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>

#include "support/scenario.h"

namespace melodarium::test {
namespace {

namespace fs = std::filesystem;

bool has(const std::string& screen, const std::string& text) {
  return screen.find(text) != std::string::npos;
}

// The program, then the shell's report on it; the pane then idles so it can be read.
std::string programCommand(const fs::path& folder, const std::string& environment) {
  // The semicolon after the program lets the report follow however the program ends, and the echo
  // of $? comes straight after it because another command would replace the status. ulimit -c 0
  // prevents core files. The first tr puts each stty word on a line of its own, so that grep can
  // match it whole; the second joins them again.
  return "cd " + shellQuoted(folder.string()) + " && ulimit -c 0; LANG=C.UTF-8 " + environment +
         (environment.empty() ? "" : " ") + shellQuoted(MELODARIUM_BINARY) +
         "; echo EXIT=$?; stty -a | tr ' ;' '\\n\\n' | grep -E '^-?(echo|icanon|isig|ixon)$' | "
         "tr '\\n' ' '; echo; echo " +
         kEndMark + "; sleep 600";
}

}  // namespace

GameSession::GameSession(const fs::path& folder, const std::string& environment)
    : TmuxSession(programCommand(folder, environment), 80, 25) {}

int GameSession::programPid() const {
  const int shellPid = panePid();
  for (const auto& entry : fs::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string pid, comm, state;
    int parent = 0;
    // Entries without a readable stat file fail the extraction and are skipped. The kernel puts
    // the command name in parentheses, hence "(melodarium)". The parent check keeps out copies
    // started by other sessions.
    if (stat >> pid >> comm >> state >> parent && parent == shellPid && comm == "(melodarium)")
      return std::stoi(pid);
  }
  return 0;
}

std::optional<std::string> GameSession::waitForEnd() const {
  return waitForText(kEndMark);
}

bool GameSession::follow(std::initializer_list<Step> steps) const {
  for (const Step& step : steps) {
    // Keys go out only once the text is there, so they do not reach an earlier screen. A step with
    // empty keys just waits.
    if (!waitForText(step.text)) {
      ADD_FAILURE() << "no \"" << step.text << "\" on\n" << capture();
      return false;
    }
    if (!step.keys.empty()) sendKeys(step.keys);
  }
  return true;
}

bool GameSession::waitUntilGone(const std::string& text) const {
  if (waitFor([&](const std::string& screen) { return !has(screen, text); })) return true;
  ADD_FAILURE() << "\"" << text << "\" stays on\n" << capture();
  return false;
}

bool GameSession::keyThroughTitleAndNotice() const {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < deadline) {
    // Taken before the key is sent, so that even a quick change counts as one.
    const std::string before = capture();
    if (has(before, "There are four different types of games")) return true;
    sendKeys("a");
    // Gives the screen up to two seconds to change. The result is ignored, because without a
    // change the loop simply sends another key until the deadline.
    waitFor([&](const std::string& now) { return now != before; }, std::chrono::seconds(2));
  }
  ADD_FAILURE() << "the game types never appeared:\n" << capture();
  return false;
}

bool GameSession::startOneRoundOfTheSimpleVersion(const std::string& player) const {
  // Typing "ann" must show "Player 1 - ANN" before Enter is sent. The loop uses unsigned char
  // because toupper is undefined for negative values.
  std::string echoed = "Player 1 - ";
  for (unsigned char c : player) echoed += static_cast<char>(std::toupper(c));
  if (!keyThroughTitleAndNotice()) return false;
  return follow({{"wish by pressing the game number.", "1"},
                 {"Press Y if this option", "n"},
                 {"Number of players (1-6)", "1"},
                 {"Please enter the player names.", player},
                 {echoed, "Enter"},
                 {"Enter the number of rounds (1-50)", "1 Enter"},
                 {"Press any key to play song.", ""}});
}

void copySampleLibrary(const fs::path& folder) {
  for (const auto& entry : fs::directory_iterator(fs::path(MELODARIUM_SOURCE_DIR) / "data")) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("SET") || name.starts_with("TRIV"))
      fs::copy_file(entry.path(), folder / name);
  }
}

std::set<std::string> wordsOf(const std::string& text) {
  std::istringstream in(text);
  return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

bool reportsExitStatus(const std::string& after, int status) {
  // Whole words are compared, so EXIT=1 does not match EXIT=13, and below "echo" does not match
  // "-echo".
  return wordsOf(after).contains("EXIT=" + std::to_string(status));
}

void expectModesOn(const std::string& after, std::initializer_list<const char*> modes) {
  const std::set<std::string> words = wordsOf(after);
  for (const char* mode : modes) EXPECT_TRUE(words.contains(mode)) << mode << " is off:\n" << after;
}

}  // namespace melodarium::test
