#include "console/ncurses_terminal.h"

#include <langinfo.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <clocale>
#include <csignal>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

#include "console/code_page_437.h"
#include "console/key_decoder.h"
#include "console/terminal_guard.h"
#include "console/terminal_palette.h"

#define NCURSES_NOMACROS
#include <curses.h>

namespace melodarium {
namespace {

constexpr int kEscapeDelayMs = 25;
// How long a key wait sleeps between polls. A key, a resize (SIGWINCH) or a
// signal wakes it at once, so the only cost of sleeping longer is nothing; the
// gain is a quiet processor (a wake-up every millisecond costs some per cent
// of a core on a virtual machine).
constexpr int kKeyWaitMs = 50;
constexpr int kNeededLines = kScreenRows - 1;  // row 25 is always blank
constexpr int kNeededColumns = kMaxColumns;

constexpr std::array<std::string_view, 2> kEnlargeNotice = {"Please enlarge this window",
                                                            "to at least 80 x 24 characters."};

// Cursor modes of curs_set.
constexpr int kCursorHidden = 0;
constexpr int kCursorNormal = 1;
constexpr int kCursorBlock = 2;

// The glyphs need a UTF-8 locale; a terminal of today speaks UTF-8 even when
// the locale says otherwise, and without it the glyphs could not be shown at all.
// Only the character type is taken, so number formatting stays the C one.
void chooseUtf8Locale() {
  std::setlocale(LC_CTYPE, "");
  const std::string_view codeset = nl_langinfo(CODESET);
  if (codeset != "UTF-8" && codeset != "utf8") std::setlocale(LC_CTYPE, "C.UTF-8");
}

// Curses puts its own handlers on these, once a process, where they are left at their
// defaults, and leaves them when the screen is deleted: a later Ctrl-C would then run
// curses' clean-up of a screen that is gone and end the process with a status of its
// own. (Its resize handler only notes a resize, and is kept for the next screen.)
constexpr std::array kCursesSignals = {SIGINT, SIGTERM};
using SignalActions = std::array<struct sigaction, kCursesSignals.size()>;

SignalActions currentActions() {
  SignalActions actions{};
  for (std::size_t i = 0; i < kCursesSignals.size(); ++i)
    ::sigaction(kCursesSignals[i], nullptr, &actions[i]);
  return actions;
}

void restoreActions(const SignalActions& actions) {
  for (std::size_t i = 0; i < kCursesSignals.size(); ++i)
    ::sigaction(kCursesSignals[i], &actions[i], nullptr);
}

// Ctrl-S and Ctrl-Q would otherwise freeze and thaw the output.
void disableFlowControl(int fd) {
  termios modes{};
  if (::tcgetattr(fd, &modes) != 0) return;
  modes.c_iflag &= ~static_cast<tcflag_t>(IXON);
  ::tcsetattr(fd, TCSANOW, &modes);
}

// A terminfo string without its padding marks ("$<5>").
std::string capability(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  std::string out;
  for (const char* p = value; *p != '\0'; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* end = std::strchr(p, '>');
      if (end != nullptr) {
        p = end;
        continue;
      }
    }
    out += *p;
  }
  return out;
}

// What undoes the session when there is no time for curses' own ending.
std::string restoreSequence() {
  std::string sequence =
      capability("sgr0") + capability("cnorm") + capability("rmkx") + capability("rmcup");
  return sequence.empty() ? std::string("\033[0m\033[?25h") : sequence;
}

attr_t attributesOf(const CellLook& look) {
  attr_t attrs = A_NORMAL;
  if (look.bold) attrs |= A_BOLD;
  if (look.blink) attrs |= A_BLINK;
  if (look.reverse) attrs |= A_REVERSE;
  return attrs;
}

// Where the screen area lies on the terminal, and what it shows.
struct Layout {
  int lines = 0;
  int columns = 0;
  int width = kMaxColumns;
  bool colorSignal = true;
  std::uint8_t border = 0;
  bool operator==(const Layout&) const = default;

