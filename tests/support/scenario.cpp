/*
 * Gives a test its own folder on disk, byte-exact file access and a new Program over the headless
 * platform. TempFolder makes the folder and its destructor removes it; folderFiles() reads a tree
 * through readBytes(), so whole folders can be compared.
 */
#include "support/scenario.h"

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace melodarium::test {

TempFolder::TempFolder() {
  std::random_device entropy;
  auto base = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    auto candidate = base / ("melodarium-test-" + std::to_string(entropy()));
    // False means the name is taken, so the next round draws another number.
    if (std::filesystem::create_directory(candidate)) {
      path_ = candidate;
      return;
    }
  }
  throw std::runtime_error("cannot make a temporary folder");
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // A folder that a test made read-only could not be emptied; the error code keeps the destructor
  // from throwing.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

std::string readBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void writeBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::map<std::string, std::string> folderFiles(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    if (entry.is_regular_file())
      files[std::filesystem::relative(entry.path(), folder).string()] = readBytes(entry.path());
  return files;
}

Scenario::Scenario() {
  fresh();
}

}  // namespace melodarium::test
