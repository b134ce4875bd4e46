#include "sound/sound.h"

namespace melodarium {

void Sound::playMusic(std::string_view) {}
void Sound::playTone(double, double) {}
void Sound::beep() {}

}  // namespace melodarium
