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

// The trivia set loaded for play.
struct QuestionTable {
  static constexpr int kCapacity = 15;

  std::array<TriviaQuestion, kCapacity + 1> slots{};  // 1..15; 0 unused
  int questionCount = 0;
  int drawCount = 0;
  int drawLimit = 0;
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
