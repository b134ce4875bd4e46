// Any bytes as the text of a number field of the tune form. Reading the number never fails
// unsafely and keeps to its rules; the first six bytes, taken as the octave (1), tempo (3)
// and length (2) fields, and the rest as the music, go through the tune check's decisions:
// values the check accepts always make a test play string the music parser takes, and a
// music string of any characters only ever fails with a MusicError.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "sound/music_parser.h"
#include "tunes/tune_checker.h"

namespace {

using melodarium::readFieldNumber;

void require(bool condition) {
  if (!condition) std::abort();
}

std::string withoutBlanks(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != ' ') out.push_back(c);
  return out;
}

bool allDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

void checkNumberRules(std::string_view field) {
  const long value = readFieldNumber(field);
  require(value >= -1000000000L && value <= 1000000000L);
  const std::string packed = withoutBlanks(field);
  require(readFieldNumber(packed) == value);
  if (packed.find_first_of("0123456789") == std::string::npos) require(value == 0);
  if (allDigits(packed) && packed.size() <= 9) require(value == std::stol(packed));
}

// A field of the form: the bytes cut or blank-padded to its width.
std::string formField(std::string_view bytes, std::size_t from, std::size_t width) {
  std::string text = from < bytes.size() ? std::string(bytes.substr(from, width)) : "";
  text.resize(width, ' ');
  return text;
}

bool parses(const std::string& music) {
  try {
    melodarium::parseMusic(music, melodarium::MusicState{});
    return true;
  } catch (const melodarium::MusicError&) {
    return false;
  }
}

void checkFormDecisions(std::string_view bytes) {
  const std::string octave = formField(bytes, 0, 1);
  const std::string tempoText = formField(bytes, 1, 3);
  const std::string lengthText = formField(bytes, 4, 2);
  const long tempo = readFieldNumber(tempoText);
  const long length = readFieldNumber(lengthText);
  const bool accepted = std::string_view("0123456").find(octave[0]) != std::string_view::npos &&
                        tempo >= 32 && tempo <= 255 && length >= 1 && length <= 64;
  melodarium::TuneRecord tune;
  tune.octave = static_cast<int>(readFieldNumber(octave));
  tune.tempo = static_cast<int>(tempo);
  tune.noteLength = static_cast<int>(length);
  tune.music = "C";
  if (accepted) require(parses(melodarium::testPlayMusic(tune)));
  if (bytes.size() > 6) {
    tune.music = std::string(bytes.substr(6));
    parses(melodarium::testPlayMusic(tune));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  checkNumberRules(bytes);
  checkFormDecisions(bytes);
  return 0;
}
