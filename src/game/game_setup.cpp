/*
 * Asks the players for everything a game needs and stores it in program.game, then loads the first
 * tune and trivia sets. The questions run down the screen at fixed rows, and each is repeated with
 * a beep until the answer is in range; names are taken as typed. The game type comes first because
 * it decides which later questions appear. If the chosen game has nothing to play with, a message
 * is shown and ProgramEnd is thrown.
 */
#include "game/game_setup.h"

#include <cctype>
#include <string>

#include "console/number_format.h"
#include "game/tune_round_loop.h"
#include "trivia/trivia_set_file.h"
#include "tunes/tune_set_file.h"

namespace melodarium {

namespace {

constexpr int kMaxRounds = 50;

// A key's numeric value: its digit, or 0 for any other key.
int keyValue(const KeyText& key) {
  // The key "0" and a non-digit both give 0, which is enough because the callers accept values
  // from 1 up. The cast is needed because isdigit is undefined for negative char values.
  return key.size() == 1 && std::isdigit(static_cast<unsigned char>(key[0])) ? key[0] - '0' : 0;
}

void writeAtMargin(Program& program, int row, std::string_view text) {
  program.console.locate(row, program.margins.leftMargin);
  program.console.print(text);
}

void showGameTypes(Program& program) {
  Console& console = program.console;
  console.clearScreen();
  console.locate(1, program.margins.headingColumn);
  console.print("M E L O D A R I U M");
  writeAtMargin(program, 3, "There are four different types of games");
  writeAtMargin(program, 4, "in MELODARIUM. Select the one you");
  writeAtMargin(program, 5, "wish by pressing the game number.");
  writeAtMargin(program, 7, "Game    Description");
  writeAtMargin(program, 8, " 1 - Simple version, no strategy.");
  writeAtMargin(program, 9, " 2 - Strategy version, weighted points.");
  writeAtMargin(program, 10, " 3 - Simultaneous version.");
  writeAtMargin(program, 11, " 4 - Trivia questions only.");
}

int askGameType(Program& program) {
  for (;;) {
    // Flushed before each try, so that a key typed ahead or held down does not answer the
    // question.
    program.console.flushKeys();
    int value = keyValue(program.console.waitKey());
    if (value >= 1 && value <= 4) return value;
    program.sound.beep();
  }
}

char askTriviaOption(Program& program) {
  writeAtMargin(program, 13, "You may answer trivia questions for");
  writeAtMargin(program, 14, "bonus points.  Press Y if this option");
  writeAtMargin(program, 15, "is desired or N if not.");
  for (;;) {
    // Only capital Y and N are accepted, so Caps Lock is forced again before each try.
    program.console.forceCapsLock();
    program.console.flushKeys();
    KeyText key = program.console.waitKey();
    if (key == "Y" || key == "N") return key[0];
    program.sound.beep();
  }
}

int askPlayerCount(Program& program) {
  for (;;) {
    // The "1-6" here is plain text and has to be changed together with kMaxPlayers.
    writeAtMargin(program, 18, "Number of players (1-6)");
    int value = keyValue(program.console.waitKey());
    if (value >= 1 && value <= GameSettings::kMaxPlayers) return value;
    program.sound.beep();
  }
}

void askPlayerNames(Program& program) {
  Console& console = program.console;
  writeAtMargin(program, 19, "Please enter the player names.");
  console.forceCapsLock();
  for (int i = 1; i <= program.game.playerCount; ++i) {
    // The dash and blanks clear the name typed for the player before.
    writeAtMargin(program, 20, "Player" + formatNumber(i) + "-" + std::string(22, ' '));
    // "Player", the number with its two blanks (" 1 ") and the dash take 10 columns; one more
    // blank follows, so typing starts at offset 11.
    console.locate(20, program.margins.leftMargin + 11);
    program.game.player(i).playerName = console.inputLine("", false);
  }
}

// Looks only at players before `before`, who have chosen in this round of questions. A letter that
// a later player still holds from an earlier game therefore blocks nobody.
bool letterTaken(const GameSettings& game, const KeyText& key, int before) {
  for (int j = 1; j < before; ++j) {
    if (game.players[j].playerKey == key) return true;
  }
  return false;
}

void askIdLetters(Program& program) {
  Console& console = program.console;
  GameSettings& game = program.game;
  writeAtMargin(program, 21, "Press ID letter for each player.");
  console.forceCapsLock();
  for (int i = 1; i <= game.playerCount; ++i) {
    std::string label = "Player " + std::to_string(i) + "- " + game.player(i).playerName;
    // Padding to a fixed 29 characters wipes the rest of a longer name shown before, and cuts a
    // name that would run past it.
    label.resize(29, ' ');
    writeAtMargin(program, 22, label);
    console.flushKeys();
    for (;;) {
      KeyText key = console.waitKey();
      // Wipes an earlier refusal as soon as a new key arrives; the message is 29 characters, so 36
      // blanks cover it.
      writeAtMargin(program, 23, std::string(36, ' '));
      bool letter = key.size() == 1 && key[0] >= 'A' && key[0] <= 'Z';
      if (letter && !letterTaken(game, key, i)) {
        game.player(i).playerKey = key;
        break;
      }
      writeAtMargin(program, 23, "Please select another letter.");
      program.sound.beep();
    }
  }
}

int askRounds(Program& program) {
  for (;;) {
    program.console.flushKeys();
    program.console.locate(24, program.margins.leftMargin);
    long long rounds =
        program.console.inputWholeNumber("Enter the number of rounds (1-50)", true, true);
    // The range is checked on the long long, so the narrowing to int cannot change the value.
    if (rounds >= 1 && rounds <= kMaxRounds) return static_cast<int>(rounds);
    program.sound.beep();
  }
}

// A message at row 23 that waits for a key.
void showAndWait(Program& program, std::string_view message) {
  program.console.locate(23, 1);
  program.console.print(message);
  // Without the flush, a key typed earlier would dismiss the message before it could be read.
  program.console.flushKeys();
  program.console.waitKey();
}

// Needs playerCount, as only the players taking part are reset. Names and ID letters are kept.
void clearScores(GameSettings& game) {
  game.currentPlayer = 1;
  for (int i = 1; i <= game.playerCount; ++i) {
    Player& player = game.player(i);
    player.tunesPlayed = 0;
    player.totalPoints = 0;
    player.averagePoints = 0;
  }
  game.finalStandings = 0;
}

// Loads the first sets of the game. Without a tune the tune games cannot be played;
// without a question the bonus is dropped, and the trivia-only game cannot be played.
void loadFirstSets(Program& program) {
  GameSettings& game = program.game;
  // The tune set is loaded for game 4 as well, but there a failure is ignored because that game
  // asks only questions.
  if (!loadNextTuneSet(program) && game.gameType != 4) {
    showAndWait(program, "No tunes on data disk, press any key.");
    throw ProgramEnd{};
  }
  // The order of the test matters: no trivia set is loaded when the option is off.
  if (game.triviaOption != 'Y' || loadNextTriviaSet(program)) return;
  if (game.gameType == 4) {
    showAndWait(program, "No trivia questions, press any key.");
    throw ProgramEnd{};
  }
  showAndWait(program, "No trivia questions, bonus is off.");
  // Switching the option off lets the tune game go on without questions.
  game.triviaOption = 'N';
}

}  // namespace

void runGameSetup(Program& program) {
  GameSettings& game = program.game;
  showGameTypes(program);
  game.gameType = askGameType(program);
  if (game.gameType == 4) {
    // Game 4 consists of questions, so the option is set without asking; loadFirstSets depends on
    // this to load a trivia set.
    game.triviaOption = 'Y';
  } else {
    game.triviaOption = askTriviaOption(program);
  }
  // Game 4 skips the bonus question on rows 13-15, so this line moves up into that space.
  writeAtMargin(program, game.gameType == 4 ? 13 : 17, "Please answer the following questions.");
  // The count must be known before names, ID letters and scores, which all loop up to it.
  game.playerCount = askPlayerCount(program);
  askPlayerNames(program);
  if (game.gameType == 3) askIdLetters(program);
  game.roundsLeft = askRounds(program);
  clearScores(game);
  loadFirstSets(program);
}

}  // namespace melodarium
