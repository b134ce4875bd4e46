/*
 * Runs a command inside a private tmux server and drives it through tmux's own command line. The
 * constructor starts the server under a unique name, the methods send it commands through tmux(),
 * which runs them in a shell with runCommand(), and the destructor kills the server. waitFor()
 * captures the pane again and again, as the command inside runs on its own time.
 */
#include "support/tmux_session.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace melodarium::test {
namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(20);

// The process id keeps parallel test programs apart, and the counter the sessions within one:
// process 4321 names its second melodarium-test-4321-2.
std::string uniqueName(const char* prefix) {
  static std::atomic<int> counter{0};
  return std::string(prefix) + std::to_string(::getpid()) + "-" + std::to_string(++counter);
}

}  // namespace

std::string runCommand(const std::string& command) {
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) throw std::runtime_error("cannot run: " + command);
  std::string out;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  ::pclose(pipe);
  // The exit status is dropped; a failed command shows only in what it printed.
  return out;
}

std::string shellQuoted(const std::string& text) {
  std::string quoted = "'";
  // A quote closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
  for (char ch : text) quoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
  return quoted + "'";
}

bool tmuxAvailable() {
  return std::system("tmux -V >/dev/null 2>&1") == 0;
}

TmuxSession::TmuxSession(const std::string& command, int columns, int lines)
    : server_(uniqueName("melodarium-test-")) {
  tmux("new-session -d -s main -x " + std::to_string(columns) + " -y " + std::to_string(lines) +
       " " + shellQuoted(command));
}

TmuxSession::~TmuxSession() {
  tmux("kill-server");
}

std::string TmuxSession::tmux(const std::string& arguments) const {
  // A private server without the user's configuration, speaking UTF-8.
  return runCommand("tmux -u -f /dev/null -L " + server_ + " " + arguments + " 2>/dev/null");
}

std::string TmuxSession::capture() const {
  return tmux("capture-pane -p -t main");
}

std::string TmuxSession::captureWithAttributes() const {
  return tmux("capture-pane -p -e -t main");
}

std::string TmuxSession::paneFormat(const std::string& format) const {
  std::string value = tmux("display-message -p -t main " + shellQuoted(format));
  while (!value.empty() && value.back() == '\n') value.pop_back();
  return value;
}

// The shell splits the keys, so "C-c Enter" sends two.
void TmuxSession::sendKeys(const std::string& keys) const {
  tmux("send-keys -t main " + keys);
}

void TmuxSession::resize(int columns, int lines) const {
  tmux("resize-window -t main -x " + std::to_string(columns) + " -y " + std::to_string(lines));
}

int TmuxSession::panePid() const {
  return std::atoi(tmux("display-message -p -t main '#{pane_pid}'").c_str());
}

std::optional<std::string> TmuxSession::waitFor(
    const std::function<bool(const std::string&)>& holds, std::chrono::milliseconds timeout) const {
  const auto end = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    std::string screen = capture();
    if (holds(screen)) return screen;
    // Checked after the predicate, so even a zero timeout gets one look.
    if (std::chrono::steady_clock::now() > end) return std::nullopt;
    std::this_thread::sleep_for(kPollInterval);
  }
}

std::optional<std::string> TmuxSession::waitForText(const std::string& text) const {
  return waitFor([&](const std::string& screen) { return screen.find(text) != std::string::npos; });
}

}  // namespace melodarium::test
