#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace melodarium::test {

// True when tmux can be run here.
bool tmuxAvailable();

// A shell command in a tmux pane of its own, on a private tmux server, so a
// test can look at the screen and type as a player would.
class TmuxSession {
 public:
  TmuxSession(const std::string& command, int columns, int lines);
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // The pane's text, one line per row.
  std::string capture() const;
  // The same with the escape sequences of the cells' colours and attributes.
  std::string captureWithAttributes() const;
  // A tmux format expanded for the pane, e.g. "#{cursor_flag}".
  std::string paneFormat(const std::string& format) const;
  // Keys in tmux send-keys notation ("q", "Enter", "C-c", "Right").
  void sendKeys(const std::string& keys) const;
  void resize(int columns, int lines) const;
  // The process id of the pane's shell.
  int panePid() const;

  // Polls the pane until the predicate holds; returns the last capture, or
  // nothing after the timeout.
  std::optional<std::string> waitFor(
      const std::function<bool(const std::string&)>& holds,
      std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
  std::optional<std::string> waitForText(const std::string& text) const;

 private:
  std::string tmux(const std::string& arguments) const;
  std::string server_;
};

// The output of a shell command.
std::string runCommand(const std::string& command);

// Quotes a text for the shell.
std::string shellQuoted(const std::string& text);

}  // namespace melodarium::test
