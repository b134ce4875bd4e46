#pragma once

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>

#include "support/tmux_session.h"

namespace melodarium::test {

// What the pane's shell prints last, once the program has ended and the shell has
// reported on it.
inline constexpr const char* kEndMark = "PANE-DONE";

// The real program, started in `folder` in an 80x25 tmux pane whose shell afterwards
// reports what the next shell would inherit: "EXIT=<status>", then the terminal modes
// echo, icanon, isig and ixon as stty names them ("echo" when on, "-echo" when off), then
// kEndMark. `environment` is put before the command ("NAME=value ...").
class GameSession : public TmuxSession {
 public:
  explicit GameSession(const std::filesystem::path& folder, const std::string& environment = "");

  // The game's process: the child of the pane's shell; 0 while there is none.
  int programPid() const;
  // The screen once the shell has reported, or nothing if the program does not end.
  std::optional<std::string> waitForEnd() const;

  // A screen text to wait for, then the keys to type (tmux send-keys notation), if any.
  struct Step {
    std::string text;
    std::string keys;
  };
  // Each step in turn; false, with a failure that shows the screen, at a text that
  // does not come.
  bool follow(std::initializer_list<Step> steps) const;
  // Waits until the text has left the screen; false, with a failure, if it stays.
  bool waitUntilGone(const std::string& text) const;

  // The title and the notice each take a key (the title's closing wait may also end by
  // itself): a key for whatever shows until the game types appear.
  bool keyThroughTitleAndNotice() const;
  // From the title to the first turn's "Press any key to play song.": one round of the
  // simple version, without the option, for one player. The game holds Caps Lock on, so a
  // player typed in lower case arrives in capitals.
  bool startOneRoundOfTheSimpleVersion(const std::string& player) const;
};

// Copies the sample library's set files (data/SET*, data/TRIV*) into the folder.
void copySampleLibrary(const std::filesystem::path& folder);

// The blank-separated words of a text.
std::set<std::string> wordsOf(const std::string& text);

// The shell's report after the program (a screen ending in kEndMark) shows the exit status.
bool reportsExitStatus(const std::string& after, int status);
// The shell's report shows each of the terminal modes on.
void expectModesOn(const std::string& after, std::initializer_list<const char*> modes);

}  // namespace melodarium::test
