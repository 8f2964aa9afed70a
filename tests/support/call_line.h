// call_line.h: the number after "Line: " for calls whose tests do not look at it.
#pragma once

constexpr unsigned kCallLine = 1;
