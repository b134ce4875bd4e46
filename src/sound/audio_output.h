#pragma once

#include "sound/tone_timeline.h"

namespace melodarium {

// Where scheduled tones are heard. The sound service decides all timing; an
// output only renders what it is handed, on the clock's time base.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // A sounding tone, handed over in time order as soon as it is scheduled.
  virtual void play(const ScheduledTone& tone) = 0;
  // Silence from `at` on: tones starting later are dropped, a sounding one ends.
  virtual void cut(double at) = 0;
};

// Hears nothing; timing is unaffected because the service keeps it.
class SilentAudioOutput final : public AudioOutput {
 public:
  void play(const ScheduledTone&) override {}
  void cut(double) override {}
};

}  // namespace melodarium
