// Replacing a file is all or nothing, also when the program is ended in the middle of it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "host/data_files.h"
#include "support/scenario.h"

namespace melodarium {
namespace {

std::vector<std::string> namesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  return names;
}

// A writer that replaces the same file over and over is ended by a signal at a moment
// of its choosing: the file is whole (the old bytes or the new), and no temporary file
// is left beside it.
TEST(FileReplace, ASignalWhileWritingLeavesOneWholeFileAndNoTemporary) {
  const std::string oldBytes(300000, 'o');
  const std::string newBytes(200000, 'n');
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    for (int round = 0; round < 12; ++round) {
      SCOPED_TRACE(testing::Message() << "signal " << sig << ", round " << round);
      test::TempFolder folder;
      test::writeBytes(folder.path() / "SET001", oldBytes);
      const pid_t writer = ::fork();
      ASSERT_GE(writer, 0);
      if (writer == 0) {
        ::alarm(20);  // never outlives a broken test
        DataFiles files(folder.path());
        for (int i = 0;; ++i) files.replace("SET001", i % 2 == 0 ? newBytes : oldBytes);
      }
      std::this_thread::sleep_for(std::chrono::microseconds(500 + 400 * round));
      ::kill(writer, sig);
      int status = 0;
      ASSERT_EQ(::waitpid(writer, &status, 0), writer);
      ASSERT_TRUE(WIFSIGNALED(status));
      EXPECT_EQ(WTERMSIG(status), sig);
      const std::string bytes = test::readBytes(folder.path() / "SET001");
      EXPECT_TRUE(bytes == oldBytes || bytes == newBytes) << bytes.size() << " bytes";
      EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"SET001"});
    }
  }
}

}  // namespace
}  // namespace melodarium
