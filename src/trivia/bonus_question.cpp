/*
 * Plays one trivia question: it draws an unasked one, shows it, reads the typed answer while a
 * block runs round the screen border, then judges the answer and credits the player. The steps
 * share program.questions, where currentQuestion picks the slot and entry holds the typed text,
 * the cursor and the block. Painting and erasing the border use the same movement code, so they
 * visit the same cells. Another entry point credits the current question without asking for an
 * answer.
 */
#include "trivia/bonus_question.h"

#include <algorithm>

#include "game/guess_judging.h"
#include "trivia/trivia_set_file.h"

namespace melodarium {

namespace {

constexpr float kBonusPoints = 10;
constexpr int kPauseTicks = 90;
constexpr std::size_t kMaxAnswerLength = 254;
constexpr int kChangingLaps = 10;
constexpr int kLightShade = 176;
constexpr int kDarkShade = 178;
constexpr int kBottomBorderRow = 24;
constexpr int kFirstAnswerRow = 15;
constexpr int kFirstAnswerColumn = 17;
constexpr int kLastAnswerRow = 21;
constexpr int kAnswerLeftColumn = 4;
constexpr char kWaitMessage[] = "Please wait for more trivia....";

// Any stored width other than 40 or 80 falls back to the console's own width, so wrapping and
// border positions still have a usable value.
int screenWidth(const Program& program) {
  int width = program.screen.screenWidth;
  return width == 40 || width == 80 ? width : program.console.width();
}

void normalColors(Program& program) {
  program.console.setColors(program.screen.foregroundColor, program.screen.backgroundColor);
}

void creditBonus(Program& program) {
  program.game.player(program.game.currentPlayer).totalPoints += kBonusPoints;
}

// ---- the draw ----------------------------------------------------------------------

// When no other set holds a question, the set already loaded is played again.
void reloadQuestions(Program& program) {
  QuestionTable& table = program.questions;
  if (loadNextTriviaSet(program)) return;
  for (int i = 1; i <= table.questionCount; ++i) table.slots[i].asked = false;
  table.drawCount = 0;
  // The + 1 keeps the limit at 1 or more even for a single question, so the draw after this reset
  // passes. Ten questions give a limit of 6.
  table.drawLimit = table.questionCount / 2 + 1;
}

void showWaitingWhileReloading(Program& program) {
  Console& console = program.console;
  console.setColors(program.screen.foregroundColor + 16, program.screen.backgroundColor);
  console.printAt(23, 1, kWaitMessage);
  console.present();  // on the screen while the set loads
  reloadQuestions(program);
  normalColors(program);
  console.printAt(23, 1, std::string(sizeof kWaitMessage - 1, ' '));
}

// Draws an unasked question into currentQuestion; a repeated draw counts against the
// limit. False when the table holds no question at all.
bool drawQuestion(Program& program) {
  QuestionTable& table = program.questions;
  if (table.questionCount < 1) return false;
  for (;;) {
    ++table.drawCount;
    // With a limit of 6 the seventh draw reloads, even if repeats mean that fewer than six
    // questions were asked.
    if (table.drawCount > table.drawLimit) {
      showWaitingWhileReloading(program);
      continue;
    }
    int q = static_cast<int>(table.questionCount * program.random.next()) + 1;
    // Keeps q a valid slot number even if the product rounds up to questionCount.
    q = std::clamp(q, 1, table.questionCount);
    // Set before the asked test, but the loop returns only on an unasked slot, so on success this
    // names the question to present.
    table.currentQuestion = q;
    if (table.slots[q].asked) continue;
    table.slots[q].asked = true;
    return true;
  }
}

// ---- presentation ------------------------------------------------------------------

void writeWrapped(Console& console, std::string_view text, int lineWidth, int column) {
  for (const std::string& line : wrapTriviaText(text, lineWidth)) {
    // printLine has already moved to the next row, so only the column needs setting again.
    console.locate(console.cursorRow(), column);
    console.printLine(line);
  }
}

void presentQuestion(Program& program) {
  Console& console = program.console;
  normalColors(program);
  console.clearScreen();
  console.locate(3, program.margins.leftMargin);
  console.printLine("***TRIVIA QUESTION FOR BONUS POINTS***");
  console.printLine();
  writeWrapped(console, program.questions.slots[program.questions.currentQuestion].question,
               screenWidth(program) - 7, 4);
}

// ---- the border block --------------------------------------------------------------

// Turns the block clockwise at the corners; true when it is back at the top left, where
// a new lap begins.
bool keepOnBorder(BorderBlock& block, int width) {
  // At width 80 a block that steps past column 78 is put back at 78, where its two characters
  // cover 78 and 79, and is sent down. The other corners work alike: the overshoot is pulled back
  // and the direction replaced.
  if (block.column > width - 2) {
    block = BorderBlock{block.row, width - 2, 1, 0};
  } else if (block.row > kBottomBorderRow) {
    block = BorderBlock{kBottomBorderRow, block.column, 0, -2};
  } else if (block.column < 1) {
    block = BorderBlock{block.row, 1, -1, 0};
  } else if (block.row < 1) {
    block = BorderBlock{};
    return true;
  }
  return false;
}

// Can leave the block off the border, so keepOnBorder must run before the next paint.
void move(BorderBlock& block) {
  block.row += block.rowStep;
  block.column += block.columnStep;
}

// Cycles through 1 to 15, passing over the background and the colour 8 above it. With background
// 1, colour 15 wraps to 1, which is skipped, and gives 2.
int nextBlockColor(int color, int background) {
  do {
    color = color >= 15 ? 1 : color + 1;
  } while (color == background || color == background + 8);
  return color;
}

void startLap(Program& program) {
  AnswerEntry& entry = program.questions.entry;
  // Laps after the tenth keep the last shade and colour; the block itself runs on.
  if (++entry.lapCount > kChangingLaps) return;
  entry.blockCharacter =
      entry.blockCharacter == kDarkShade ? kLightShade : entry.blockCharacter + 1;
  if (program.screen.colorDisplay != 0)
    entry.blockColor = nextBlockColor(entry.blockColor, program.screen.backgroundColor);
}

void paintStep(Program& program) {
  AnswerEntry& entry = program.questions.entry;
  program.console.setColors(entry.blockColor, program.screen.backgroundColor);
  program.console.printAt(entry.block.row, entry.block.column,
                          std::string(2, static_cast<char>(entry.blockCharacter)));
  normalColors(program);
  // Moving after painting means entry.block holds the next place to paint, already corrected at
  // the corners.
  move(entry.block);
  if (keepOnBorder(entry.block, screenWidth(program))) startLap(program);
}

// Blanks the border painted during answer entry, in one sweep.
void eraseLap(Program& program) {
  normalColors(program);
  // Starts from a fresh block, not entry.block, so the whole lap is blanked wherever the animation
  // stopped.
  BorderBlock block;
  do {
    program.console.printAt(block.row, block.column, "  ");
    move(block);
  } while (!keepOnBorder(block, screenWidth(program)));
}

// ---- answer entry ------------------------------------------------------------------

void eraseLastCharacter(Program& program) {
  AnswerEntry& entry = program.questions.entry;
  if (entry.typedAnswer.empty()) return;
  entry.typedAnswer.pop_back();
  // Blanks the entry cell itself first, because once the area is full the last typed character
  // sits there and not one cell back.
  program.console.printAt(entry.entryRow, entry.entryColumn, " ");
  if (--entry.entryColumn < kAnswerLeftColumn) {
    entry.entryColumn = screenWidth(program) - 4;
    --entry.entryRow;
  }
  if (entry.entryRow < kFirstAnswerRow) {
    entry.entryRow = kFirstAnswerRow;
    entry.entryColumn = kFirstAnswerColumn;
  }
  // The prompt fills columns 4 to 16 of this row, so the cursor may not back up past column 17.
  if (entry.entryRow == kFirstAnswerRow && entry.entryColumn < kFirstAnswerColumn)
    entry.entryColumn = kFirstAnswerColumn;
  program.console.printAt(entry.entryRow, entry.entryColumn, " ");
}

// Every key but Enter and Backspace is a character of the answer, Esc and Tab included;
// an extended key gives its leading 0.
void addCharacter(Program& program, char ch) {
  AnswerEntry& entry = program.questions.entry;
  if (entry.typedAnswer.size() < kMaxAnswerLength) {
    entry.typedAnswer.push_back(ch);
  } else {
    // At 254 characters a new key replaces the last one, so the length stays put.
    entry.typedAnswer.back() = ch;
  }
  program.console.printAt(entry.entryRow, entry.entryColumn, std::string(1, ch));
  int lastColumn = screenWidth(program) - 4;
  if (++entry.entryColumn > lastColumn) {
    entry.entryColumn = kAnswerLeftColumn;
    ++entry.entryRow;
  }
  // At width 40 the rows hold 20 + 6 * 33 = 218 characters. Later ones overprint the last cell,
  // while typedAnswer still grows up to its own limit.
  if (entry.entryRow > kLastAnswerRow) {
    entry.entryRow = kLastAnswerRow;
    entry.entryColumn = lastColumn;
  }
}

// Reads the answer while the block runs round the border, one step per timer tick;
// keys are polled between steps, so typing is never held up by the animation.
void enterAnswer(Program& program) {
  Console& console = program.console;
  AnswerEntry& entry = program.questions.entry;
  console.forceCapsLock();
  // Keys pressed before the prompt must not end up in the answer.
  console.flushKeys();
  entry = AnswerEntry{};
  console.printAt(kFirstAnswerRow, 4, "Your answer: ");
  entry.blockColor = program.screen.colorDisplay != 0 ? program.screen.foregroundColor : 7;
  // Runs before the first paint, so the colour set above is only where the cycle starts on a
  // colour display.
  startLap(program);
  // Forces the first paint, since the tick counter could happen to equal the initial lastStepTick.
  bool firstStep = true;
  std::uint32_t lastStepTick = 0;
  for (;;) {
    // Testing for a changed tick, not a greater one, still works when the counter wraps. Ticks
    // missed in between are dropped, not caught up.
    if (firstStep || console.ticks() != lastStepTick) {
      paintStep(program);
      lastStepTick = console.ticks();
      firstStep = false;
    }
    KeyText key = console.pollKey();
    if (key.empty()) {
      console.idle();
      continue;
    }
    normalColors(program);
    if (key == KeyText(1, static_cast<char>(keycode::kEnter))) return;
    if (key == KeyText(1, static_cast<char>(keycode::kBackspace))) {
      eraseLastCharacter(program);
    } else {
      addCharacter(program, key[0]);
    }
  }
}

// ---- verdict -----------------------------------------------------------------------

void blankAnswerArea(Program& program) {
  std::string blanks(static_cast<std::size_t>(screenWidth(program) - 1), ' ');
  for (int row = 15; row <= 22; ++row) program.console.printAt(row, 1, blanks);
}

void showStoredAnswer(Program& program, std::string_view heading) {
  Console& console = program.console;
  blankAnswerArea(program);
  console.locate(15, 1);
  console.printLine(heading);
  writeWrapped(console, program.questions.slots[program.questions.currentQuestion].answer,
               screenWidth(program) - 7, 1);
}

void judgeAndShowVerdict(Program& program) {
  const TriviaQuestion& question = program.questions.slots[program.questions.currentQuestion];
  std::string verdict = judgeGuess(program.questions.entry.typedAnswer, question.answer,
                                   question.keyword1, question.keyword2);
  // The border runs through columns 1 and 2, where the verdict lines start, so erasing it after
  // they are written would blank their first letters.
  eraseLap(program);
  if (verdict == "RIGHT") {
    program.console.locate(22, 1);
    program.console.printLine("Congratulations, you are correct");
    creditBonus(program);
  } else if (verdict == "CLOSE ENOUGH") {
    showStoredAnswer(program, "Close enough, actual answer is;");
    creditBonus(program);
  } else {
    // Any other verdict counts as wrong and earns nothing; the two above earn the same bonus.
    showStoredAnswer(program, "Sorry, the correct answer is;");
  }
}

void askQuestion(Program& program) {
  // With an empty table the screen stays as it is and no points are given.
  if (!drawQuestion(program)) return;
  presentQuestion(program);
  enterAnswer(program);
  judgeAndShowVerdict(program);
}

}  // namespace

std::vector<std::string> wrapTriviaText(std::string_view text, int lineWidth) {
  // A width of at least 1 makes each pass consume text; with 0, a text without blanks would loop
  // for ever.
  auto width = static_cast<std::size_t>(std::max(lineWidth, 1));
  std::vector<std::string> lines;
  std::size_t p = 0;
  for (;;) {
    if (width >= text.size() - p) {
      lines.emplace_back(text.substr(p));
      return lines;
    }
    // The highest blank within the next width + 1 characters ends the line, blank included.
    std::size_t blank = text.substr(p, width + 1).rfind(' ');
    // "the cat sat" at width 5 gives "the ", "cat " and "sat". A line may hold width + 1
    // characters if the last is the blank, and a longer word is cut at width. Empty text gives one
    // empty line.
    std::size_t length = blank == std::string_view::npos ? width : blank + 1;
    lines.emplace_back(text.substr(p, length));
    p += length;
  }
}

void askBonusQuestion(Program& program) {
  // Presenting the question clears the screen, so this wait keeps the previous one in view.
  program.console.waitTicks(kPauseTicks);
  askQuestion(program);
}

void askTriviaQuestion(Program& program) {
  askQuestion(program);
}

void creditLastQuestion(Program& program) {
  QuestionTable& table = program.questions;
  // A number outside the loaded table, such as 0, names no question, so nothing is shown or
  // credited.
  if (table.currentQuestion < 1 || table.currentQuestion > table.questionCount) return;
  presentQuestion(program);
  program.console.printLine();
  program.console.printLine();
  eraseLap(program);
  program.console.locate(22, 1);
  program.console.print("Congratulations, you are correct");
  creditBonus(program);
}

}  // namespace melodarium
