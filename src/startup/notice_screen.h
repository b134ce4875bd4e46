#pragma once

#include <span>
#include <string_view>

#include "startup/program.h"

namespace melodarium {

struct NoticeText {
  std::span<const std::string_view> lines;    // eight lines: rows 3-7 and 9-11
  std::span<const std::string_view> address;  // three lines: rows 14-16
};
NoticeText builtInNoticeText();

// The makers' notice before game set-up, at `leftMargin`; returns when a key is pressed.
void showNoticeScreen(Program& program, const NoticeText& text);
inline void showNoticeScreen(Program& program) {
  showNoticeScreen(program, builtInNoticeText());
}

}  // namespace melodarium
