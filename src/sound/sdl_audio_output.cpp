#include "sound/sdl_audio_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>

#include "sound/square_wave.h"

namespace melodarium {

namespace {

// 10 ms at 48 kHz: small enough for a quick stop, a whole number of
// milliseconds so drivers that pace themselves in milliseconds keep time.
constexpr Uint16 kBufferSamples = 480;
// Rendering runs this far behind the clock beyond one buffer, so a tone
// scheduled "now" is never partly inside a buffer already handed over.
constexpr double kRenderMargin = 0.002;
// Drift between the device's sample clock and the clock is absorbed in
// silences (by skipping or stretching them) once it exceeds this.
constexpr double kDriftTolerance = 0.001;
// Beyond this (a stalled device, a suspended machine) rendering jumps.
constexpr double kResyncThreshold = 0.1;
constexpr double kSampleSeconds = 1.0 / kSampleRate;
// Silence with an empty queue for this long lets the audio thread sleep, for at
// most kSilentSleep at a time.
constexpr double kSilenceBeforeSleep = 0.5;
constexpr auto kSilentSleep = std::chrono::seconds(1);

void discardLogMessage(void*, int, SDL_LogPriority, const char*) {}

// Points stderr at /dev/null while SDL and its drivers start and stop, since
// some drivers print there directly.
class QuietStderr {
 public:
  QuietStderr() {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
      dup2(null, STDERR_FILENO);
      close(null);
    }
  }
  ~QuietStderr() {
    std::fflush(stderr);
    if (saved_ >= 0) {
      dup2(saved_, STDERR_FILENO);
      close(saved_);
    }
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace

SdlAudioOutput::SdlAudioOutput(const Clock& clock) : clock_(clock) {
  SDL_LogSetOutputFunction(discardLogMessage, nullptr);
  // The terminal layer owns Ctrl-C and termination signals.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  QuietStderr quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  audioStarted_ = true;

  SDL_AudioSpec wanted{};
  wanted.freq = kSampleRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = kBufferSamples;
  wanted.callback = &SdlAudioOutput::fillBuffer;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (device_ == 0) return;
  renderDelay_ = static_cast<double>(obtained.samples) / kSampleRate + kRenderMargin;
  SDL_PauseAudioDevice(device_, 0);
}

SdlAudioOutput::~SdlAudioOutput() {
  {
    std::lock_guard lock(mutex_);
    closing_ = true;
  }
  toneQueued_.notify_all();
  QuietStderr quiet;
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::play(const ScheduledTone& tone) {
  if (device_ == 0) return;
  {
    std::lock_guard lock(mutex_);
    tones_.push_back(tone);
  }
  toneQueued_.notify_one();
}

void SdlAudioOutput::cut(double at) {
  if (device_ == 0) return;
  std::lock_guard lock(mutex_);
  while (!tones_.empty() && tones_.back().start >= at) tones_.pop_back();
  if (!tones_.empty() && tones_.back().end() > at)
    tones_.back().duration = at - tones_.back().start;
}

void SdlAudioOutput::fillBuffer(void* self, Uint8* stream, int bytes) {
  static_cast<SdlAudioOutput*>(self)->render(reinterpret_cast<std::int16_t*>(stream),
                                             bytes / static_cast<int>(sizeof(std::int16_t)));
}

// Device samples follow each other exactly, one sample period apart, from a
// time base set renderDelay_ behind the clock; drift against the clock is
// absorbed only where the output is silent, so sounding tones keep their
// exact length and pitch.
void SdlAudioOutput::render(std::int16_t* out, int count) {
  std::unique_lock lock(mutex_);
  while (!tones_.empty() && tones_.front().end() <= renderTime_) tones_.pop_front();
  if (synced_) sleepWhileSilent(lock);
  const double target = clock_.seconds() - renderDelay_;
  if (!synced_ || std::abs(renderTime_ - target) > kResyncThreshold) {
    renderTime_ = target;
    synced_ = true;
  }
  double drift = renderTime_ - target;
  for (int i = 0; i < count; ++i) out[i] = nextSample(drift);
  lock.unlock();
  renderedUntil_.store(renderTime_);
}

// The device gets nothing while the thread sleeps; the stream picks up again
// from the clock's time once a tone is queued.
void SdlAudioOutput::sleepWhileSilent(std::unique_lock<std::mutex>& lock) {
  if (!tones_.empty()) {
    silentSince_ = -1;
    return;
  }
  if (silentSince_ < 0) silentSince_ = renderTime_;
  if (renderTime_ - silentSince_ < kSilenceBeforeSleep) return;
  // After a wake without a tone the silence goes on, so the next buffer sleeps again.
  toneQueued_.wait_for(lock, kSilentSleep, [this] { return !tones_.empty() || closing_; });
  synced_ = false;
}

std::int16_t SdlAudioOutput::nextSample(double& drift) {
  while (!tones_.empty() && tones_.front().end() <= renderTime_) tones_.pop_front();
  const bool sounding = !tones_.empty() && tones_.front().start <= renderTime_;
  if (!sounding) {
    if (drift > kDriftTolerance) {
      drift -= kSampleSeconds;  // ahead of the clock: hold time still
      return 0;
    }
    if (drift < -kDriftTolerance) {  // behind: skip silence up to the next tone
      const double next =
          tones_.empty() ? std::numeric_limits<double>::infinity() : tones_.front().start;
      const double skip = std::min(-drift, next - renderTime_);
      renderTime_ += skip;
      drift += skip;
    }
  }
  std::int16_t level = 0;
  if (!tones_.empty() && tones_.front().start <= renderTime_) {
    const ScheduledTone& tone = tones_.front();
    level = squareLevel(tone.frequency, renderTime_ - tone.start);
  }
  renderTime_ += kSampleSeconds;
  return level;
}

}  // namespace melodarium
