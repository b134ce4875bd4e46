#include "trivia/trivia_maintenance.h"

#include <algorithm>
#include <string>
#include <vector>

#include "startup/config_record.h"
#include "trivia/trivia_form.h"
#include "trivia/trivia_set_file.h"
#include "tunes/maintenance_screens.h"

namespace melodarium {

namespace {

constexpr int kQuestionsPerSet = 10;

struct TriviaMaintenance {
  Program& program;
  ConfigRecord record;  // read once at entry and kept for the visit

  Console& console() { return program.console; }
  TriviaEditBuffer& buffer() { return program.triviaEdit; }
  int lastSet() const { return record.field(ConfigRecord::kTriviaSetCount); }

  // Reads a set into the edit buffer. A missing file is an empty set; a file that is
  // there but cannot be read whole is refused, so it is never written over.
  bool readSet(int setNumber) {
    FileStatus status = readTriviaSet(program, setNumber);
    buffer().setNumber = setNumber;
    if (status.error == FileError::kNotFound) {
      buffer().count = 0;
    } else if (!status.ok()) {
      refuseAndWait(program, kSetCannotBeRead);
      return false;
    }
    buffer().count = std::clamp(buffer().count, 0, QuestionTable::kCapacity);
    return true;
  }

  bool saved(FileStatus status) {
    if (status.ok()) return true;
    refuseAndWait(program, kSetCouldNotBeSaved);
    return false;
  }

  // After the form, a failure report goes on a clear screen.
  void clearForReport() {
    console().clearScreen();
    console().locate(1, 1);
  }

  void add() {
    if (lastSet() > kMaxSetNumber) {
      refuseAndWait(program, kNoRoomForSet);
      return;
    }
    if (!readSet(lastSet())) return;
    if (buffer().count >= kQuestionsPerSet) {
      if (lastSet() >= kMaxSetNumber) {
        refuseAndWait(program, kNoRoomForSet);
        return;
      }
      if (!readSetAboveCount(lastSet() + 1)) return;
    }
    addQuestion(++buffer().count);
  }

  // Reads the set that Add starts above the counted ones. A file already there (its count
  // failed to save, or it was copied in) is added to rather than written over; one that
  // cannot be read or is already full is refused.
  bool readSetAboveCount(int setNumber) {
    if (!readSet(setNumber)) return false;
    if (buffer().count < kQuestionsPerSet) return true;
    refuseAndWait(program, kNextSetIsFull);
    return false;
  }

  // The new question goes in as question `slot` of setNumber, holding count questions.
  void addQuestion(int slot) {
    TriviaEditBuffer& set = buffer();
    set.slots[slot] = TriviaEditSlot{};
    openTriviaForm(program, slot);
    if (program.editor.saveRequested != 1) return;
    clearForReport();
    if (!saved(writeTriviaSet(program, set.setNumber))) return;
    if (set.setNumber > lastSet()) raiseSetCount(set.setNumber);
  }

  // A count that fails to save stays as on disk, so the next Add in this visit finds the
  // uncounted set again and tries the count once more.
  void raiseSetCount(int setNumber) {
    const ConfigRecord onDisk = record;
    const int countOnDisk = program.sets.triviaSetCount;
    record.setField(ConfigRecord::kTriviaSetCount, setNumber);
    program.sets.triviaSetCount = setNumber;
    if (writeConfigRecord(program.files, record).ok()) return;
    record = onDisk;
    program.sets.triviaSetCount = countOnDisk;
    refuseAndWait(program, kCountCouldNotBeSaved);
  }

  void deleteOrChange(bool change) {
    writeHeading(program, change ? "C H A N G E" : "D E L E T E", "   A   Q U E S T I O N", 3);
    int setNumber = askSetNumber(program, lastSet());
    if (!readSet(setNumber)) return;
    if (buffer().count == 0) {
      refuseAndWait(program, kSetIsEmpty);
      return;
    }
    int question = 0;
    for (;;) {
      std::vector<std::string> questions;
      for (int i = 1; i <= buffer().count; ++i) questions.push_back(buffer().slots[i].question);
      writeList(program, "Following questions are in set", setNumber, questions);
      question = askItemNumber(program, "Enter the question number (0-none)",
                               static_cast<int>(questions.size()) + 6);
      if (question == 0) return;
      if (question >= 1 && question <= buffer().count) break;
      program.sound.beep();
    }
    if (!change) {
      saved(writeTriviaSetWithout(program, setNumber, question));
      return;
    }
    openTriviaForm(program, question);
    if (program.editor.saveRequested != 1) return;
    clearForReport();
    saved(writeTriviaSet(program, setNumber));
  }

  void noSets() {
    console().clearScreen();
    console().locate(1, 1);
    console().printLine("No questions exist on disk. You may add");
    console().print("only. Hit any key to do so.");
    if (isEsc(console().waitKey())) return;
    if (!readSetAboveCount(1)) return;
    addQuestion(++buffer().count);
  }

  void menu() {
    static constexpr MaintenanceMenu kMenu{
        "  T R I V I A   M A I N T E N A N C E",
        1,
        {"1 - Add a question", "2 - Delete a question", "3 - Change a question",
         "4 - Leave trivia maintenance"}};
    for (int choice; (choice = runMaintenanceMenu(program, kMenu)) != 4;) {
      if (choice == 1) add();
      if (choice == 2 || choice == 3) deleteOrChange(choice == 3);
    }
  }
};

}  // namespace

void runTriviaMaintenance(Program& program) {
  TriviaMaintenance maintenance{program, readConfigRecord(program.files).record};
  setUpMaintenanceScreen(program, maintenance.record);
  prepareTriviaFormFields(program.editor);
  for (int i = 1; i <= program.editor.fieldCount; ++i)
    program.editor.fieldText[i].assign(static_cast<std::size_t>(program.editor.fields[i].area()),
                                       ' ');
  if (maintenance.lastSet() <= 0) {
    maintenance.noSets();
  } else {
    maintenance.menu();
  }
}

}  // namespace melodarium