  bool tooSmall() const { return lines < kNeededLines || columns < kNeededColumns; }
  int rowsShown() const { return std::min(lines, kScreenRows); }
  int top() const { return (lines - rowsShown()) / 2; }
  int left() const { return (columns - kNeededColumns) / 2; }
  int cellWidth() const { return width <= kMaxColumns / 2 ? 2 : 1; }
  int modelColumns() const { return kMaxColumns / cellWidth(); }
  bool inArea(int line, int column) const {
    return line >= top() && line < top() + rowsShown() && column >= left() &&
           column < left() + kNeededColumns;
  }
};

struct CursorState {
  int mode = kCursorHidden;
  int line = 0;
  int column = 0;
  bool operator==(const CursorState&) const = default;
};

}  // namespace

class NcursesTerminal::Session {
 public:
  Session(const TerminalStreams& streams, bool guardProcess);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  void present(const Screen& screen);
  std::optional<Key> readKey();
  void awaitingKey();
  void discardTypeAhead() { flushinp(); }
  void setCapsLock(bool on) { capsLock_ = on; }
  int lines() const { return getmaxy(stdscr); }
  int columns() const { return getmaxx(stdscr); }
  TerminalCell cell(int line, int column) const;

 private:
  Layout currentLayout() const;
  void render();
  void showNotice(const Layout& layout);
  void paintBorder(const Layout& layout);
  bool drawChangedCells(const Layout& layout, bool everything);
  void drawCell(const Layout& layout, int row, int column);
  void put(int line, int column, char32_t ch, const CellLook& look);
  bool placeCursor(const Layout& layout);
  short pairFor(int fg, int bg);

  std::unique_ptr<TerminalGuard> guard_;
  SignalActions actionsBeforeCurses_{};
  SCREEN* screen_ = nullptr;
  int inputFd_ = -1;
  ColorDepth depth_ = ColorDepth::kNone;
  bool capsLock_ = false;
  Screen model_{};                     // the last screen presented
  Screen shown_{};                     // what the terminal shows of it
  std::optional<Layout> drawnLayout_;  // the layout shown_ was drawn for
  bool noticeShown_ = false;
  std::optional<CursorState> cursor_;
  // Colour pairs made so far, by foreground and background; 0 is none yet.
  std::array<std::array<short, 16>, 16> pairs_{};
  short nextPair_ = 1;
};

NcursesTerminal::Session::Session(const TerminalStreams& streams, bool guardProcess) {
  chooseUtf8Locale();
  if (guardProcess) guard_ = std::make_unique<TerminalGuard>(fileno(streams.output));
  inputFd_ = fileno(streams.input);
  actionsBeforeCurses_ = currentActions();
  screen_ = newterm(streams.type, streams.output, streams.input);
  if (screen_ == nullptr) throw std::runtime_error("this terminal type is not known to curses");
  set_term(screen_);
  cbreak();  // Ctrl-C stays a signal, so it ends the program at once
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  set_escdelay(kEscapeDelayMs);
  curs_set(kCursorHidden);
  disableFlowControl(fileno(streams.input));
  def_prog_mode();
  if (has_colors() && start_color() == OK) {
    // Pair 0 then means the terminal's own colours: monochrome text uses them,
    // and resetting to them after each update costs the fewest bytes.
    use_default_colors();
    depth_ = COLORS >= 16 ? ColorDepth::kSixteen
                          : (COLORS >= 8 ? ColorDepth::kEight : ColorDepth::kNone);
  }
  if (guard_) guard_->setRestoreSequence(restoreSequence());
}

NcursesTerminal::Session::~Session() {
  curs_set(kCursorNormal);
  endwin();
  delscreen(screen_);
  restoreActions(actionsBeforeCurses_);
  guard_.reset();
}

Layout NcursesTerminal::Session::currentLayout() const {
  return Layout{lines(), columns(), model_.width, model_.colorSignal, model_.border};
}

void NcursesTerminal::Session::present(const Screen& screen) {
  model_ = screen;
  render();
}

