/*
 * Runs a real NcursesTerminal against a pseudo terminal, with the test playing the person at the
 * other end. Screens go in through present, and the tests look either at the bytes that came out
 * of the pseudo terminal or at the cells curses believes it shows. Keys go the other way: bytes
 * are typed into the pseudo terminal and come back from readKey as decoded keys. Typed bytes need
 * time to arrive, so the tests poll with a limit instead of expecting them at once. The last tests
 * check that terminal modes and signal handlers are put back when the terminal ends.
 */
#include "console/ncurses_terminal.h"

#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <termios.h>

#include <chrono>
#include <csignal>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/pseudo_terminal.h"

namespace melodarium {
namespace {

using test::PseudoTerminal;
using Clock = std::chrono::steady_clock;

// A screen like the game's: white on blue with a red border.
Screen gameScreen() {
  Screen screen;
  screen.border = 4;
  for (auto& row : screen.cells) row.fill(Cell{' ', 7, 1});
  return screen;
}

// There is no wrapping, so the text has to fit between the column and the end of the row.
void writeText(Screen& screen, int row, int column, std::string_view text, std::uint8_t fg) {
  for (char ch : text) screen.at(row, column++) = Cell{static_cast<std::uint8_t>(ch), fg, 1};
}

// Two large digits of notes, 7 rows of 12 cells, as the countdown draws them.
void drawDigits(Screen& screen, const char* const (&rows)[7], std::uint8_t fg) {
  // A '#' becomes character 14, the note glyph, and anything else a blank. The block covers rows 3
  // to 9 and columns 59 to 70, and blanks take the new foreground as well.
  for (int r = 0; r < 7; ++r) {
    for (int c = 0; c < 12; ++c) {
      screen.at(3 + r, 59 + c) =
          Cell{rows[r][c] == '#' ? std::uint8_t{14} : std::uint8_t{' '}, fg, 1};
    }
  }
}

class NcursesTerminalTest : public ::testing::Test {
 protected:
  // To start twice in one test, call TearDown in between: assigning pty_ destroys the old pseudo
  // terminal while the old NcursesTerminal still uses its streams.
  void start(int lines, int columns, const char* type = "xterm-256color") {
    pty_ = std::make_unique<PseudoTerminal>(lines, columns);
    terminal_ = std::make_unique<NcursesTerminal>(
        TerminalStreams{pty_->programOutput(), pty_->programInput(), type});
  }
  // The terminal goes first because ending it still needs the streams of the pseudo terminal.
  // Running this twice does no harm, since resetting an empty pointer does nothing.
  void TearDown() override {
    terminal_.reset();
    pty_.reset();
  }

  // Bytes sent to the terminal to show this screen.
  std::size_t bytesFor(const Screen& screen) {
    terminal_->present(screen);
    return pty_->takeOutput().size();
  }

