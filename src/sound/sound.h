#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "console/clock.h"
#include "sound/audio_output.h"
#include "sound/music_parser.h"
#include "sound/tone_timeline.h"

namespace melodarium {

// The one-voice speaker: music strings, tones and the beep, queued on a
// timeline in clock time. Every wait goes through Clock::idle().
class Sound {
 public:
  // A silent speaker; timing, queue and tone log behave exactly the same.
  explicit Sound(Clock& clock);
  Sound(Clock& clock, AudioOutput& output);
  Sound(const Sound&) = delete;
  Sound& operator=(const Sound&) = delete;

  // Throws MusicError for a bad string, in which case nothing of it is queued
  // and octave, length, tempo, articulation and mode stay as they were.
  void playMusic(std::string_view music);
  // frequency 37-32767 Hz; duration in clock ticks, 0 stops all sound and
  // empties the queue. Throws std::invalid_argument outside those ranges.
  void playTone(double frequency, double ticks);
  void beep();

  // The tone log keeps at least this many of the latest tones and at most
  // twice as many, so a long session does not grow it without end.
  static constexpr std::size_t kToneLogLimit = 4096;

  // The latest sounding tones, oldest first, as heard: a stop shortens or
  // removes the tones it cuts off.
  const std::vector<ScheduledTone>& toneLog() const { return toneLog_; }
  const MusicState& state() const { return state_; }
  // Queue entries not yet ended.
  int queueLength();

 private:
  void enqueue(double frequency, double seconds, PlayMode mode);
  void stop();
  void logTone(const ScheduledTone& tone);

  Clock& clock_;
  SilentAudioOutput silentOutput_;
  AudioOutput& output_;
  ToneTimeline timeline_;
  MusicState state_;
  std::vector<ScheduledTone> toneLog_;
};

}  // namespace melodarium
