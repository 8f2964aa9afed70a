// The generator, its seeding, and the program's own generator behind the platform's functions.
#include "platform/random/random.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/layer.h"
#include "support/scoped_random_generator.h"

namespace {

TEST(RandomTest, UnseededGeneratorStartsFromItsProgramStartState) {
  EXPECT_EQ(RandomGenerator{}.state, 327680u);
  // Run in a fresh process: the program's own generator at program start is what is under test.
  // Each state has one successor, so the first value pins the state it was drawn from.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const float first_value = random_unit();
        std::exit(first_value == RandomGenerator{}.next_unit() &&
                          format_number(first_value) == " .7055475"
                      ? 0
                      : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(RandomTest, NoonSeedGivesTheKnownSequence) {
  ScopedRandomGenerator generator;
  seed_random(43200.0);
  EXPECT_EQ(generator->state, 5825792u);
  // The values as seven significant digits show them; the states pin them exactly.
  const struct {
    std::uint32_t state;
    const char* value;
  } expected[] = {{9236419, " .5505335"}, {8625018, " .5140911"}, {1520725, " .09064227"}};
  for (const auto& next : expected) {
    EXPECT_EQ(format_number(random_unit()), next.value);
    EXPECT_EQ(generator->state, next.state);
  }
}

TEST(RandomTest, SeedingKeepsTheLowByteOfTheState) {
  RandomGenerator generator{0x1234AB};
  generator.seed(43200.0);
  EXPECT_EQ(generator.state, 0x58E5ABu);
}

TEST(RandomTest, ValuesAreMultiplesOf2ToTheMinus24BelowOne) {
  RandomGenerator generator{0xFFFFFF};
  for (int i = 0; i < 1000; ++i) {
    const float value = generator.next_unit();
    ASSERT_GE(value, 0.0f);
    ASSERT_LT(value, 1.0f);
    EXPECT_EQ(static_cast<double>(value) * 16777216.0, generator.state);
  }
}

TEST(RandomTest, AGeneratorPutInPlaceLeavesTheProgramsOwnAsItWas) {
  const float before = random_unit();  // from the program's own generator
  {
    ScopedRandomGenerator generator;
    seed_random(7.0);
    const float drawn = random_unit();
    EXPECT_EQ(drawn, static_cast<float>(generator->state) / 16777216.0f);  // from the test's
  }
  // A value is its state divided by 2^24, so the program's next value follows from `before`.
  RandomGenerator own{static_cast<std::uint32_t>(before * 16777216.0f)};
  EXPECT_EQ(random_unit(), own.next_unit());
}

}  // namespace
