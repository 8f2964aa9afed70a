#include "app/recordings/keys_by_frame.h"

#include <algorithm>
#include <cstdlib>

#include "app/recordings/key_text.h"

namespace {

// A number from 0 up in seven-bit groups, the lowest first, each with its top bit set when
// another follows: a frame's distance or a key count takes one byte or two, rarely more.
void write_number(std::string& index, std::uint64_t value) {
  while (value >= 0x80) {
    index += static_cast<char>((value & 0x7f) | 0x80);
    value >>= 7;
  }
  index += static_cast<char>(value);
}

std::uint64_t read_number(std::string_view index, std::size_t& at) {
  std::uint64_t value = 0;
  for (int shift = 0;; shift += 7) {
    const auto byte = static_cast<unsigned char>(index[at++]);
    value |= static_cast<std::uint64_t>(byte & 0x7f) << shift;
    if ((byte & 0x80) == 0) return value;
  }
}

}  // namespace

KeysByFrame::Iterator::Iterator(const KeysByFrame& keys, std::size_t at) : keys_(&keys), at_(at) {
  if (at_ == keys_->index_.size()) return;
  next_entry_ = at_;
  entry_.frame = static_cast<std::int64_t>(read_number(keys_->index_, next_entry_));
  entry_.keys =
      std::string_view(keys_->keys_)
          .substr(keys_at_, static_cast<std::size_t>(read_number(keys_->index_, next_entry_)));
}

KeysByFrame::Iterator& KeysByFrame::Iterator::operator++() {
  at_ = next_entry_;
  keys_at_ += entry_.keys.size();
  if (at_ == keys_->index_.size()) return *this;
  entry_.frame += static_cast<std::int64_t>(read_number(keys_->index_, next_entry_));
  entry_.keys =
      std::string_view(keys_->keys_)
          .substr(keys_at_, static_cast<std::size_t>(read_number(keys_->index_, next_entry_)));
  return *this;
}

KeysByFrame::KeysByFrame(std::initializer_list<std::pair<std::int64_t, std::string_view>> entries) {
  for (const auto& [frame, keys] : entries) add(frame, keys);
}

void KeysByFrame::add(std::int64_t frame, std::string_view keys) {
  check_order(frame);
  const std::size_t first_key = keys_.size();
  keys_ += keys;
  note_keys(frame, first_key);
}

std::string KeysByFrame::add_text(std::int64_t frame, std::string_view text) {
  check_order(frame);
  const std::size_t first_key = keys_.size();
  // A text stands for at most as many keys. Room for a long line is taken at once, as growing
  // step by step to it would leave the memory of every step behind.
  if (text.size() > keys_.capacity() - first_key) {
    keys_.reserve(std::max(first_key + text.size(), 2 * keys_.capacity()));
  }
  std::string error = decode_key_text(text, keys_);
  if (!error.empty()) {
    keys_.resize(first_key);
    return error;
  }
  note_keys(frame, first_key);
  return error;
}

void KeysByFrame::drop_last_key(std::int64_t frame, char key) {
  if (index_.empty() || frame != last_frame_ || keys_.size() == last_keys_at_ ||
      keys_.back() != key) {
    return;
  }
  keys_.pop_back();
  note_keys(frame, keys_.size());
}

std::string_view KeysByFrame::keys_at(std::int64_t frame, Iterator& next) const {
  while (next != end() && next->frame < frame) ++next;
  return next != end() && next->frame == frame ? next->keys : std::string_view();
}

void KeysByFrame::check_order(std::int64_t frame) const {
  if (frame < (index_.empty() ? 0 : last_frame_)) std::abort();
}

void KeysByFrame::note_keys(std::int64_t frame, std::size_t first_key) {
  if (!index_.empty() && frame == last_frame_) {
    index_.resize(last_entry_at_);
  } else {
    frame_before_last_ = index_.empty() ? 0 : last_frame_;
    last_frame_ = frame;
    last_entry_at_ = index_.size();
    last_keys_at_ = first_key;
  }
  write_number(index_, static_cast<std::uint64_t>(last_frame_ - frame_before_last_));
  write_number(index_, keys_.size() - last_keys_at_);
}
