#pragma once

#include "console/console.h"
#include "game/game_state.h"
#include "host/data_files.h"
#include "host/random.h"
#include "sound/sound.h"
#include "startup/settings.h"
#include "trivia/question_table.h"
#include "tunes/editor_state.h"
#include "tunes/tune_table.h"

namespace melodarium {

// The services the old machine gave every part of the program.
struct Services {
  Console& console;
  Sound& sound;
  Random& random;
  DataFiles& files;
};

// All program-wide state, zeroed at program start. A restart is a fresh Program.
struct Program {
  explicit Program(Services services)
      : console(services.console),
        sound(services.sound),
        random(services.random),
        files(services.files) {}

  Console& console;
  Sound& sound;
  Random& random;
  DataFiles& files;

  ScreenSettings screen;
  SetBookkeeping sets;
  Margins margins;
  TuneTable tunes;
  QuestionTable questions;
  TriviaEditBuffer triviaEdit;
  GameSettings game;
  TurnState turn;
  CountdownState countdown;
  Standings standings;
  EditorState editor;
};

// Leaving the program's flow: the program ends, or starts again from its entry.
struct ProgramEnd {};
struct ProgramRestart {};

}  // namespace melodarium
