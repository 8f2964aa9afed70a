// device_names.cpp: the names Windows keeps for its devices. Opening "aux.txt" or "w\COM1" in any
// folder opens the device, never a file, so such a name is no place for an output.
#include <algorithm>
#include <array>
#include <string_view>

#include "platform/os/os.h"

namespace {

char upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The device a file name (no folder) stands for, by Windows' naming rules: the name up to its
// first dot (an extension does not matter) or colon (a stream), without trailing blanks, in any
// case. COM and LPT take a digit or a superscript one, two or three.
std::string device_named(std::string_view name) {
  name = name.substr(0, std::min(name.find_first_of(".:"), name.size()));
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  std::string base;
  for (const char c : name) base += upper(c);
  static constexpr std::array<std::string_view, 4> kPlain = {"CON", "PRN", "AUX", "NUL"};
  if (std::find(kPlain.begin(), kPlain.end(), base) != kPlain.end()) return base;
  const std::string_view prefix = std::string_view(base).substr(0, 3);
  if (prefix != "COM" && prefix != "LPT") return {};
  const std::string_view number = std::string_view(base).substr(3);
  static constexpr std::array<std::string_view, 3> kSuperscripts = {"\xC2\xB9", "\xC2\xB2",
                                                                    "\xC2\xB3"};
  const bool digit = number.size() == 1 && number[0] >= '0' && number[0] <= '9';
  if (digit ||
      std::find(kSuperscripts.begin(), kSuperscripts.end(), number) != kSuperscripts.end()) {
    return base;
  }
  return {};
}

}  // namespace

std::string reserved_device_name(const std::string& path) {
  std::string_view name = path;
  if (const std::size_t folder_end = name.find_last_of("\\/"); folder_end != name.npos) {
    name.remove_prefix(folder_end + 1);
  } else if (name.size() >= 2 && name[1] == ':') {
    name.remove_prefix(2);  // a drive's own working folder: "C:aux"
  }
  return device_named(name);
}
