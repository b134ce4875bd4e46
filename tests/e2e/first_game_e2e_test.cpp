// A first-time player in a real terminal (tmux): the real program in a fresh copy of the
// sample library goes through the first-run configuration, the title and the notice,
// sets up a simple game for one player, plays one turn and ends at the play-again prompt.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "support/game_process.h"
#include "support/scenario.h"

namespace melodarium {
namespace {

using test::GameSession;

bool has(const std::string& screen, const std::string& text) {
  return screen.find(text) != std::string::npos;
}

class FirstGame : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
    test::copySampleLibrary(folder_.path());
    library_ = test::folderFiles(folder_.path());
    ASSERT_FALSE(library_.empty()) << "no sample library in data/";
    session_ = std::make_unique<GameSession>(folder_.path());
  }

  std::string screen() const { return session_->capture(); }

  test::TempFolder folder_;
  std::map<std::string, std::string> library_;
  std::unique_ptr<GameSession> session_;
};

TEST_F(FirstGame, ConfiguresPlaysOneTurnOfTheSimpleVersionAndEndsCleanly) {
  // Forced Caps Lock is on from the first question of the configuration to the end, so
  // letters are typed in lower case to arrive in capitals (and the other way round).
  ASSERT_TRUE(session_->follow({{"Press number corresponding to your", "1"}, {"Use X if", "x"}}));
  const auto summary = session_->waitForText("Press any key to continue.");
  ASSERT_TRUE(summary) << screen();
  EXPECT_TRUE(has(*summary, "There are 5 sets of tunes, and 5")) << *summary;
  session_->sendKeys("a");

  ASSERT_TRUE(session_->startOneRoundOfTheSimpleVersion("ann"));
  session_->sendKeys("a");
  EXPECT_TRUE(has(screen(), "Player 1 - ANN is up.")) << screen();
  ASSERT_TRUE(session_->waitUntilGone("Press any key to play song."));
  session_->sendKeys("a");  // stops the tune
  ASSERT_TRUE(session_->follow({{"ANN, please enter your guess!", "twinkle Enter"}}));
  const auto result = session_->waitForText("Your guess was - ");
  ASSERT_TRUE(result) << screen();
  EXPECT_TRUE(has(*result, "Actual title:")) << *result;
  EXPECT_TRUE(has(*result, "ANN gets")) << *result;

  ASSERT_TRUE(session_->follow({{"Press any key to continue.", "a"}}));
  const auto standings = session_->waitForText("Press Y to play again, N to end program.");
  ASSERT_TRUE(standings) << screen();
  EXPECT_TRUE(has(*standings, "FINAL STANDINGS")) << *standings;
  EXPECT_TRUE(has(*standings, " 1 ANN              1")) << *standings;
  session_->sendKeys("n");

  const auto after = session_->waitForEnd();
  ASSERT_TRUE(after) << "the program did not end:\n" << screen();
  EXPECT_TRUE(test::reportsExitStatus(*after, 0)) << *after;
  test::expectModesOn(*after, {"echo", "icanon", "ixon"});
  EXPECT_FALSE(has(*after, "FINAL STANDINGS")) << "the game screen is still shown";

  // Playing reads the sets and never writes them; the configuration was saved.
  for (const auto& [name, bytes] : library_)
    EXPECT_EQ(test::readBytes(folder_.path() / name), bytes) << name;
  EXPECT_EQ(std::filesystem::file_size(folder_.path() / "LORIMAN"), 128u);
}

}  // namespace
}  // namespace melodarium
