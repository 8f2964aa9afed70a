// printable_text.h: a message made safe to print on a terminal.
#pragma once

#include <string>
#include <string_view>

// `text` with every byte that a terminal would act on rather than show written as \xNN: the
// control characters (C0, DEL, and C1 as UTF-8 encodes them) and bytes that are not UTF-8 (a lone
// 0x9B starts a command on some terminals). Every other character, beyond ASCII too, stays.
std::string printable_text(std::string_view text);
