/*
 * Gathers sound events while a run plays and turns them into a WAV file on request. The hooks
 * added to the host pass each state to look(), which compares it with the one before and stores
 * what changed under its frame number. write() then plays that list through a mixer of its own,
 * chunk by chunk, and changes nothing in the soundtrack.
 */
#include "app/sound/soundtrack.h"

#include <algorithm>
#include <array>
#include <utility>

#include "app/sound/mixer.h"
#include "app/sound/sounds.h"
#include "app/sound/wav_writer.h"

namespace {

constexpr const char* kNotWritten = "the soundtrack could not be written in full";

}  // namespace

void Soundtrack::look(std::int64_t frame, const GameState& state) {
  // Compare before `last_seen_` is replaced, or no change would show. Frames must not go back, as
  // write() takes the events in list order.
  for (const SoundEvent event : sound_events(last_seen_, state)) events_.emplace_back(frame, event);
  last_seen_ = state;
  frames_ = std::max(frames_, frame);
}

GameHost with_soundtrack(GameHost host, Soundtrack& soundtrack,
                         std::function<std::int64_t()> frames_played) {
  const auto look = [&soundtrack, frames_played](const GameState& state) {
    soundtrack.look(frames_played(), state);
  };
  host.frame_ended = [look, ended = std::move(host.frame_ended)](const GameState& state) {
    if (ended) ended(state);
    look(state);
  };
  host.level_started = [look, started = std::move(host.level_started)](const GameState& state) {
    if (started) started(state);
    look(state);
  };
  host.ending_reached = [&soundtrack, reached = std::move(host.ending_reached)](GameEnding ending) {
    if (reached) reached(ending);
    soundtrack.end_screen_reached();
  };
  return host;
}

std::int64_t Soundtrack::sample_of_frame(std::int64_t frame) const {
  // Multiplying first keeps rounding from adding up: at 35 frames a second, frame 1 is at sample
  // 1371 and frame 35 at exactly 48000.
  return frame * kSampleRate / frames_per_second_;
}

std::int64_t Soundtrack::samples() const {
  // Without the end screen, events seen after the last frame fall on the end itself and are not
  // heard.
  return sample_of_frame(frames_ + (end_screen_reached_ ? kEndScreenFrames : 0));
}

std::string Soundtrack::write(std::FILE* out) const {
  const std::int64_t length = samples();
  const auto header = wav_header(length);
  if (!header) return "the soundtrack is too long for a WAV file";
  if (std::fwrite(header->data(), 1, header->size(), out) != header->size()) {
    return kNotWritten;
  }
  Mixer mixer;
  auto next_event = events_.begin();
  std::array<std::int16_t, 4096> chunk;
  while (mixer.position() < length) {
    // Each event's tones are handed over at its sample, so that few wait in the mixer at once.
    for (; next_event != events_.end() && sample_of_frame(next_event->first) <= mixer.position();
         ++next_event) {
      for (const Tone& tone : sound_of(next_event->second)) {
        mixer.play(tone, sample_of_frame(next_event->first));
      }
    }
    std::int64_t end = std::min<std::int64_t>(length, mixer.position() + chunk.size());
    // The loop above took every event due by now, so the next one lies ahead and the chunk is
    // never empty.
    if (next_event != events_.end()) end = std::min(end, sample_of_frame(next_event->first));
    const std::span<std::int16_t> samples(chunk.data(),
                                          static_cast<std::size_t>(end - mixer.position()));
    mixer.render(samples);
    if (!write_wav_samples(out, samples)) return kNotWritten;
  }
  // Written bytes may still be in the stream's buffer, so a full disk may show only here.
  if (std::fflush(out) != 0 || std::ferror(out)) return kNotWritten;
  return {};
}
