#include "startup/title_data.h"

#include <array>

namespace melodarium {

// placeholders until the title art and theme land
namespace {
constexpr std::array<TitleCell, 1> kCells{{{1, 1}}};
constexpr std::array<std::string_view, 6> kParts{"o4c", "c", "c", "c", "c", "c"};
constexpr std::array<int, 6> kDurations{111, 128, 114, 186, 161, 131};
constexpr std::array<std::string_view, 3> kTitleNotice{"", "", ""};
constexpr std::array<std::string_view, 8> kNotice{"", "", "", "", "", "", "", ""};
constexpr std::array<std::string_view, 3> kAddress{"", "", ""};
}  // namespace

std::span<const TitleCell> titleCells() { return kCells; }
std::span<const std::string_view> themeParts() { return kParts; }
std::span<const int> partDurations() { return kDurations; }
std::span<const std::string_view> titleNoticeLines() { return kTitleNotice; }
std::span<const std::string_view> noticeScreenLines() { return kNotice; }
std::span<const std::string_view> noticeAddressLines() { return kAddress; }

}  // namespace melodarium
