#pragma once

#include <array>
#include <string>

namespace melodarium {

// One question as loaded for play.
struct TriviaQuestion {
  std::string question;
  std::string answer;
  std::string keyword1;  // empty when there is none
  std::string keyword2;
  bool asked = false;
};

// Position and direction of the two-character block that runs round the screen border.
struct BorderBlock {
  int row = 1;
  int column = 1;
  int rowStep = 0;
  int columnStep = 2;
};

// Answer entry of the bonus question in progress: the typed answer, where the next
// character goes, and the border animation.
struct AnswerEntry {
  std::string typedAnswer;  // 0 to 254 characters
  int entryRow = 15;
  int entryColumn = 17;
  BorderBlock block;
  int blockCharacter = 178;  // 176, 177 or 178: light, medium, dark shade
  int blockColor = 7;
  int lapCount = 0;
};

// The trivia set loaded for play.
struct QuestionTable {
  static constexpr int kCapacity = 15;

  std::array<TriviaQuestion, kCapacity + 1> slots{};  // 1..15; 0 unused
  int questionCount = 0;
  int drawCount = 0;
  int drawLimit = 0;
  int currentQuestion = 0;  // slot drawn last; 0 before the first draw
  AnswerEntry entry;
};

// One slot of a set being edited, exactly as stored (a missing keyword is one blank).
struct TriviaEditSlot {
  std::string question;
  std::string answer;
  std::string keyword1;
  std::string keyword2;
};

// The trivia set being changed by maintenance.
struct TriviaEditBuffer {
  int setNumber = 0;
  int count = 0;
  std::array<TriviaEditSlot, QuestionTable::kCapacity + 1> slots{};
};

}  // namespace melodarium