void NcursesTerminal::Session::render() {
  const Layout layout = currentLayout();
  if (layout.tooSmall()) {
    if (drawnLayout_ != layout || !noticeShown_) showNotice(layout);
    return;
  }
  const bool everything = drawnLayout_ != layout || noticeShown_;
  if (everything) paintBorder(layout);
  bool changed = drawChangedCells(layout, everything);
  changed = placeCursor(layout) || changed;
  drawnLayout_ = layout;
  noticeShown_ = false;
  if (!changed) return;
  wnoutrefresh(stdscr);
  doupdate();
}

void NcursesTerminal::Session::showNotice(const Layout& layout) {
  werase(stdscr);
  const int top = std::max(0, (layout.lines - static_cast<int>(kEnlargeNotice.size())) / 2);
  for (std::size_t i = 0; i < kEnlargeNotice.size(); ++i) {
    const int length = static_cast<int>(kEnlargeNotice[i].size());
    const int column = std::max(0, (layout.columns - length) / 2);
    mvwaddnstr(stdscr, top + static_cast<int>(i), column, kEnlargeNotice[i].data(),
               std::min(length, layout.columns));
  }
  curs_set(kCursorHidden);
  cursor_.reset();
  wnoutrefresh(stdscr);
  doupdate();
  drawnLayout_ = layout;
  noticeShown_ = true;
}

void NcursesTerminal::Session::paintBorder(const Layout& layout) {
  const CellLook look = borderLook(layout.border, layout.colorSignal, depth_);
  for (int line = 0; line < layout.lines; ++line) {
    for (int column = 0; column < layout.columns; ++column) {
      if (!layout.inArea(line, column)) put(line, column, U' ', look);
    }
  }
}

bool NcursesTerminal::Session::drawChangedCells(const Layout& layout, bool everything) {
  bool changed = false;
  for (int row = 1; row <= layout.rowsShown(); ++row) {
    for (int column = 1; column <= layout.modelColumns(); ++column) {
      if (!everything && model_.at(row, column) == shown_.at(row, column)) continue;
      drawCell(layout, row, column);
      shown_.at(row, column) = model_.at(row, column);
      changed = true;
    }
  }
  return changed;
}

void NcursesTerminal::Session::drawCell(const Layout& layout, int row, int column) {
  const Cell& cell = model_.at(row, column);
  const CellLook look = lookOf(cell, layout.colorSignal, depth_);
  const int line = layout.top() + row - 1;
  const int x = layout.left() + (column - 1) * layout.cellWidth();
  if (layout.cellWidth() == 1) {
    put(line, x, look.hidden ? U' ' : cp437ToUnicode(cell.ch), look);
    return;
  }
  const auto [leftGlyph, rightGlyph] = doubleWidthGlyphs(cell.ch);
  put(line, x, look.hidden ? U' ' : leftGlyph, look);
  put(line, x + 1, look.hidden ? U' ' : rightGlyph, look);
}

void NcursesTerminal::Session::put(int line, int column, char32_t ch, const CellLook& look) {
  const wchar_t text[2] = {static_cast<wchar_t>(ch), L'\0'};
  cchar_t glyph{};
  const short pair = look.fg < 0 ? 0 : pairFor(look.fg, look.bg);
  setcchar(&glyph, text, attributesOf(look), pair, nullptr);
  // Does not move the cursor on, so the bottom right cell is safe to write.
  mvwadd_wchnstr(stdscr, line, column, &glyph, 1);
}

// Pairs are made as colours are first used; when the terminal has no pair
// left the cell takes the default colours rather than recolouring others.
short NcursesTerminal::Session::pairFor(int fg, int bg) {
  short& pair = pairs_[fg & 15][bg & 15];
  if (pair == 0 && nextPair_ < COLOR_PAIRS) {
    if (init_pair(nextPair_, static_cast<short>(fg), static_cast<short>(bg)) == OK) {
      pair = nextPair_++;
    }
  }
  return pair;
}

