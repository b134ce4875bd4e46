/*
 * Shared helpers for the form tests: they prepare a form screen, queue key presses, make sample
 * records and compose the bytes of tune set, trivia set and configuration files. The set builders
 * write a count line, then the records, then one end byte, all from the same small pieces. Tests
 * use them both to plant files and to state the expected result, so a change of format here moves
 * both sides together.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "startup/config_record.h"
#include "support/scenario.h"

namespace melodarium::test {

// A form screen ready for editing: the given width, white on blue, colour display.
inline void setUpFormScreen(Program& program, int width) {
  program.console.selectDisplay(true, width);
  program.screen = ScreenSettings{width, 1, 7, 1, 0};
  // The program's settings and the console are both given the colours, so that they agree before
  // the form is drawn.
  program.console.setColors(7, 1, 0);
  // The form is 40 columns wide; a margin of 20 centres it on 80. Any width other than 40 gets
  // that margin.
  program.margins.leftMargin = width == 40 ? 0 : 20;
}

inline void pressExtended(Scenario& s, std::uint8_t code, int times = 1) {
  for (int i = 0; i < times; ++i) s.terminal.press(Key::special(code));
}

inline void pressTab(Scenario& s, int times = 1) {
  for (int i = 0; i < times; ++i) s.terminal.press(Key::character(keycode::kTab));
}

inline TuneRecord makeTune(std::string title, std::string music, int octave = 3, int length = 8,
                           int tempo = 120) {
  TuneRecord tune;
  tune.title = std::move(title);
  tune.octave = octave;
  tune.noteLength = length;
  tune.tempo = tempo;
  tune.music = std::move(music);
  // A single blank stands for an empty keyword, the same text the editor stores for a blank field.
  tune.keywords1 = " ";
  tune.keywords2 = " ";
  return tune;
}

// A tune set file's bytes, as the game writes them.
inline std::string number(int n) {
  // A number has a trailing blank, and a leading blank in place of a minus sign: 3 becomes " 3 "
  // and -5 becomes "-5 ".
  return (n < 0 ? "" : " ") + std::to_string(n) + " ";
}
inline std::string tuneLines(const TuneRecord& t) {
  // A record is five lines. The second holds octave, length and tempo in that order, for example "
  // 3 , 8 , 120 ".
  return t.title + "\r\n" + number(t.octave) + "," + number(t.noteLength) + "," + number(t.tempo) +
         "\r\n" + t.music + "\r\n" + t.keywords1 + "\r\n" + t.keywords2 + "\r\n";
}
inline std::string tuneSetBytes(const std::vector<TuneRecord>& tunes) {
  std::string bytes = number(static_cast<int>(tunes.size())) + "\r\n";
  for (const TuneRecord& t : tunes) bytes += tuneLines(t);
  // The end byte follows the last line break directly; a set without tunes is therefore " 0 ", a
  // line break and this byte.
  return bytes + "\x1a";
}
inline std::vector<TuneRecord> numberedTunes(int count) {
  std::vector<TuneRecord> tunes;
  for (int i = 1; i <= count; ++i) tunes.push_back(makeTune("TUNE " + std::to_string(i), "CDE"));
  return tunes;
}

// A trivia set file's bytes.
struct Question {
  // The keywords default to a lone blank, so a list of just question and answer makes a complete
  // record.
  std::string question, answer, keyword1 = " ", keyword2 = " ";
};
inline std::string triviaSetBytes(const std::vector<Question>& questions) {
  std::string bytes = number(static_cast<int>(questions.size())) + "\r\n";
  for (const Question& q : questions)
    bytes += q.question + "\r\n" + q.answer + "\r\n" + q.keyword1 + "\r\n" + q.keyword2 + "\r\n";
  return bytes + "\x1a";
}
inline std::vector<Question> numberedQuestions(int count) {
  std::vector<Question> questions;
  for (int i = 1; i <= count; ++i)
    questions.push_back({"QUESTION " + std::to_string(i), "ANSWER " + std::to_string(i)});
  return questions;
}

// A valid configuration record: colour display, white on blue.
inline void putConfig(Scenario& s, int width, int tuneSets, int triviaSets) {
  ConfigRecord record;
  record.setField(ConfigRecord::kScreenWidth, width);
  record.setField(ConfigRecord::kTuneSetCount, tuneSets);
  record.setField(ConfigRecord::kTriviaSetCount, triviaSets);
  record.setField(ConfigRecord::kColorDisplay, 1);
  record.setField(ConfigRecord::kForegroundColor, 7);
  record.setField(ConfigRecord::kBackgroundColor, 1);
  record.setDriveLetter('X');
  record.setMarker();
  s.putFile("LORIMAN", record.view());
}
// Reads the stored file and not the program's memory, so a test sees what was really written.
inline int configField(Scenario& s, std::size_t offset) {
  return ConfigRecord::fromBytes(s.fileBytes("LORIMAN")).field(offset);
}

}  // namespace melodarium::test
