// png_check.h: a PNG file's structure, checked before the decoder sees it.
//
// The decoder trusts what it reads: it checks no chunk CRC and lets the compressed image data
// inflate to whatever size it likes. These checks turn away every file it should never see.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// True when the file is a PNG worth decoding: the PNG signature, by which the format is known;
// chunks that fit the file, with letter type codes and correct CRCs; IHDR first, with a size
// within AILEN_MAX_IMAGE_SIDE and a valid colour type, bit depth and method bytes; at least one
// IDAT; IEND. The IDAT data, taken together, must inflate to exactly the number of bytes the
// header's image needs, so that no stream inflates without bound inside the decoder.
bool png_is_sound(std::span<const std::uint8_t> file);

// The largest file load_image reads: a PNG of the largest accepted size stored without
// compression, with room to spare for its chunk framing.
constexpr std::size_t kMaxPngFileBytes = std::size_t{160} << 20;

// CRC-32 as PNG chunks use it (the ISO-HDLC polynomial), over `bytes`.
std::uint32_t png_crc(std::span<const std::uint8_t> bytes);