bool NcursesTerminal::Session::placeCursor(const Layout& layout) {
  CursorState wanted;
  const bool onScreen = model_.cursorRow >= 1 && model_.cursorRow <= layout.rowsShown() &&
                        model_.cursorColumn >= 1 && model_.cursorColumn <= layout.modelColumns();
  if (model_.cursorVisible && onScreen) {
    // A cursor covering half the cell or more is the block (insert) shape.
    const int scanLines = model_.cursorEndLine - model_.cursorStartLine + 1;
    wanted.mode = scanLines >= 4 ? kCursorBlock : kCursorNormal;
    wanted.line = layout.top() + model_.cursorRow - 1;
    wanted.column = layout.left() + (model_.cursorColumn - 1) * layout.cellWidth();
  }
  // Drawing moves the window's cursor, so it is put back every time; a hidden
  // cursor is left where the drawing ends, which saves the moves.
  leaveok(stdscr, wanted.mode == kCursorHidden ? TRUE : FALSE);
  if (wanted.mode != kCursorHidden) wmove(stdscr, wanted.line, wanted.column);
  if (cursor_ == wanted) return false;
  if (!cursor_ || cursor_->mode != wanted.mode) {
    // Terminals without a very visible cursor show the normal one.
    if (curs_set(wanted.mode) == ERR && wanted.mode == kCursorBlock) curs_set(kCursorNormal);
  }
  cursor_ = wanted;
  return true;
}

std::optional<Key> NcursesTerminal::Session::readKey() {
  for (;;) {
    wint_t value = 0;
    const int status = wget_wch(stdscr, &value);
    if (status == ERR) return std::nullopt;
    if (status == KEY_CODE_YES && value == KEY_RESIZE) {
      const bool noticeWasShown = noticeShown_;
      clearok(curscr, TRUE);
      drawnLayout_.reset();
      cursor_.reset();
      render();
      // Keys typed while the notice hid the screen were typed blind: those
      // still waiting when the screen comes back go too.
      if (noticeWasShown && !noticeShown_) flushinp();
      continue;
    }
    // The player cannot see what a key would do while the notice is up.
    if (noticeShown_) continue;
    const std::optional<Key> key = status == KEY_CODE_YES
                                       ? decodeFunctionKey(static_cast<int>(value))
                                       : decodeCharacter(static_cast<char32_t>(value), capsLock_);
    if (key) return key;
  }
}

void NcursesTerminal::Session::awaitingKey() {
  pollfd input{inputFd_, POLLIN, 0};
  ::poll(&input, 1, kKeyWaitMs);
}

TerminalCell NcursesTerminal::Session::cell(int line, int column) const {
  cchar_t glyph{};
  TerminalCell out;
  if (mvwin_wch(stdscr, line, column, &glyph) == ERR) return out;
  wchar_t text[CCHARW_MAX + 1] = {};
  attr_t attrs = 0;
  short pair = 0;
  getcchar(&glyph, text, &attrs, &pair, nullptr);
  out.ch = static_cast<char32_t>(text[0]);
  out.bold = (attrs & A_BOLD) != 0;
  out.blink = (attrs & A_BLINK) != 0;
  out.reverse = (attrs & A_REVERSE) != 0;
  if (pair != 0) {
    short fg = -1;
    short bg = -1;
    pair_content(pair, &fg, &bg);
    out.fg = fg;
    out.bg = bg;
  }
  return out;
}

NcursesTerminal::NcursesTerminal()
    : session_(std::make_unique<Session>(TerminalStreams{stdout, stdin, nullptr}, true)) {}

NcursesTerminal::NcursesTerminal(const TerminalStreams& streams)
    : session_(std::make_unique<Session>(streams, false)) {}

NcursesTerminal::~NcursesTerminal() = default;

void NcursesTerminal::present(const Screen& screen) {
  session_->present(screen);
}
std::optional<Key> NcursesTerminal::readKey() {
  return session_->readKey();
}
void NcursesTerminal::awaitingKey() {
  session_->awaitingKey();
}
void NcursesTerminal::discardTypeAhead() {
  session_->discardTypeAhead();
}
void NcursesTerminal::setCapsLock(bool on) {
  session_->setCapsLock(on);
}
int NcursesTerminal::terminalLines() const {
  return session_->lines();
}
int NcursesTerminal::terminalColumns() const {
  return session_->columns();
}
TerminalCell NcursesTerminal::terminalCell(int line, int column) const {
  return session_->cell(line, column);
}

}  // namespace melodarium
