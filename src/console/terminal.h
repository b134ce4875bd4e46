#pragma once

#include <optional>

#include "console/key.h"
#include "console/screen.h"

namespace melodarium {

// Where the screen is shown and keys come from: a real terminal or a test harness.
class Terminal {
 public:
  virtual ~Terminal() = default;
  // Show the screen model; a real terminal sends only what changed.
  virtual void present(const Screen& screen) = 0;
  // The next key typed, if any; never blocks.
  virtual std::optional<Key> readKey() = 0;
  // Called when the program blocks on a key and readKey() gave none.
  virtual void awaitingKey() {}
  // Drop every key typed ahead.
  virtual void discardTypeAhead() = 0;
  // Forced Caps Lock: while on, typed letters arrive with their case swapped.
  virtual void setCapsLock(bool on) = 0;
};

}  // namespace melodarium
