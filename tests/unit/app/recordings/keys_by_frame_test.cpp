/*
 * Checks a container that takes keys in frame order and gives them back as one entry per frame.
 * Keys go in raw through add, or as escaped text through add_text, which returns an error message
 * or an empty string; iterating yields the entries, which entries_of copies into plain pairs to
 * compare. Frames may repeat but not go back, and an entry without keys is still an entry.
 */
#include "app/recordings/keys_by_frame.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using Entries = std::vector<std::pair<std::int64_t, std::string>>;

Entries entries_of(const KeysByFrame& keys) {
  Entries entries;
  for (const KeysByFrame::Entry& entry : keys) {
    entries.emplace_back(entry.frame, std::string(entry.keys));
  }
  return entries;
}

constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max();

// Each case adds its keys in order, as a reader meets a recording's lines; the entries read back
// are those of a map that took the same keys.
TEST(KeysByFrame, GivesBackWhatWasAddedFrameByFrame) {
  const struct {
    const char* what;
    Entries added;
  } cases[] = {
      {"nothing", {}},
      {"frame 0, as the first prompt is numbered", {{0, "\r"}, {3, "ab"}}},
      {"one frame's keys added again", {{2, "a"}, {2, "bc"}, {2, ""}, {5, "d"}, {5, "e"}}},
      {"an entry without keys", {{1, ""}, {4, "x"}, {7, ""}}},
      {"distances of many bytes",
       {{1, "a"},
        {128, "b"},
        {16384, "c"},
        {(std::int64_t{1} << 35) + 3, "d"},
        {kLargest - 1, "e"},
        {kLargest, "f"}}},
      {"keys of many bytes' length",
       {{1, std::string(127, 'a')}, {2, std::string(128, 'b')}, {3, std::string(20000, 'c')}}},
      {"every byte a key", {{9, std::string("\0\x7f\x80\xff\n", 5)}}},
  };
  for (const auto& c : cases) {
    KeysByFrame keys;
    std::map<std::int64_t, std::string> expected;
    for (const auto& [frame, added] : c.added) {
      keys.add(frame, added);
      // The map makes an entry even for empty keys, so the container has to as well. Adding a, bc
      // and nothing to frame 2 leaves one entry, abc.
      expected[frame] += added;
    }
    EXPECT_EQ(entries_of(keys), Entries(expected.begin(), expected.end())) << c.what;
  }
}

TEST(KeysByFrame, DecodesEscapesWhereItKeepsThemAndKeepsNothingOfABadText) {
  KeysByFrame keys;
  EXPECT_EQ(keys.add_text(3, "a\\sb"), "");
  EXPECT_EQ(keys.add_text(3, "\\r"), "");
  // Both bad texts start with good keys: cd must not stay behind in frame 3, nor may the failed ef
  // leave an entry for frame 8, not even an empty one.
  const KeysByFrame before = keys;
  EXPECT_EQ(keys.add_text(3, "cd\\q"), "unknown escape \\q");
  EXPECT_EQ(keys.add_text(8, "ef\\x4"), "\\x needs two hex digits");
  EXPECT_EQ(keys, before);
  EXPECT_EQ(keys.add_text(8, "\\x41"), "");
  EXPECT_EQ(entries_of(keys), (Entries{{3, "a b\r"}, {8, "A"}}));
}

TEST(KeysByFrame, DropsTheLastKeyOnlyOfTheLastFrameAndOnlyThatKey) {
  const struct {
    const char* what;
    std::int64_t frame;
    Entries expected;
  } cases[] = {
      {"the last frame", 7, {{2, "a\r"}, {7, "ok"}}},
      {"an earlier frame", 2, {{2, "a\r"}, {7, "ok\r"}}},
      {"a frame with no keys", 9, {{2, "a\r"}, {7, "ok\r"}}},
  };
  for (const auto& c : cases) {
    KeysByFrame keys{{2, "a\r"}, {7, "ok\r"}};
    keys.drop_last_key(c.frame, '\r');
    EXPECT_EQ(entries_of(keys), c.expected) << c.what;
  }
  // The frame is the last one here, but its last key is k and not Enter, so nothing is dropped.
  KeysByFrame other_key{{7, "ok"}};
  other_key.drop_last_key(7, '\r');
  EXPECT_EQ(entries_of(other_key), (Entries{{7, "ok"}}));
  // Down to no keys, the entry stays, and keys added to it again follow.
  KeysByFrame emptied{{4, "\r"}};
  emptied.drop_last_key(4, '\r');
  emptied.drop_last_key(4, '\r');
  emptied.add(4, "z");
  EXPECT_EQ(entries_of(emptied), (Entries{{4, "z"}}));
}

TEST(KeysByFrame, EqualWhenTheirEntriesAre) {
  EXPECT_EQ((KeysByFrame{{1, "ab"}}), (KeysByFrame{{1, "a"}, {1, "b"}}));
  EXPECT_NE((KeysByFrame{{1, "ab"}}), (KeysByFrame{{1, "a"}, {2, "b"}}));
  EXPECT_NE((KeysByFrame{{1, ""}}), KeysByFrame());
}

TEST(KeysByFrameDeathTest, AnEarlierFrameIsTheCallersFault) {
  // This style starts the test program afresh for each death check instead of going on in a forked
  // copy, which matters if other threads are running.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  KeysByFrame keys{{5, "a"}};
  EXPECT_DEATH(keys.add(4, "b"), "");
  EXPECT_DEATH(KeysByFrame().add(-1, "b"), "");
}

}  // namespace
