#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/virtual_clock.h"
#include "host/data_files.h"
#include "host/random.h"
#include "sound/sound.h"
#include "startup/program.h"
#include "support/headless_terminal.h"

namespace melodarium::test {

// A temporary folder, removed with everything in it when the test ends.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

std::string readBytes(const std::filesystem::path& path);
void writeBytes(const std::filesystem::path& path, std::string_view bytes);
// Every file below the folder, hidden ones (temporaries) too, by its path in the folder,
// with its bytes.
std::map<std::string, std::string> folderFiles(const std::filesystem::path& folder);

// The headless platform with virtual time, the services over it and a data folder of
// its own, with the screen and the files as a test looks at them.
struct HeadlessPlatform {
  TempFolder folder;
  VirtualClock clock;
  HeadlessTerminal terminal{clock};
  Console console{terminal, clock};
  Sound sound{clock};
  Random random;
  DataFiles files{folder.path()};

  Services services() { return Services{console, sound, random, files}; }

  // The screen as the program has written it so far.
  const Screen& screen() { return console.present(), terminal.screen(); }
  std::string textAt(int row, int column, std::size_t length) {
    return console.present(), terminal.textAt(row, column, length);
  }
  std::string row(int r) { return console.present(), terminal.rowText(r); }
  std::string dump() { return console.present(), terminal.dump(); }
  // The rows one after the other, so that a text wrapped at the edge reads whole.
  std::string shownText() {
    std::string text;
    for (int r = 1; r <= kScreenRows; ++r) text += row(r);
    return text;
  }

  std::string fileBytes(std::string_view name) { return readBytes(files.resolve(name)); }
  void putFile(std::string_view name, std::string_view bytes) {
    writeBytes(files.resolve(name), bytes);
  }
  // Every file in the data folder, temporaries too, with its bytes.
  std::map<std::string, std::string> allFiles() const { return folderFiles(folder.path()); }
};

// Everything a scenario test needs: the headless platform and a fresh Program.
struct Scenario : HeadlessPlatform {
  Scenario();

  std::unique_ptr<Program> program;
  Program& fresh() { return *(program = std::make_unique<Program>(services())); }
};

}  // namespace melodarium::test
