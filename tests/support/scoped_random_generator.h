// scoped_random_generator.h: puts a generator of the test's own in place for the lifetime of a
// test, so the test chooses and watches the state that seed_random and random_unit use, and the
// program's own generator is left as it was.
#pragma once

#include "platform/random/random.h"
#include "platform/testing.h"

class ScopedRandomGenerator {
 public:
  ScopedRandomGenerator() { use_random_generator(&generator_); }
  ~ScopedRandomGenerator() { use_random_generator(nullptr); }
  ScopedRandomGenerator(const ScopedRandomGenerator&) = delete;
  ScopedRandomGenerator& operator=(const ScopedRandomGenerator&) = delete;
  RandomGenerator& operator*() { return generator_; }
  RandomGenerator* operator->() { return &generator_; }

 private:
  RandomGenerator generator_;
};
