// wide_text.h: UTF-8 to and from the UTF-16 that Windows' wide calls take.
#pragma once

#include <string>
#include <string_view>

std::wstring wide_from_utf8(std::string_view text);
std::string utf8_from_wide(std::wstring_view text);
