/*
 * Runs whole games: set-up, turns while rounds remain, then the final standings. A tune turn draws
 * an unplayed tune, plays it against the countdown, stops it on a key, takes and judges a typed
 * guess, and credits the outcome. The steps share their results through program.turn and
 * program.game: the time limit and the digits left feed the score, guessAccepted decides the
 * credit, and currentPlayer says who receives it. In the simultaneous game a wrong guess leads
 * back to the same tune with that player shut out, until nobody is left to guess.
 */
#include "game/tune_round_loop.h"

#include <algorithm>
#include <string>

#include "game/countdown.h"
#include "game/game_setup.h"
#include "game/guess_judging.h"
#include "game/scoring.h"
#include "game/standings.h"
#include "trivia/bonus_question.h"
#include "tunes/tune_set_file.h"

namespace melodarium {

namespace {

constexpr int kCreditPauseTicks = 90;

// A screen 40 wide gives column 1, one 80 wide gives column 41.
int resultColumn(const Program& program) {
  return program.screen.screenWidth - 39;
}
Player& currentPlayer(Program& program) {
  return program.game.player(program.game.currentPlayer);
}
TuneRecord& currentTune(Program& program) {
  return program.tunes.tuneTable[program.turn.currentTune];
}

void normalColors(Program& program) {
  program.console.setColors(program.screen.foregroundColor, program.screen.backgroundColor);
}

void writeBlinking(Program& program, int row, int column, const std::string& text) {
  // Adding 16 to the foreground colour asks for blinking text, so the normal colours are put back
  // straight after, or later output would blink too.
  program.console.setColors(program.screen.foregroundColor + 16, program.screen.backgroundColor);
  program.console.printAt(row, column, text);
  normalColors(program);
}

void stopAllSound(Program& program) {
  program.sound.playTone(240, 0);
}

void advanceTurn(Program& program) {
  GameSettings& game = program.game;
  // A round is used up only after the last player's turn: with three players, the step from 3
  // wraps to 1 and takes one off roundsLeft.
  if (++game.currentPlayer > game.playerCount) {
    game.currentPlayer = 1;
    --game.roundsLeft;
  }
}

// ---- choice of tune --------------------------------------------------------

bool hasUnplayedTune(const TuneTable& tunes) {
  // Tunes are numbered from 1, and the kCapacity bound limits the search even if tuneCount is
  // larger.
  for (int i = 1; i <= tunes.tuneCount && i <= TuneTable::kCapacity; ++i)
    if (tunes.tuneTable[i].played == 0) return true;
  return false;
}

// Counts the tune against the set's quota, loading the next set when the quota is used
// up, and draws an unplayed tune. False when no tune is left to play anywhere.
bool chooseTune(Program& program) {
  TuneTable& tunes = program.tunes;
  for (;;) {
    // Counted before the comparison: with a quota of 5, counts 1 to 5 draw from the set in memory
    // and 6 asks for the next one. After a load the loop starts over, so the new set has to pass
    // the same tests.
    ++tunes.tunesPlayedSinceLoad;
    if (tunes.tunesPlayedSinceLoad <= tunes.tunesPerLoad && hasUnplayedTune(tunes)) break;
    writeBlinking(program, 23, 1, "Please wait for more tunes....");
    program.console.present();  // shown while the set loads
    bool loaded = loadNextTuneSet(program);
    normalColors(program);
    program.console.printAt(23, 1, std::string(30, ' '));
    // A set that can no longer be loaded leaves the tunes still unplayed in memory.
    if (!loaded) {
      if (hasUnplayedTune(tunes)) break;
      return false;
    }
  }
  const int count = std::min(tunes.tuneCount, TuneTable::kCapacity);
  int choice = 0;
  // Draws again until it hits an unplayed tune. This ends because both ways out of the loop above
  // have found one. With 12 tunes, a random value of 0.5 gives choice 7.
  do {
    choice = static_cast<int>(count * program.random.next()) + 1;
  } while (choice > count || tunes.tuneTable[choice].played != 0);
  // Marked when drawn, not when guessed, so a tune that times out or is dropped for a wrong key
  // counts as played too.
  tunes.tuneTable[choice].played = 1;
  program.turn.currentTune = choice;
  return true;
}

// ---- announcement and time limit -------------------------------------------

void announcePlayer(Program& program) {
  Console& console = program.console;
  // The two colours are swapped, so the announcement stands out in reverse.
  console.setColors(program.screen.backgroundColor, program.screen.foregroundColor);
  console.locate(10, 1);
  console.printLine("Player" +
                    formatUsing("##", {static_cast<double>(program.game.currentPlayer)}) + " - " +
                    currentPlayer(program).playerName + " is up.");
  normalColors(program);
}

void setTimeLimit(Program& program, int seconds) {
  TurnState& turn = program.turn;
  turn.secondsDesired = seconds;
  // 17 seconds become the digits 1 and 7. secondsDesired keeps the full limit, which the scoring
  // compares with the digits left.
  turn.tensLeft = seconds / 10;
  turn.unitsLeft = seconds - 10 * turn.tensLeft;
}

void askSecondsDesired(Program& program) {
  Console& console = program.console;
  long long seconds = 0;
  for (;;) {
    console.locate(11, 1);
    seconds = console.inputWholeNumber("Enter seconds desired (1-20)");
    if (seconds >= 1 && seconds <= 20) break;
    console.print("Sorry, must be 1 to 20, try again.");
    program.sound.beep();
    program.console.printAt(11, 1, std::string(38, ' '));  // so the old answer does not show
  }
  console.locate(12, 1);
  console.printLine(std::string(38, ' '));
  // Only a value from 1 to 20 leaves the loop, so narrowing to int loses nothing.
  setTimeLimit(program, static_cast<int>(seconds));
}

// ---- the simultaneous game ---------------------------------------------------

void showEligibleKeys(Program& program) {
  Console& console = program.console;
  program.console.printAt(2, 33, "Key");
  for (int i = 1; i <= program.game.playerCount; ++i) {
    // Row i + 2 holds the player ranked i, not player number i, so the letter is looked up through
    // the order showStandings left behind.
    const std::string& key = program.game.player(program.standings.standingsPlayer[i]).eligibleKey;
    // The blank overwrites the letter of a player who has been shut out since the last attempt.
    program.console.printAt(i + 2, 34, key.empty() ? " " : key);
  }
  // Set here, because this runs before each replay as well, and so each attempt starts with the
  // full 20 seconds.
  setTimeLimit(program, 20);
  console.locate(10, 1);
  console.printLine("Players eligible are identified in the ");
  console.printLine("key column. Press yours to guess.   ");
}

// The player whose letter is the key becomes currentPlayer; false when nobody may buzz in
// with it.
bool findBuzzingPlayer(Program& program, const KeyText& key) {
  for (int i = 1; i <= program.game.playerCount; ++i) {
    const std::string& eligible = program.game.player(i).eligibleKey;
    // A player who is shut out has an empty letter and must not match. If two players share a
    // letter, the lower number gets the turn.
    if (!eligible.empty() && eligible == key) {
      program.game.currentPlayer = i;
      return true;
    }
  }
  return false;
}

// Ends the turn without points, tune counts or a change to roundsLeft, so the next turn draws
// another tune in the same round.
void dropTuneForWrongKey(Program& program) {
  Console& console = program.console;
  console.locate(20, 1);
  console.printLine("Someone hit the wrong key.  Press any");
  console.print("key to select another tune.");
  console.waitKey();
}

// ---- playing the tune ---------------------------------------------------------

void startTune(Program& program) {
  const TuneRecord& tune = currentTune(program);
  try {
    // MB asks for background play, so the countdown can run while the tune sounds. Octave 3, note
    // length 8 and tempo 120 give "MB MN O3 L8 T120 X" followed by the tune's own notes.
    program.sound.playMusic("MB MN O" + std::to_string(tune.octave) + " L" +
                            std::to_string(tune.noteLength) + " T" + std::to_string(tune.tempo) +
                            " X" + tune.music);
  } catch (const MusicError&) {
    // A damaged set file: the turn goes on without the tune rather than ending the game.
  }
}

CountdownOutcome playTuneWithCountdown(Program& program) {
  Console& console = program.console;
  placeCountdownBox(program);
  // Drops keys typed earlier, which would otherwise answer the prompt at once.
  console.flushKeys();
  writeBlinking(program, 23, 1, "Press any key to play song.");
  console.waitKey();
  program.console.printAt(22, 1, std::string(30, ' '));
  program.console.printAt(23, 1, std::string(30, ' '));
  drawCountdownBox(program);
  drawCountdownDigits(program, program.screen.foregroundColor);
  prepareCountdown(program);
  // Started last, when the box, digits and counting state are ready, so that little time passes
  // between the first note and the countdown.
  startTune(program);
  return runCountdown(program);
}

void timeUp(Program& program) {
  stopAllSound(program);
  clearCountdownBox(program);
  const int column = resultColumn(program);
  program.console.printAt(18, column, "Time's up.  Correct title is");
  program.console.printAt(19, column, currentTune(program).title);
  // Nobody has buzzed in during a simultaneous attempt, so the tune counts for everyone and uses
  // up a round. Otherwise it counts for the current player alone. No points are added in either
  // case, so a positive average can only fall or stay.
  if (program.game.gameType == 3) {
    countTuneForEveryPlayer(program);
    --program.game.roundsLeft;
  } else {
    countTune(program, program.game.currentPlayer);
    advanceTurn(program);
  }
  program.console.flushKeys();
  writeBlinking(program, 23, 1, "Press any key to play song.");
  program.console.waitKey();
}

void stopTuneForKey(Program& program) {
  stopAllSound(program);
  gatherTicks(program);  // the ticks of the unfinished second, up to the key
  clearCountdownBox(program);
  // judgeGuess is case-sensitive, so the case of the typed guess matters.
  program.console.forceCapsLock();
}

void takeGuess(Program& program) {
  Console& console = program.console;
  // No line end, and no more than rows 23-24 hold: a long name runs on into row 24, where
  // a line end would scroll the standings and the key column out of place.
  std::string prompt = currentPlayer(program).playerName + ", please enter your guess! ";
  // On a screen 40 wide the limit is 79 characters, one short of two full rows. Taking the smaller
  // size means a short prompt is never padded.
  prompt.resize(std::min(prompt.size(), 2 * static_cast<std::size_t>(console.width()) - 1));
  console.locate(23, 1);
  console.print(prompt);
  console.flushKeys();
  console.locate(24, 1);
  program.turn.guessText = console.inputLine("", false, true);
}

// ---- judging, bonus question and continue prompt --------------------------------

void judgeAndShowResult(Program& program) {
  TurnState& turn = program.turn;
  const TuneRecord& tune = currentTune(program);
  const int column = resultColumn(program);
  turn.verdict = judgeGuess(turn.guessText, tune.title, tune.keywords1, tune.keywords2);
  turn.guessAccepted = turn.verdict == "WRONG" ? 'N' : 'Y';
  // wrongGuesses does not include this guess yet, hence the + 1: with three players and two
  // earlier misses, this is the last guess.
  const bool lastChance = turn.wrongGuesses + 1 == program.game.playerCount;
  // In the simultaneous game the title stays hidden after a miss while others can still guess,
  // since the same tune is about to be played again.
  if (program.game.gameType != 3 || turn.guessAccepted == 'Y' || lastChance) {
    program.console.printAt(15, column, "Actual title:");
    program.console.printAt(16, column, tune.title);
  }
  program.console.printAt(18, column, "Your guess was - " + turn.verdict);
  computeTunePoints(program);
  showPoints(program);
}

void offerBonusQuestion(Program& program) {
  TurnState& turn = program.turn;
  // bonusState tells continuePrompt what Esc means: 1 judges the guess again as the title, 2
  // credits the question just asked. It is set afresh after each judging, so an override that
  // turns a miss into a hit can still bring a bonus question.
  turn.bonusState = 1;
  if (program.game.triviaOption == 'Y' && turn.guessAccepted == 'Y') {
    turn.bonusState = 2;
    askBonusQuestion(program);
  }
}

// The continue prompt, where Esc is the referee's override. True when the guess is to be
// judged again, now as the title.
bool continuePrompt(Program& program) {
  Console& console = program.console;
  TurnState& turn = program.turn;
  console.flushKeys();
  console.setColors(program.screen.foregroundColor + 16, program.screen.backgroundColor);
  console.locate(23, 1);
  console.printLine("Press any key to continue.            ");
  program.console.printAt(24, 1, std::string(38, ' '));
  normalColors(program);
  KeyText key = console.waitKey();
  if (key != KeyText(1, static_cast<char>(keycode::kEsc))) return false;
  if (turn.bonusState == 1) {
    turn.bonusState = 0;
    // With the title itself as the guess, judgeGuess is bound to return "RIGHT".
    turn.guessText = currentTune(program).title;
    // "RIGHT" is shorter than "CLOSE ENOUGH": blank the old verdict before rewriting it.
    program.console.printAt(18, resultColumn(program), std::string(29, ' '));
    return true;
  }
  if (turn.bonusState == 2) {
    turn.bonusState = 3;
    creditLastQuestion(program);
    // Leaves time to see the result before the next turn clears the screen.
    program.console.waitTicks(kCreditPauseTicks);
  }
  return false;
}

// Repeats only the judging, never the crediting. An override recomputes tunePoints from the same
// digits and ticks, and creditTune adds the final value once, after this loop.
void judgeWithOverride(Program& program) {
  do {
    judgeAndShowResult(program);
    offerBonusQuestion(program);
  } while (continuePrompt(program));
}

// ---- crediting -------------------------------------------------------------------

enum class TuneEnd { kDone, kReplay };

TuneEnd creditTune(Program& program) {
  GameSettings& game = program.game;
  TurnState& turn = program.turn;
  if (game.gameType != 3) {
    // A rejected guess has 0 tunePoints, so it can be added without a test.
    addPoints(program, game.currentPlayer, turn.tunePoints);
    countTune(program, game.currentPlayer);
    advanceTurn(program);
    return TuneEnd::kDone;
  }
  if (turn.guessAccepted == 'Y') {
    addPoints(program, game.currentPlayer, turn.tunePoints);
    countTuneForEveryPlayer(program);
    --game.roundsLeft;
    return TuneEnd::kDone;
  }
  // Reached only after a miss in the simultaneous game. The emptied letter keeps this player from
  // buzzing in on the replay.
  currentPlayer(program).eligibleKey.clear();
  // With three players, the first and second misses replay the tune; the third ends it with no
  // points for anyone and uses up the round.
  if (++turn.wrongGuesses < game.playerCount) {
    // Starts at row 14 to leave the standings and the key column above in place.
    for (int row = 14; row <= 24; ++row)
      program.console.printAt(row, 1, std::string(program.screen.screenWidth - 2, ' '));
    program.console.printAt(22, 1, "Song will be re-played.");
    return TuneEnd::kReplay;
  }
  countTuneForEveryPlayer(program);
  --game.roundsLeft;
  return TuneEnd::kDone;
}

// ---- the turns ----------------------------------------------------------------------

void playTuneTurn(Program& program) {
  GameSettings& game = program.game;
  const bool simultaneous = game.gameType == 3;
  if (simultaneous) {
    // Reset once per tune, outside the loop below, because replays build on the misses counted and
    // the letters cleared so far.
    program.turn.wrongGuesses = 0;
    for (int i = 1; i <= game.playerCount; ++i)
      game.player(i).eligibleKey = game.player(i).playerKey;
  } else {
    announcePlayer(program);
    if (game.gameType == 2) {
      // A shorter limit raises the ceiling of 40 - S: 5 seconds can earn up to 35 points, 20
      // seconds at most 20.
      askSecondsDesired(program);
    } else {
      setTimeLimit(program, 20);
    }
  }
  for (;;) {
    if (simultaneous) showEligibleKeys(program);
    CountdownOutcome outcome = playTuneWithCountdown(program);
    if (outcome.end == CountdownEnd::kTimeUp) return timeUp(program);
    stopTuneForKey(program);
    // The key that stopped the tune is also the buzz, and it sets currentPlayer, on which the
    // guess prompt and the crediting depend.
    if (simultaneous && !findBuzzingPlayer(program, outcome.key))
      return dropTuneForWrongKey(program);
    takeGuess(program);
    judgeWithOverride(program);
    if (creditTune(program) == TuneEnd::kDone) return;
  }
}

void playTriviaTurn(Program& program) {
  announcePlayer(program);
  program.console.printAt(23, 1, "Press any key for question.");
  program.console.waitKey();
  // Makes Esc at the continue prompt credit the question rather than judge a tune guess.
  program.turn.bonusState = 2;
  // Clears what an earlier turn left, as tunePoints is added below whatever the answer was.
  program.turn.tunePoints = 0;
  askTriviaQuestion(program);
  // Comes before addPoints, so that a credit given with Esc is made before the total is raised.
  continuePrompt(program);
  addPoints(program, program.game.currentPlayer, program.turn.tunePoints);
  countTune(program, program.game.currentPlayer);
  advanceTurn(program);
}

}  // namespace

void playTurn(Program& program) {
  program.game.finalStandings = 0;
  // Also sorts the standings, which the key column relies on later in the turn.
  showStandings(program);
  if (program.game.gameType == 4) return playTriviaTurn(program);
  if (!chooseTune(program)) {
    program.game.roundsLeft = 0;  // no tune left in any set: the game ends
    return;
  }
  playTuneTurn(program);
}

void runTuneRoundLoop(Program& program) {
  while (program.game.roundsLeft > 0) playTurn(program);
  showFinalStandingsAndAskPlayAgain(program);
}

[[noreturn]] void playGames(Program& program) {
  // The loop has no exit of its own: answering N leaves it through the ProgramEnd exception.
  for (;;) {
    runGameSetup(program);
    runTuneRoundLoop(program);
  }
}

}  // namespace melodarium
