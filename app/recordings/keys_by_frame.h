// keys_by_frame.h: keys noted by frame number, in the order of the frames, held compactly.
//
// A recording or key script near its size limit can note keys in hundreds of thousands of frames,
// a key or two each; a map would spend some 90 bytes on each. Here all the keys are one text, and
// each entry is its frame's distance from the one before and its keys' length, a few bytes of
// variable-length numbers. The entries are read in order, as a replay meets them.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

class KeysByFrame {
 public:
  struct Entry {
    std::int64_t frame = 0;
    std::string_view keys;
    bool operator==(const Entry&) const = default;
  };

  // The entries from the first, in increasing frame order.
  class Iterator {
   public:
    const Entry& operator*() const { return entry_; }
    const Entry* operator->() const { return &entry_; }
    Iterator& operator++();
    bool operator==(const Iterator& other) const { return at_ == other.at_; }

   private:
    friend class KeysByFrame;
    Iterator(const KeysByFrame& keys, std::size_t at);
    const KeysByFrame* keys_;
    std::size_t at_;              // where the entry starts in the index; its end when past the last
    std::size_t keys_at_ = 0;     // where the entry's keys start in the keys
    std::size_t next_entry_ = 0;  // where the next entry starts in the index
    Entry entry_;
  };

  KeysByFrame() = default;
  // Entries in increasing frame order, as add() takes them.
  KeysByFrame(std::initializer_list<std::pair<std::int64_t, std::string_view>> entries);

  // Adds `keys` to those of `frame`: the last frame held, whose keys they follow, or a later one,
  // which then gets an entry even when `keys` is empty. An earlier frame is a fault of the caller
  // and ends the program.
  void add(std::int64_t frame, std::string_view keys);
  // As add(), with the keys that `text` stands for in a key script's escapes (key_script.h),
  // decoded where they are kept. Returns what is wrong with `text`, and then adds nothing.
  std::string add_text(std::int64_t frame, std::string_view text);
  // Removes the last key of the last entry when that entry is `frame`'s and the key is `key`.
  void drop_last_key(std::int64_t frame, char key);

  // The keys of `frame` (empty when it has no entry), looked for from `next` on, which is left at
  // the first entry not before `frame`: frames asked for in increasing order take one pass.
  std::string_view keys_at(std::int64_t frame, Iterator& next) const;

  Iterator begin() const { return Iterator(*this, 0); }
  Iterator end() const { return Iterator(*this, index_.size()); }
  bool operator==(const KeysByFrame&) const = default;

 private:
  // An earlier frame than the last one's ends the program.
  void check_order(std::int64_t frame) const;
  // Notes that the keys from keys_'s `first_key` on belong to `frame`, the last entry's or a new
  // one's: its numbers are written again.
  void note_keys(std::int64_t frame, std::size_t first_key);

  std::string index_;  // per entry: the frame's distance from the one before, its keys' length
  std::string keys_;   // every entry's keys, one after another
  // The last entry, which add() may still lengthen.
  std::int64_t last_frame_ = 0;
  std::int64_t frame_before_last_ = 0;
  std::size_t last_entry_at_ = 0;
  std::size_t last_keys_at_ = 0;
};
