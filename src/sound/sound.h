#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "console/clock.h"

namespace melodarium {

// A music string that breaks the language's rules.
class MusicError : public std::runtime_error {
 public:
  MusicError(const std::string& what, std::size_t position)
      : std::runtime_error(what), position_(position) {}
  std::size_t position() const { return position_; }

 private:
  std::size_t position_;
};

// The one-voice speaker. (Placeholder: the full service replaces this.)
class Sound {
 public:
  explicit Sound(Clock& clock) : clock_(clock) {}
  void playMusic(std::string_view music);
  void playTone(double frequency, double ticks);
  void beep();

 private:
  [[maybe_unused]] Clock& clock_;
};

}  // namespace melodarium
