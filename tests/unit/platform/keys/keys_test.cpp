// The key ring, poll_key and key delivery.
#include "platform/keys/keys.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "platform/layer.h"
#include "platform/run_control/run_requests.h"
#include "platform/testing.h"
#include "support/drain_key_ring.h"

namespace {

// The key ring, the key source and the pause state outlive a test, so they are cleared on both
// sides of each one.
class KeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_runtime_for_tests();
    drain_key_ring();
  }
  void TearDown() override {
    reset_runtime_for_tests();
    // Puts the ring back as the source. A source left set could still refer to a local variable of
    // the finished test.
    set_key_source(nullptr);
    drain_key_ring();
  }
};

// Both values wrap at 256: press 300 has character 44 and scan code 55.
KeyPress numbered(int i) {
  // Both bytes derive from i, so an entry read half-written shows up as a mismatch.
  return {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i * 7 + 3)};
}

// The ring holds 15 presses. A push into a full ring returns false and drops the new press, not
// the oldest, so press 15 is missing from the order read back below.
TEST(KeyRingTest, FifteenWaitTheSixteenthIsLostAndOnePollMakesRoom) {
  KeyRing ring;
  for (int i = 0; i < 15; ++i) EXPECT_TRUE(ring.push(numbered(i))) << i;
  EXPECT_FALSE(ring.push(numbered(15)));

  KeyPress press;
  ASSERT_TRUE(ring.pop(press));
  EXPECT_EQ(press.character, numbered(0).character);
  EXPECT_TRUE(ring.push(numbered(16)));
  EXPECT_FALSE(ring.push(numbered(17)));

  // Oldest first, and the lost press is nowhere.
  for (int expected : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16}) {
    ASSERT_TRUE(ring.pop(press));
    EXPECT_EQ(press.character, numbered(expected).character);
    EXPECT_EQ(press.scan_code, numbered(expected).scan_code);
  }
  EXPECT_FALSE(ring.pop(press));
  EXPECT_TRUE(ring.empty());
}

// One press, or none where pressed is false, and the text poll_key must return for it.
struct PollCase {
  const char* name;
  bool pressed;
  KeyPress press;
  // A std::string, because the text may hold a zero character, at which a C string would end.
  std::string text;
};

const PollCase kPollCases[] = {
    {"nothing waits", false, {}, ""},
    {"a character", true, {'w', 17}, "w"},
    {"a control character", true, {23, 17}, "\x17"},
    {"a key without a character", true, {0, 72}, std::string{'\0', 72}},
    {"both codes zero", true, {0, 0}, std::string(1, '\0')},
};

// No key gives an empty text, a character gives itself, and a key without one gives a zero
// character followed by its scan code. With both codes zero the text is one zero character, which
// still differs from no key.
TEST_F(KeysTest, PollKeyGivesEachOfItsFourForms) {
  for (const PollCase& c : kPollCases) {
    SCOPED_TRACE(c.name);
    if (c.pressed) deliver_key(c.press.character, c.press.scan_code);
    EXPECT_EQ(poll_key(), c.text);
    EXPECT_TRUE(key_ring().empty());
  }
}

TEST_F(KeysTest, PollKeyTakesFromASourceInPlaceOfTheRingUntilTheRingIsPutBack) {
  std::string handed = "s";
  // Appended on its own, because a zero inside the literal would end it.
  handed += '\0';
  set_key_source([&handed](KeyPress& press) {
    if (handed.empty()) return false;
    // Both presses carry scan code 72, but it shows only in the second text, where the character
    // is 0.
    press = {static_cast<std::uint8_t>(handed.front()), 72};
    handed.erase(0, 1);
    return true;
  });
  // Goes into the ring although a source is set, and waits there until the ring is read again at
  // the end.
  deliver_key('w', 17);
  EXPECT_EQ(poll_key(), "s");
  EXPECT_EQ(poll_key(), (std::string{'\0', 72}));
  EXPECT_EQ(poll_key(), "");
  EXPECT_FALSE(key_ring().empty());
  set_key_source(nullptr);
  EXPECT_EQ(poll_key(), "w");
}

// A key delivered during a pause ends the pause and never enters the ring; the next one is queued
// as usual.
TEST_F(KeysTest, KeyThatEndsAPauseIsConsumed) {
  request_pause();
  deliver_key('p', 25);
  EXPECT_FALSE(paused());
  EXPECT_TRUE(key_ring().empty());
  deliver_key('q', 16);
  EXPECT_EQ(poll_key(), "q");
}

// One thread pushes and one pops. With 20000 presses through 15 places the ring wraps many times,
// and either side may find it full or empty and must try again.
TEST(KeyRingTest, ReaderSeesEveryPressWholeAndInOrderWhileAWriterPushes) {
  KeyRing ring;
  constexpr int kPresses = 20000;
  std::thread writer([&ring] {
    for (int i = 0; i < kPresses; ++i) {
      while (!ring.push(numbered(i))) std::this_thread::yield();
    }
  });
  int received = 0;
  int mismatches = 0;
  while (received < kPresses) {
    KeyPress press;
    if (!ring.pop(press)) {
      std::this_thread::yield();
      continue;
    }
    // Presses come out in the order pushed, so the count received so far is the number the next
    // one must carry.
    const KeyPress expected = numbered(received);
    if (press.character != expected.character || press.scan_code != expected.scan_code) {
      ++mismatches;
    }
    ++received;
  }
  // Joined before the ring goes out of scope; destroying a thread that is still joinable ends the
  // program.
  writer.join();
  EXPECT_EQ(mismatches, 0);
  EXPECT_TRUE(ring.empty());
}

}  // namespace
