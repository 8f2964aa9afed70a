// replay_screenshot.h: the screen as an 8-bit RGBA PNG file.
#pragma once

#include <cstdio>
#include <string>

#include "platform/screen/screen.h"

// Writes the picture, each pixel with its own alpha, and closes the file. Returns false if it
// could not be written in full (or the picture is empty).
bool write_screenshot(std::FILE* file, const Image& picture);

// The same into the file of that name.
bool write_screenshot(const std::string& path, const Image& picture);
