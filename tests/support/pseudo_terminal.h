#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace melodarium::test {

// A pseudo-terminal for tests: the program side as stdio streams, the
// terminal side typed into and read by the test.
class PseudoTerminal {
 public:
  PseudoTerminal(int lines, int columns);
  ~PseudoTerminal();
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  std::FILE* programOutput() const { return output_; }
  std::FILE* programInput() const { return input_; }
  int programFd() const { return program_; }

  // A new window size; the program hears of it by SIGWINCH, which the caller raises.
  void resize(int lines, int columns);
  // Bytes arriving as if typed on the terminal's keyboard.
  void type(std::string_view bytes);
  // Everything the program has written since the last call. The program's
  // writes must be complete (flushed) before the call.
  std::string takeOutput();

 private:
  int terminal_ = -1;
  int program_ = -1;
  std::FILE* output_ = nullptr;
  std::FILE* input_ = nullptr;
};

}  // namespace melodarium::test
