// random.cpp: the generator, and the one the game draws from.

#include "platform/random/random.h"

#include <cstdint>
#include <cstring>

#include "platform/layer.h"
#include "platform/testing.h"

namespace {

constexpr std::uint32_t kStateMask = 0xFFFFFF;
constexpr std::uint32_t kMultiplier = 16598013;
constexpr std::uint32_t kIncrement = 12820163;
constexpr float kStateRange = 16777216.0f;  // 2^24

// Only the game thread draws random numbers, and a test host swaps generators only while no game
// thread runs, so neither needs a lock.
RandomGenerator program_generator;
RandomGenerator* active_generator = &program_generator;

}  // namespace

void RandomGenerator::seed(double seed) {
  // memcpy rather than std::bit_cast, which the web build's standard library lacks.
  std::uint64_t bits = 0;
  std::memcpy(&bits, &seed, sizeof bits);
  std::uint32_t h = static_cast<std::uint32_t>(bits >> 32);
  h ^= h >> 16;
  state = ((h & 0xFFFF) << 8) | (state & 0xFF);
}

float RandomGenerator::next_unit() {
  state = (state * kMultiplier + kIncrement) & kStateMask;
  return static_cast<float>(state) / kStateRange;
}

void seed_random(double seed) {
  active_generator->seed(seed);
}

float random_unit() {
  return active_generator->next_unit();
}

void use_random_generator(RandomGenerator* generator) {
  active_generator = generator != nullptr ? generator : &program_generator;
}
