#pragma once

#include <cstdio>
#include <memory>

#include "console/terminal.h"

namespace melodarium {

// A terminal that is not the process's own, such as a pseudo-terminal in a test.
struct TerminalStreams {
  std::FILE* output = nullptr;
  std::FILE* input = nullptr;
  const char* type = nullptr;  // terminfo name; nullptr takes $TERM
};

// One cell as the terminal shows it, read back from curses (for tests).
struct TerminalCell {
  char32_t ch = U' ';
  int fg = -1;  // terminal colour numbers; -1 is the terminal's default
  int bg = -1;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
};

// The screen model on a real terminal, through ncursesw. The 80x25 screen area
// is centred in a larger terminal, with the border colour around it; a 40-column
// screen takes two terminal cells per cell. Row 25 is left off on a 24-row
// terminal; a smaller one shows a notice until it is enlarged, and keys typed
// while the notice is up are dropped.
class NcursesTerminal : public Terminal {
 public:
  // The process's own terminal (stdin and stdout), restored on every way out.
  NcursesTerminal();
  // Another terminal, without signal handlers or stderr redirection.
  explicit NcursesTerminal(const TerminalStreams& streams);
  ~NcursesTerminal() override;
  NcursesTerminal(const NcursesTerminal&) = delete;
  NcursesTerminal& operator=(const NcursesTerminal&) = delete;

  void present(const Screen& screen) override;
  std::optional<Key> readKey() override;
  // Sleeps until a key comes, or a resize or a signal, or for a short while.
  void awaitingKey() override;
  void discardTypeAhead() override;
  void setCapsLock(bool on) override;

  // The terminal's size and what one of its cells (0-based) shows.
  int terminalLines() const;
  int terminalColumns() const;
  TerminalCell terminalCell(int line, int column) const;

 private:
  class Session;
  std::unique_ptr<Session> session_;
};

}  // namespace melodarium
