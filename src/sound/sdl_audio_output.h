#pragma once

#include <SDL2/SDL.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>

#include "console/clock.h"
#include "sound/audio_output.h"

namespace melodarium {

// Plays the tone timeline as a square wave on the default SDL2 audio device
// (48 kHz, 16-bit, mono; SDL converts for devices that want otherwise). When no
// device opens it stays silent, and callers cannot tell the difference. SDL
// and driver messages are kept off the terminal.
//
// The audio thread reads `clock`, so it must be safe to read from another
// thread (the real clock is). After half a second of silence with nothing
// queued it sleeps until a tone is queued (or a second has passed), rather
// than waking for every buffer: at a key wait that is most of the game's
// processor time.
class SdlAudioOutput final : public AudioOutput {
 public:
  explicit SdlAudioOutput(const Clock& clock);
  ~SdlAudioOutput() override;
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  bool isOpen() const { return device_ != 0; }
  void play(const ScheduledTone& tone) override;
  void cut(double at) override;

  // Clock time up to which samples have been handed to the device.
  double renderedUntil() const { return renderedUntil_.load(); }
  // How far behind the clock the rendering runs, by design.
  double renderDelay() const { return renderDelay_; }

 private:
  static void fillBuffer(void* self, Uint8* stream, int bytes);
  void render(std::int16_t* out, int count);
  void sleepWhileSilent(std::unique_lock<std::mutex>& lock);
  std::int16_t nextSample(double& drift);

  const Clock& clock_;
  bool audioStarted_ = false;
  SDL_AudioDeviceID device_ = 0;
  double renderDelay_ = 0;

  std::mutex mutex_;
  std::condition_variable toneQueued_;
  std::deque<ScheduledTone> tones_;  // guarded by mutex_
  bool closing_ = false;             // guarded by mutex_

  // Used by the audio thread only.
  double renderTime_ = 0;
  bool synced_ = false;
  double silentSince_ = -1;  // render time the queue last ran empty; -1 while sounding
  std::atomic<double> renderedUntil_{0};
};

}  // namespace melodarium
