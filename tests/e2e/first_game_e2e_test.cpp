// A first-time player in a real terminal (tmux): the real program in a fresh copy of the
// sample library goes through the first-run configuration, the title and the notice,
// sets up a simple game for one player, plays one turn and ends at the play-again prompt.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "support/tmux_session.h"

namespace melodarium {
namespace {

namespace fs = std::filesystem;
using testing::shellQuoted;
using testing::TemporaryFolder;
using testing::TmuxSession;

constexpr const char* kEndMark = "PANE-DONE";

// The program in the folder, then its exit status and the terminal modes a shell needs.
std::string programCommand(const fs::path& folder) {
  return "cd " + shellQuoted(folder.string()) + " && ulimit -c 0; LANG=C.UTF-8 " +
         shellQuoted(MELODARIUM_BINARY) +
         "; echo EXIT=$?; stty -a | tr ' ;' '\\n\\n' | grep -E '^-?(echo|icanon|ixon)$' | "
         "tr '\\n' ' '; echo; echo " +
         kEndMark + "; sleep 600";
}

std::string fileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::set<std::string> wordsOf(const std::string& text) {
  std::istringstream in(text);
  return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

// The library's set files, copied into the folder; returns their bytes by name.
std::map<std::string, std::string> copyLibrary(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(fs::path(MELODARIUM_SOURCE_DIR) / "data")) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("SET", 0) != 0 && name.rfind("TRIV", 0) != 0) continue;
    fs::copy_file(entry.path(), folder / name);
    files[name] = fileBytes(entry.path());
  }
  return files;
}

bool has(const std::string& screen, const std::string& text) {
  return screen.find(text) != std::string::npos;
}

class FirstGame : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing::tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
    library_ = copyLibrary(folder_.path());
    ASSERT_FALSE(library_.empty()) << "no sample library in data/";
    session_ = std::make_unique<TmuxSession>(programCommand(folder_.path()), 80, 25);
  }

  // Waits for the text, then types the keys.
  void answer(const std::string& prompt, const std::string& keys) {
    ASSERT_TRUE(session_->waitForText(prompt)) << "no \"" << prompt << "\" on\n" << screen();
    session_->sendKeys(keys);
  }
  std::string screen() const { return session_->capture(); }

  // The title and the notice screen each take a key (the title's closing wait may also
  // end by itself): a key for whatever shows until the game types appear.
  void keyThroughTitleAndNotice() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
      const std::string before = screen();
      if (has(before, "There are four different types of games")) return;
      session_->sendKeys("a");
      session_->waitFor([&](const std::string& now) { return now != before; },
                        std::chrono::seconds(2));
    }
    FAIL() << "the game types never appeared:\n" << screen();
  }

  TemporaryFolder folder_;
  std::map<std::string, std::string> library_;
  std::unique_ptr<TmuxSession> session_;
};

TEST_F(FirstGame, ConfiguresPlaysOneTurnOfTheSimpleVersionAndEndsCleanly) {
  // Forced Caps Lock is on from the first question of the configuration to the end, so
  // letters are typed in lower case to arrive in capitals (and the other way round).
  answer("Press number corresponding to your", "1");
  answer("Use X if", "x");
  const auto summary = session_->waitForText("Press any key to continue.");
  ASSERT_TRUE(summary) << screen();
  EXPECT_TRUE(has(*summary, "There are 5 sets of tunes, and 5")) << *summary;
  session_->sendKeys("a");

  keyThroughTitleAndNotice();
  session_->sendKeys("1");
  answer("Press Y if this option", "n");
  answer("Number of players (1-6)", "1");
  answer("Please enter the player names.", "ann");
  answer("Player 1 - ANN", "Enter");
  answer("Enter the number of rounds (1-50)", "1");
  session_->sendKeys("Enter");

  answer("Press any key to play song.", "a");
  EXPECT_TRUE(has(screen(), "Player 1 - ANN is up.")) << screen();
  ASSERT_TRUE(session_->waitFor(
      [](const std::string& s) { return !has(s, "Press any key to play song."); }));
  session_->sendKeys("a");  // stops the tune
  answer("ANN, please enter your guess!", "twinkle");
  session_->sendKeys("Enter");
  const auto result = session_->waitForText("Your guess was - ");
  ASSERT_TRUE(result) << screen();
  EXPECT_TRUE(has(*result, "Actual title:")) << *result;
  EXPECT_TRUE(has(*result, "ANN gets")) << *result;

  answer("Press any key to continue.", "a");
  const auto standings = session_->waitForText("Press Y to play again, N to end program.");
  ASSERT_TRUE(standings) << screen();
  EXPECT_TRUE(has(*standings, "FINAL STANDINGS")) << *standings;
  EXPECT_TRUE(has(*standings, " 1 ANN              1")) << *standings;
  session_->sendKeys("n");

  const auto after = session_->waitForText(kEndMark);
  ASSERT_TRUE(after) << "the program did not end:\n" << screen();
  EXPECT_TRUE(has(*after, "EXIT=0")) << *after;
  const std::set<std::string> modes = wordsOf(*after);
  for (const char* mode : {"echo", "icanon", "ixon"})
    EXPECT_TRUE(modes.contains(mode)) << mode << " is off:\n" << *after;
  EXPECT_FALSE(has(*after, "FINAL STANDINGS")) << "the game screen is still shown";

  // Playing reads the sets and never writes them; the configuration was saved.
  for (const auto& [name, bytes] : library_)
    EXPECT_EQ(fileBytes(folder_.path() / name), bytes) << name;
  EXPECT_EQ(fs::file_size(folder_.path() / "LORIMAN"), 128u);
}

}  // namespace
}  // namespace melodarium
