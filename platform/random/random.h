// random.h: the 24-bit linear congruential generator behind seed_random and random_unit (layer.h).
//
// A plain value. The program draws from one of its own; a test host may put another in place
// (platform/testing.h) to choose its state and watch it.
#pragma once

#include <cstdint>

struct RandomGenerator {
  std::uint32_t state = 0x50000;  // 24 bits: 0 .. 0xFFFFFF

  // Sets bits 8 to 23 of the state from the seed's bits; keeps bits 0 to 7.
  void seed(double seed);
  // Steps the state and returns it divided by 2^24: a multiple of 2^-24 in [0, 1).
  float next_unit();
};
