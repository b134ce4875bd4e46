#include "tunes/tune_maintenance.h"

#include <algorithm>
#include <string>
#include <vector>

#include "startup/config_record.h"
#include "tunes/form_field_editor.h"
#include "tunes/maintenance_screens.h"
#include "tunes/tune_form.h"
#include "tunes/tune_set_file.h"

namespace melodarium {

namespace {

constexpr int kTunesPerSet = 10;

struct TuneMaintenance {
  Program& program;
  ConfigRecord record;

  Console& console() { return program.console; }
  int lastSet() const { return record.field(ConfigRecord::kTuneSetCount); }

  // Reads a set into the tune table. A missing file is an empty set; a file that is
  // there but cannot be read whole is refused, so it is never written over.
  bool readSet(int setNumber) {
    program.tunes.tuneSetNumber = setNumber;
    program.tunes.tuneCount = 0;
    FileStatus status = readTuneSet(program, setNumber);
    if (!status.ok() && status.error != FileError::kNotFound) {
      refuseAndWait(program, kSetCannotBeRead);
      return false;
    }
    if (status.error == FileError::kNotFound) program.tunes.tuneCount = 0;
    program.tunes.tuneCount = std::clamp(program.tunes.tuneCount, 0, TuneTable::kCapacity);
    return true;
  }

  bool saved(FileStatus status) {
    if (status.ok()) return true;
    refuseAndWait(program, kSetCouldNotBeSaved);
    return false;
  }

  void add() {
    if (lastSet() > kMaxSetNumber) {
      refuseAndWait(program, kNoRoomForSet);
      return;
    }
    if (!readSet(lastSet())) return;
    if (program.tunes.tuneCount >= kTunesPerSet) {
      if (lastSet() >= kMaxSetNumber) {
        refuseAndWait(program, kNoRoomForSet);
        return;
      }
      if (!readSetAboveCount(lastSet() + 1)) return;
    }
    addTune(++program.tunes.tuneCount);
  }

  // Reads the set that Add starts above the counted ones. A file already there (its count
  // failed to save, or it was copied in) is added to rather than written over; one that
  // cannot be read or is already full is refused.
  bool readSetAboveCount(int setNumber) {
    if (!readSet(setNumber)) return false;
    if (program.tunes.tuneCount < kTunesPerSet) return true;
    refuseAndWait(program, kNextSetIsFull);
    return false;
  }

  // The new tune goes in as tune `index` of tuneSetNumber, holding tuneCount tunes.
  void addTune(int index) {
    TuneTable& tunes = program.tunes;
    program.editor.tuneIndex = index;
    tunes.tuneTable[index] = TuneRecord{};
    tunes.tuneTable[index].octave = 3;
    tunes.tuneTable[index].tempo = 120;
    tunes.tuneTable[index].noteLength = 8;
    openTuneEditor(program);
    if (program.editor.saveRequested != 1) return;
    clearForReport();
    if (!saved(writeTuneSet(program, tunes.tuneSetNumber))) return;
    if (tunes.tuneSetNumber > lastSet()) raiseSetCount(tunes.tuneSetNumber);
  }

  // A count that fails to save stays as on disk, so the next Add in this visit finds the
  // uncounted set again and tries the count once more.
  void raiseSetCount(int setNumber) {
    const ConfigRecord onDisk = record;
    const int countOnDisk = program.sets.tuneSetCount;
    record.setField(ConfigRecord::kTuneSetCount, setNumber);
    program.sets.tuneSetCount = setNumber;
    if (writeConfigRecord(program.files, record).ok()) return;
    record = onDisk;
    program.sets.tuneSetCount = countOnDisk;
    refuseAndWait(program, kCountCouldNotBeSaved);
  }

  // After the form, a failure report goes on a clear screen.
  void clearForReport() {
    console().clearScreen();
    console().locate(1, 1);
  }

  void deleteOrChange(bool change) {
    writeHeading(program, change ? "C H A N G E" : "D E L E T E", "   A   T U N E", 4);
    int setNumber = askSetNumber(program, lastSet());
    if (!readSet(setNumber)) return;
    if (program.tunes.tuneCount == 0) {
      refuseAndWait(program, kSetIsEmpty);
      return;
    }
    int index = 0;
    for (;;) {
      std::vector<std::string> titles;
      for (int i = 1; i <= program.tunes.tuneCount; ++i)
        titles.push_back(program.tunes.tuneTable[i].title);
      writeList(program, "Following tunes are in set", setNumber, titles);
      index = askItemNumber(program, "Enter the tune number (0-none)",
                            static_cast<int>(titles.size()) + 6);
      if (index == 0) return;
      if (index >= 1 && index <= program.tunes.tuneCount) break;
      program.sound.beep();
    }
    if (!change) {
      saved(writeTuneSetWithout(program, setNumber, index));
      return;
    }
    program.editor.tuneIndex = index;
    openTuneEditor(program);
    if (program.editor.saveRequested != 1) return;
    clearForReport();
    saved(writeTuneSet(program, setNumber));
  }

  void noSets() {
    console().clearScreen();
    console().locate(1, 1);
    console().print("No tune sets exist on disk. You may add");
    console().locate(2, 1);
    console().print("tunes only. Hit any key to do so.");
    if (isEsc(console().waitKey())) return;
    if (!readSetAboveCount(1)) return;
    addTune(++program.tunes.tuneCount);
  }

  void menu() {
    static constexpr MaintenanceMenu kMenu{
        "  T U N E   M A I N T E N A N C E",
        2,
        {"1 - Add a tune", "2 - Delete a tune", "3 - Change a tune", "4 - Leave tune maintenance"}};
    for (int choice; (choice = runMaintenanceMenu(program, kMenu)) != 4;) {
      if (choice == 1) add();
      if (choice == 2 || choice == 3) deleteOrChange(choice == 3);
    }
  }
};

}  // namespace

void runTuneMaintenance(Program& program) {
  TuneMaintenance maintenance{program, readConfigRecord(program.files).record};
  setUpMaintenanceScreen(program, maintenance.record);
  prepareTuneFormFields(program.editor);
  if (maintenance.lastSet() <= 0) {
    maintenance.noSets();
  } else {
    maintenance.menu();
  }
}

}  // namespace melodarium
