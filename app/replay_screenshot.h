// replay_screenshot.h: the screen as an 8-bit RGBA PNG file.
#pragma once

#include <string>

#include "platform/screen.h"

// Writes the picture, each pixel with its own alpha. Returns false if the file could not be
// written (or the picture is empty).
bool write_screenshot(const std::string& path, const Image& picture);
