/*
 * Restores the terminal and stderr when the process leaves a full-screen session. A signal handler
 * receives nothing but the signal number, so everything it needs sits in one static state object.
 * The constructor fills that object, arms it and only then installs the handlers; the destructor
 * takes the handlers out before it puts modes and stderr back. Handlers and the exit hook share
 * restoreTerminalNow, which acts once per arming.
 */
#include "console/terminal_guard.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace melodarium {
namespace {

constexpr std::array kTerminationSignals = {SIGINT, SIGTERM, SIGHUP};
constexpr std::array kCrashSignals = {SIGQUIT, SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr std::size_t kSignalCount = kTerminationSignals.size() + kCrashSignals.size();

// Used before curses has told us the terminal's own sequences.
constexpr std::string_view kPlainReset = "\033[0m\033[?25h";

// Everything a signal handler needs, set up before the handlers go in. A
// handler may only make async-signal-safe calls, so the restore sequence is
// kept as plain bytes.
struct GuardState {
  // sig_atomic_t and volatile let a handler read and clear this flag while normal code is
  // interrupted.
  volatile std::sig_atomic_t armed = 0;
  int terminalFd = -1;
  bool haveModes = false;
  termios savedModes{};
  int savedStderr = -1;
  std::array<char, 512> restore{};
  std::size_t restoreLength = 0;
  // Slots follow forEachSignal's order: termination signals first, then crash signals.
  std::array<struct sigaction, kSignalCount> previousActions{};
  bool exitHookRegistered = false;
};

GuardState state;

// write() may take only part of the bytes, hence the loop. An error ends it quietly, as a handler
// has nowhere to report one.
void writeAll(int fd, const char* data, std::size_t length) {
  while (length > 0) {
    const ssize_t n = ::write(fd, data, length);
    if (n <= 0) return;
    data += n;
    length -= static_cast<std::size_t>(n);
  }
}

// Async-signal-safe: puts the terminal back and stderr where it was.
void restoreTerminalNow() {
  if (!state.armed) return;
  // Cleared before the work, so that a signal arriving during the restore, or the exit hook after
  // it, does not repeat it.
  state.armed = 0;
  writeAll(state.terminalFd, state.restore.data(), state.restoreLength);
  if (state.haveModes) ::tcsetattr(state.terminalFd, TCSANOW, &state.savedModes);
  if (state.savedStderr >= 0) ::dup2(state.savedStderr, STDERR_FILENO);
}

bool isTerminationSignal(int sig) {
  return std::ranges::find(kTerminationSignals, sig) != kTerminationSignals.end();
}

// A termination signal leaves through _exit, which skips exit hooks and destructors that are not
// async-signal-safe; SIGTERM (15) gives status 143. A crash signal gets its default action back
// and is raised again, so the process still ends by that signal.
extern "C" void onFatalSignal(int sig) {
  restoreTerminalNow();
  if (isTerminationSignal(sig)) ::_exit(128 + sig);
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  ::sigemptyset(&byDefault.sa_mask);
  ::sigaction(sig, &byDefault, nullptr);
  ::raise(sig);
}

// exit() does not unwind the stack, so a guard held in a local variable would not be destroyed;
// this hook stands in for it.
extern "C" void onExit() {
  restoreTerminalNow();
}

template <typename Fn>
void forEachSignal(Fn&& fn) {
  std::size_t index = 0;
  for (int sig : kTerminationSignals) fn(sig, state.previousActions[index++]);
  for (int sig : kCrashSignals) fn(sig, state.previousActions[index++]);
}

void installHandlers() {
  forEachSignal([](int sig, struct sigaction& previous) {
    struct sigaction action {};
    action.sa_handler = onFatalSignal;
    ::sigfillset(&action.sa_mask);
    // A crash signal raised again inside the handler must take effect at once.
    action.sa_flags = isTerminationSignal(sig) ? 0 : SA_NODEFER;
    ::sigaction(sig, &action, &previous);
  });
}

void removeHandlers() {
  forEachSignal([](int sig, struct sigaction& previous) { ::sigaction(sig, &previous, nullptr); });
}

void silenceStderr() {
  // Text already buffered must reach the real stderr before the descriptor is switched.
  std::fflush(stderr);
  state.savedStderr = ::dup(STDERR_FILENO);
  const int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (devNull >= 0) {
    ::dup2(devNull, STDERR_FILENO);
    ::close(devNull);
  }
}

}  // namespace

TerminalGuard::TerminalGuard(int terminalFd) {
  if (state.armed) throw std::logic_error("a terminal guard is already active");
  state.terminalFd = terminalFd;
  // This fails when the descriptor is not a terminal; the modes are then left alone at the end.
  state.haveModes = ::tcgetattr(terminalFd, &state.savedModes) == 0;
  setRestoreSequence(kPlainReset);
  silenceStderr();
  state.armed = 1;
  installHandlers();
  // An exit hook cannot be withdrawn, so later guards reuse it. With no guard armed it does
  // nothing.
  if (!state.exitHookRegistered) state.exitHookRegistered = std::atexit(onExit) == 0;
}

TerminalGuard::~TerminalGuard() {
  removeHandlers();
  state.armed = 0;
  if (state.haveModes) ::tcsetattr(state.terminalFd, TCSANOW, &state.savedModes);
  if (state.savedStderr >= 0) {
    ::dup2(state.savedStderr, STDERR_FILENO);
    ::close(state.savedStderr);
    state.savedStderr = -1;
  }
}

void TerminalGuard::setRestoreSequence(std::string_view sequence) {
  // Handlers read the text: keep them out while it changes.
  sigset_t all;
  // The caller's own mask is put back afterwards, so signals it had blocked stay blocked.
  sigset_t before;
  ::sigfillset(&all);
  ::sigprocmask(SIG_BLOCK, &all, &before);
  state.restoreLength = std::min(sequence.size(), state.restore.size());
  std::memcpy(state.restore.data(), sequence.data(), state.restoreLength);
  ::sigprocmask(SIG_SETMASK, &before, nullptr);
}

}  // namespace melodarium
