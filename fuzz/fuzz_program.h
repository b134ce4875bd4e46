// A Program over a null terminal, a virtual clock and a data folder of its own, so that
// fuzz targets can put bytes into a data file and run the loaders on them.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/terminal.h"
#include "console/virtual_clock.h"
#include "host/data_files.h"
#include "host/random.h"
#include "sound/sound.h"
#include "startup/program.h"

namespace melodarium::fuzz {

class NullTerminal final : public Terminal {
 public:
  void present(const Screen&) override {}
  std::optional<Key> readKey() override { return std::nullopt; }
  void discardTypeAhead() override {}
  void setCapsLock(bool) override {}
};

// A fresh folder in memory when the machine has one, as every input is written to it.
inline std::filesystem::path makeDataFolder() {
  std::filesystem::path base = std::filesystem::exists("/dev/shm")
                                   ? std::filesystem::path("/dev/shm")
                                   : std::filesystem::temp_directory_path();
  std::string pattern = (base / "melodarium-fuzz-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) abort();
  return pattern;
}

struct FuzzProgram {
  std::filesystem::path folder = makeDataFolder();
  VirtualClock clock;
  NullTerminal terminal;
  Console console{terminal, clock};
  Sound sound{clock};
  Random random;
  DataFiles files{folder};
  Program program{Services{console, sound, random, files}};

  ~FuzzProgram() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  // Writes the file directly: the fuzzer needs no atomic replace, and it would be slow.
  void putFile(std::string_view name, std::string_view bytes) {
    std::ofstream out(files.resolve(name), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
};

}  // namespace melodarium::fuzz