  // readKey returns at once when there is no key, so this asks again every millisecond and gives
  // nullopt once the limit has passed.
  std::optional<Key> waitForKey(std::chrono::milliseconds limit = std::chrono::seconds(2)) {
    const auto end = Clock::now() + limit;
    while (Clock::now() < end) {
      if (auto key = terminal_->readKey()) return key;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return std::nullopt;
  }

  // Bytes typed and not yet read by the terminal.
  int pendingInput() const {
    // FIONREAD counts the waiting bytes without taking them. If the call fails the count stays 0.
    int waiting = 0;
    ::ioctl(pty_->programFd(), FIONREAD, &waiting);
    return waiting;
  }
  // Gives up after 2000 tries, at least two seconds, and returns false so that the caller can stop
  // the test.
  bool waitForPendingInput(int bytes) const {
    for (int i = 0; i < 2000; ++i) {
      if (pendingInput() >= bytes) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }

  // Takes a terminal line counted from 0, whereas Screen::at counts rows from 1.
  std::u32string line(int y) const {
    std::u32string text;
    for (int x = 0; x < terminal_->terminalColumns(); ++x) text += terminal_->terminalCell(y, x).ch;
    return text;
  }

  std::unique_ptr<PseudoTerminal> pty_;
  std::unique_ptr<NcursesTerminal> terminal_;
};

TEST_F(NcursesTerminalTest, SendsOnlyWhatChanged) {
  start(25, 80);
  Screen screen = gameScreen();
  writeText(screen, 2, 10, "SELECT GAME TYPE", 7);
  EXPECT_GT(bytesFor(screen), 100u);  // the first screen is drawn whole
  EXPECT_EQ(bytesFor(screen), 0u);

  screen.at(12, 40).ch = 'X';
  // Only the new character and what it takes to get there should be sent, hence the low upper
  // limit.
  const std::size_t oneCell = bytesFor(screen);
  std::cout << "one changed cell: " << oneCell << " bytes\n";
  EXPECT_GT(oneCell, 0u);
  EXPECT_LT(oneCell, 40u);
}

TEST_F(NcursesTerminalTest, CountdownBlockRedrawsInUnder250Bytes) {
  start(25, 80);
  const char* const twenty[7] = {" ###   ##   ", "#   # #  #  ", "    # #  #  ", "   #  #  #  ",
                                 "  #   #  #  ", " #    #  #  ", "#####  ##   "};
  const char* const nineteen[7] = {"  #    ###  ", " ##   #   # ", "  #   #   # ", "  #    #### ",
                                   "  #       # ", "  #      #  ", " ###    #   "};
  const char* const eighteen[7] = {"  #    ###  ", " ##   #   # ", "  #   #   # ", "  #    ###  ",
                                   "  #   #   # ", "  #   #   # ", " ###   ###  "};
  Screen screen = gameScreen();
  drawDigits(screen, twenty, 7);
  // Draws the 20 first and ignores its size, so that each step below measures only the change from
  // the digits before it.
  bytesFor(screen);

  struct Step {
    const char* what;
    // A reference to the whole array keeps its length of 7, which drawDigits requires; a plain
    // pointer would not convert.
    const char* const (&rows)[7];
    std::uint8_t fg;
  };
  const Step steps[] = {{"20 to 19, new colour", nineteen, 2},
                        {"19 to 18, new colour", eighteen, 3},
                        {"18 recoloured only", eighteen, 15},
                        {"18 to 19, blinking", nineteen, 20}};
  for (const Step& step : steps) {
    drawDigits(screen, step.rows, step.fg);
    const std::size_t bytes = bytesFor(screen);
    std::cout << step.what << ": " << bytes << " bytes\n";
    // The block has 84 cells, so 250 bytes allow fewer than three per cell. Sending a colour
    // sequence for each cell would break the limit.
    EXPECT_LT(bytes, 250u) << step.what;
  }
}

TEST_F(NcursesTerminalTest, CentresTheScreenInTheBorderColour) {
  start(30, 100);
  Screen screen = gameScreen();
  screen.at(1, 1) = Cell{'A', 14, 1};
  screen.at(25, 80) = Cell{'Z', 7, 1};
  terminal_->present(screen);
  // 80x25 in 100x30: two lines above, ten columns to the left.
  const TerminalCell first = terminal_->terminalCell(2, 10);
  EXPECT_EQ(first.ch, U'A');
  EXPECT_EQ(first.fg, 11);  // yellow
  EXPECT_EQ(first.bg, 4);   // blue
  // Row 25 and column 80 land at 25 - 1 + 2 = 26 and 80 - 1 + 10 = 89.
  EXPECT_EQ(terminal_->terminalCell(26, 89).ch, U'Z');
  for (auto [y, x] : {std::pair{0, 0}, {1, 50}, {2, 9}, {2, 90}, {27, 50}, {29, 99}}) {
    const TerminalCell border = terminal_->terminalCell(y, x);
    EXPECT_EQ(border.ch, U' ') << y << "," << x;
    EXPECT_EQ(border.bg, 1) << y << "," << x;  // red
  }
}

TEST_F(NcursesTerminalTest, FortyColumnScreenFillsEighty) {
  start(25, 80);
  Screen screen = gameScreen();
  screen.width = 40;
  screen.at(1, 1).ch = 'A';
  screen.at(1, 2).ch = 219;
  screen.at(1, 3).ch = 196;
  screen.at(1, 40).ch = 'Z';
  terminal_->present(screen);
  // Each cell covers two terminal columns. A letter is followed by a blank, but the block and the
  // horizontal line are repeated so that they join up without gaps.
  EXPECT_EQ(line(0).substr(0, 6), U"A \u2588\u2588\u2500\u2500");
  EXPECT_EQ(line(0).substr(78), U"Z ");
}

TEST_F(NcursesTerminalTest, TwentyFourLinesAreEnough) {
  start(24, 80);
  Screen screen = gameScreen();
  writeText(screen, 1, 1, "TOP", 7);
  writeText(screen, 24, 78, "END", 7);
  terminal_->present(screen);
  EXPECT_EQ(line(0).substr(0, 3), U"TOP");
  EXPECT_EQ(line(23).substr(77), U"END");
}

TEST_F(NcursesTerminalTest, SmallTerminalAsksForALargerWindow) {
  start(20, 60);
  Screen screen = gameScreen();
  writeText(screen, 1, 1, "GAME TEXT", 7);
  terminal_->present(screen);
  std::u32string all;
  // The lines are joined so that the search does not depend on where the notice is placed.
  for (int y = 0; y < 20; ++y) all += line(y);
  EXPECT_NE(all.find(U"Please enlarge this window"), std::u32string::npos);
  EXPECT_EQ(all.find(U"GAME TEXT"), std::u32string::npos);
}

// Keys typed while the notice hides the screen never reach the game: neither
// those read while it shows nor those still waiting when the window is enlarged.
TEST_F(NcursesTerminalTest, KeysTypedWhileTheNoticeShowsAreDropped) {
  start(20, 60);
  Screen screen = gameScreen();
  writeText(screen, 1, 1, "GAME TEXT", 7);
  terminal_->present(screen);
  pty_->type("ab");
  ASSERT_TRUE(waitForPendingInput(2));
  EXPECT_EQ(terminal_->readKey(), std::nullopt);
  // Returning no key is not enough: the bytes must have been consumed, or they would turn up later
  // as keys.
  EXPECT_EQ(pendingInput(), 0) << "the keys were left unread";

  pty_->type("c");
  ASSERT_TRUE(waitForPendingInput(1));
  pty_->resize(25, 80);
  // The pseudo terminal is not this process's controlling terminal, so the resize alone would not
  // signal it.
  std::raise(SIGWINCH);
  // This one call has to take in the new size, drop the waiting c and draw the game screen again,
  // as the test does not call present a second time.
  EXPECT_EQ(terminal_->readKey(), std::nullopt);
  EXPECT_EQ(line(0).substr(0, 9), U"GAME TEXT");

  pty_->type("d");
  EXPECT_EQ(waitForKey(), Key::character('d'));
}

struct LookCase {
  const char* what;
  const char* type;
  bool colorSignal;
  Cell cell;
  TerminalCell shown;
};

// Cells hold PC colours and the expected values are terminal colours, so 12 on 6 shows as 9 on 3.
// Foreground 23 is 7 plus 16 for blinking. With eight colours, 14 becomes bold 3 and background 9
// loses its brightness to become 4. In monochrome, -1 stands for the terminal's default colours
// and only the attributes differ.
const LookCase kLooks[] = {
    {"16 colours", "xterm-256color", true, {'A', 12, 6}, {U'A', 9, 3}},
    {"16 colours, blinking", "xterm-256color", true, {'A', 23, 0}, {U'A', 7, 0, false, true}},
    {"8 colours", "xterm", true, {'A', 14, 9}, {U'A', 3, 4, true}},
    {"monochrome", "xterm-256color", false, {'A', 15, 0}, {U'A', -1, -1, true}},
    {"monochrome inverse",
     "xterm-256color",
     false,
     {'A', 0, 7},
     {U'A', -1, -1, false, false, true}},
    {"code page glyph", "xterm-256color", true, {14, 7, 0}, {U'\u266B', 7, 0}},
};

TEST_F(NcursesTerminalTest, ShowsColoursAndAttributes) {
  for (const LookCase& c : kLooks) {
    start(25, 80, c.type);
    Screen screen;
    screen.colorSignal = c.colorSignal;
    screen.at(1, 1) = c.cell;
    terminal_->present(screen);
    const TerminalCell shown = terminal_->terminalCell(0, 0);
    EXPECT_EQ(shown.ch, c.shown.ch) << c.what;
    EXPECT_EQ(shown.fg, c.shown.fg) << c.what;
    EXPECT_EQ(shown.bg, c.shown.bg) << c.what;
    EXPECT_EQ(shown.bold, c.shown.bold) << c.what;
    EXPECT_EQ(shown.blink, c.shown.blink) << c.what;
    EXPECT_EQ(shown.reverse, c.shown.reverse) << c.what;
    // Ends this terminal before the next pass starts another, possibly of a different type.
    TearDown();
  }
}

TEST_F(NcursesTerminalTest, CursorShapeAndVisibility) {
  start(25, 80);
  Screen screen = gameScreen();
  screen.cursorVisible = false;
  // Presents the hidden cursor and takes that output away, so that showing it next is a change
  // whose bytes can be searched alone.
  bytesFor(screen);
  screen.cursorVisible = true;
  screen.cursorRow = 5;
  screen.cursorColumn = 10;
  terminal_->present(screen);
  std::string sent = pty_->takeOutput();
  EXPECT_NE(sent.find("\033[?25h"), std::string::npos) << "cursor shown";
  // Escape sequences count from 1 like the screen does, and an 80 by 25 terminal adds no offset,
  // so the numbers match.
  EXPECT_NE(sent.find("\033[5;10H"), std::string::npos) << "cursor placed";

  screen.cursorStartLine = 0;  // insert: the whole cell
  terminal_->present(screen);
  EXPECT_NE(pty_->takeOutput().find("\033[?12;25h"), std::string::npos) << "block cursor";

  screen.cursorVisible = false;
  terminal_->present(screen);
  EXPECT_NE(pty_->takeOutput().find("\033[?25l"), std::string::npos) << "cursor hidden";
}

struct TypedCase {
  const char* typed;
  Key key;
};

// xterm's keys in application mode, which curses switches on.
const TypedCase kTyped[] = {
    {"\033OC", Key::special(77)},
    {"\033OD", Key::special(75)},
    {"\033OB", Key::special(80)},
    {"\033OA", Key::special(72)},
    {"\033[Z", Key::special(15)},
    {"\033[3~", Key::special(83)},
    {"\033[2~", Key::special(82)},
    {"\033OP", Key::special(59)},
    {"\033[15~", Key::special(63)},
    {"\033[21~", Key::special(68)},
    {"\033OH", Key::special(71)},
    {"\033OF", Key::special(79)},
    {"\033[5~", Key::special(73)},
    {"\033[6~", Key::special(81)},
    {"\r", Key::character(13)},
    {"\x7f", Key::character(8)},
    {"\t", Key::character(9)},
    {"\xc3\xa9", Key::character(130)},
    {"\xe2\x99\xab", Key::character(14)},
    {"k", Key::character('k')},
};

TEST_F(NcursesTerminalTest, ReadsTypedKeys) {
  start(25, 80);
  EXPECT_EQ(terminal_->readKey(), std::nullopt);
  for (const TypedCase& c : kTyped) {
    pty_->type(c.typed);
    EXPECT_EQ(waitForKey(), c.key) << "typed " << ::testing::PrintToString(std::string(c.typed));
    // Each sequence must give exactly one key, with none of its bytes left to show up as further
    // characters.
    EXPECT_EQ(terminal_->readKey(), std::nullopt);
  }
}

TEST_F(NcursesTerminalTest, EscapeAloneArrivesQuickly) {
  start(25, 80);
  const auto typedAt = Clock::now();
  pty_->type("\033");
  EXPECT_EQ(waitForKey(), Key::character(27));
  // Escape also begins the function key sequences, so the reader has to wait a little for more
  // bytes. The ncurses default wait of a second would fail here.
  EXPECT_LT(Clock::now() - typedAt, std::chrono::milliseconds(150));
}

TEST_F(NcursesTerminalTest, RefusedCharactersAndCapsLock) {
  start(25, 80);
  // The literal is split because a b directly after \xac would be read as another hex digit.
  pty_->type(
      "\xe2\x82\xac"
      "b");  // the euro sign is not in the code page
  // The first key to arrive is the b, so the refused character leaves neither a key nor an end to
  // the wait.
  EXPECT_EQ(waitForKey(), Key::character('b'));
  terminal_->setCapsLock(true);
  pty_->type("a");
  EXPECT_EQ(waitForKey(), Key::character('A'));
  pty_->type("A");
  EXPECT_EQ(waitForKey(), Key::character('a'));
  terminal_->setCapsLock(false);
  pty_->type("a");
  EXPECT_EQ(waitForKey(), Key::character('a'));
}

TEST_F(NcursesTerminalTest, KeyWaitSleepsBrieflyAndWakesForAKey) {
  start(25, 80);
  auto began = Clock::now();
  terminal_->awaitingKey();
  EXPECT_LT(Clock::now() - began, std::chrono::milliseconds(500)) << "a key wait must come back";

  std::thread typist([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    pty_->type("x");
  });
  began = Clock::now();
  terminal_->awaitingKey();
  // Measured before the join, so that only the wait itself counts.
  const auto waited = Clock::now() - began;
  typist.join();
  EXPECT_LT(waited, std::chrono::milliseconds(40)) << "the key did not wake the wait";
  EXPECT_EQ(waitForKey(), Key::character('x'));
}

TEST_F(NcursesTerminalTest, DiscardsTypeAhead) {
  start(25, 80);
  pty_->type("abc");
  // The bytes must have arrived before the discard, or a late abc would outlive it and come ahead
  // of the d.
  ASSERT_TRUE(waitForPendingInput(3));
  terminal_->discardTypeAhead();
  pty_->type("d");
  EXPECT_EQ(waitForKey(), Key::character('d'));
}

TEST_F(NcursesTerminalTest, EndingRestoresTheTerminalModes) {
  pty_ = std::make_unique<PseudoTerminal>(25, 80);
  termios before{};
  ASSERT_EQ(::tcgetattr(pty_->programFd(), &before), 0);
  terminal_ = std::make_unique<NcursesTerminal>(
      TerminalStreams{pty_->programOutput(), pty_->programInput(), "xterm-256color"});
  termios during{};
  ::tcgetattr(pty_->programFd(), &during);
  // Keys must arrive one by one and unechoed, and with IXON off Ctrl-S and Ctrl-Q come through as
  // input instead of pausing output.
  EXPECT_EQ(during.c_lflag & (ECHO | ICANON), 0u);
  EXPECT_EQ(during.c_iflag & IXON, 0u);
  // Only the terminal ends here; the pseudo terminal stays open so that its modes can still be
  // read.
  terminal_.reset();
  termios after{};
  ::tcgetattr(pty_->programFd(), &after);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  EXPECT_EQ(after.c_oflag, before.c_oflag);
}

// Curses handles Ctrl-C while its screen is up; once the terminal has ended, a signal
// must act as it did before, not run curses' clean-up of a screen that is gone.
TEST_F(NcursesTerminalTest, EndingLeavesNoSignalHandlerBehind) {
  const int signals[] = {SIGINT, SIGTERM};
  std::vector<void (*)(int)> before;
  for (int sig : signals) {
    struct sigaction action {};
    ::sigaction(sig, nullptr, &action);
    // Keeps whatever handler the test program already had, so the check does not assume the
    // default action.
    before.push_back(action.sa_handler);
  }
  pty_ = std::make_unique<PseudoTerminal>(25, 80);
  terminal_ = std::make_unique<NcursesTerminal>(
      TerminalStreams{pty_->programOutput(), pty_->programInput(), "xterm-256color"});
  terminal_.reset();
  for (std::size_t i = 0; i < before.size(); ++i) {
    struct sigaction action {};
    ::sigaction(signals[i], nullptr, &action);
    EXPECT_EQ(action.sa_handler, before[i]) << "signal " << signals[i];
  }
}

}  // namespace
}  // namespace melodarium
