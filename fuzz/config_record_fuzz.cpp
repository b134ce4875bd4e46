// Any bytes as a configuration file: decoding never reads outside the record.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "startup/config_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  melodarium::ConfigRecord record = melodarium::ConfigRecord::fromBytes(bytes);
  int sum = record.markerValid() ? 1 : 0;
  // Fields are two bytes apart; testing offset + 1 keeps both bytes of the last one below the
  // marker.
  for (std::size_t offset = 0; offset + 1 < melodarium::ConfigRecord::kMarkerOffset; offset += 2)
    sum += record.field(offset);
  sum += static_cast<int>(melodarium::dataDrivePrefixFor(record.driveLetter()).size());
  // The result depends on the sum, so the decoding above cannot be optimized away as unused.
  return sum == 12345678 ? -1 : 0;
}
