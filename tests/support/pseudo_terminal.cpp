/*
 * Opens a pseudo-terminal pair so that one test process can hold both ends. The program side is
 * handed out as two stdio streams, while the terminal side is written and read through its raw
 * descriptor. takeOutput() puts an end mark behind the program's output and reads until the mark
 * comes through, so the streams must be flushed first.
 */
#include "support/pseudo_terminal.h"

#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <stdexcept>

namespace melodarium::test {
namespace {

// Written behind the program's output, so the reader knows where it ends.
constexpr std::string_view kEndMark = "\x01<end of output>\x01";
constexpr int kReadTimeoutMs = 5000;

}  // namespace

PseudoTerminal::PseudoTerminal(int lines, int columns) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(lines);
  size.ws_col = static_cast<unsigned short>(columns);
  if (::openpty(&terminal_, &program_, nullptr, nullptr, &size) != 0) {
    throw std::runtime_error("openpty failed");
  }
  // Each stream owns a duplicate, so its fclose() leaves program_ open for its own close().
  output_ = ::fdopen(::dup(program_), "w");
  input_ = ::fdopen(::dup(program_), "r");
  if (output_ == nullptr || input_ == nullptr) throw std::runtime_error("fdopen failed");
}

PseudoTerminal::~PseudoTerminal() {
  std::fclose(output_);
  std::fclose(input_);
  ::close(program_);
  ::close(terminal_);
}

void PseudoTerminal::resize(int lines, int columns) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(lines);
  size.ws_col = static_cast<unsigned short>(columns);
  if (::ioctl(terminal_, TIOCSWINSZ, &size) != 0) throw std::runtime_error("resizing failed");
}

void PseudoTerminal::type(std::string_view bytes) {
  if (::write(terminal_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
    throw std::runtime_error("typing into the pseudo-terminal failed");
  }
}

std::string PseudoTerminal::takeOutput() {
  // The mark goes straight to the descriptor, past output_'s buffer; text still held there would
  // land behind it.
  if (::write(program_, kEndMark.data(), kEndMark.size()) !=
      static_cast<ssize_t>(kEndMark.size())) {
    throw std::runtime_error("writing the end mark failed");
  }
  std::string received;
  for (;;) {
    // The whole text is searched each time, since a read may end in the middle of the mark.
    const std::size_t end = received.find(kEndMark);
    if (end != std::string::npos) return received.substr(0, end);
    pollfd readable{terminal_, POLLIN, 0};
    if (::poll(&readable, 1, kReadTimeoutMs) <= 0) {
      throw std::runtime_error("the pseudo-terminal's output did not arrive");
    }
    char buffer[4096];
    const ssize_t n = ::read(terminal_, buffer, sizeof buffer);
    if (n <= 0) throw std::runtime_error("reading the pseudo-terminal failed");
    received.append(buffer, static_cast<std::size_t>(n));
  }
}

}  // namespace melodarium::test
