// wav_writer.h: a WAV file of 16-bit PCM samples, one channel at kSampleRate.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>

inline constexpr std::size_t kWavHeaderSize = 44;

// The header of a file of `samples` samples; empty when that many do not fit in a WAV file
// (its sizes are 32-bit).
std::optional<std::array<std::uint8_t, kWavHeaderSize>> wav_header(std::int64_t samples);

// Writes the samples little-endian, as WAV holds them on every system. False when a write failed.
bool write_wav_samples(std::FILE* out, std::span<const std::int16_t> samples);
