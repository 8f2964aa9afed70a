// replay_screenshot.h: the screen as an 8-bit RGBA PNG file.
#pragma once

#include <string>

// Writes the screen as it stands, each pixel with its own alpha. Returns false if the file could
// not be written.
bool write_screenshot(const std::string& path);
