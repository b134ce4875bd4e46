#pragma once

#include <string_view>

namespace melodarium {

// Keeps the process's terminal safe while a full-screen session runs on it:
// saves the terminal modes, sends stderr to /dev/null, and on any way out (the
// guard's end, exit(), Ctrl-C, SIGTERM, SIGHUP, SIGQUIT or a crash signal) puts
// the modes back and writes the sequences that undo the session. Termination
// signals end the process with status 128 + signal; crash signals are raised
// again with their default action. One guard at a time per process.
class TerminalGuard {
 public:
  explicit TerminalGuard(int terminalFd);
  ~TerminalGuard();
  TerminalGuard(const TerminalGuard&) = delete;
  TerminalGuard& operator=(const TerminalGuard&) = delete;

  // The bytes that undo the session (leave the alternate screen, reset
  // attributes, show the cursor), written on an abnormal end. Longer text is cut.
  void setRestoreSequence(std::string_view sequence);
};

}  // namespace melodarium
