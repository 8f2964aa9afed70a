#include "app/sound/live_sound.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <thread>
#include <vector>

#include "app/sound/mixer.h"
#include "app/sound/sounds.h"

namespace {

std::vector<std::int16_t> render(LiveSound& sound, std::size_t samples) {
  std::vector<std::int16_t> out(samples, 0x5A5A);  // what a device's buffer held before
  sound.render(out);
  return out;
}

std::vector<std::int16_t> render(Mixer& mixer, std::size_t samples) {
  std::vector<std::int16_t> out(samples);
  mixer.render(out);
  return out;
}

void play(Mixer& mixer, SoundEvent event) {
  for (const Tone& tone : sound_of(event)) mixer.play(tone, mixer.position());
}

// The game's state as the game side sees it, changed one event at a time.
class Game {
 public:
  explicit Game(LiveSound& sound) : sound_(sound) {}
  void shot() {
    state_.firing = 1;
    sound_.look(state_);
    state_.firing = 0;
    sound_.look(state_);
  }
  void hit() {
    ++state_.aliens_shot;
    sound_.look(state_);
  }
  void explosion() {
    state_.alien_exploding = 1;
    sound_.look(state_);
    state_.alien_exploding = 0;
    sound_.look(state_);
  }

 private:
  LiveSound& sound_;
  GameState state_;
};

// Events looked at between renders start at the next render's first sample, in the order raised,
// and the samples are a Mixer's for those tones there, whatever the renders' sizes.
TEST(LiveSound, SamplesOfAMixerFedTheSameTonesAtEachRender) {
  LiveSound sound;
  Game game(sound);
  Mixer mixer;
  std::vector<std::int16_t> live;
  std::vector<std::int16_t> expected;
  const auto both = [&](std::size_t samples) {
    const std::vector<std::int16_t> piece = render(sound, samples);
    live.insert(live.end(), piece.begin(), piece.end());
    const std::vector<std::int16_t> wanted = render(mixer, samples);
    expected.insert(expected.end(), wanted.begin(), wanted.end());
  };
  both(300);
  game.shot();
  game.hit();
  play(mixer, SoundEvent::shot);
  play(mixer, SoundEvent::hit);
  both(1024);
  both(17);
  game.explosion();
  game.shot();
  play(mixer, SoundEvent::explosion);
  play(mixer, SoundEvent::shot);
  both(1);
  both(40000);
  EXPECT_EQ(live, expected);
}

// With more tones than voices, the order decides which is given up: the one raised first.
TEST(LiveSound, EventsKeepTheirOrder) {
  LiveSound sound;
  Game game(sound);
  game.explosion();
  for (std::size_t shot = 0; shot < kVoices; ++shot) game.shot();
  Mixer in_order;
  Mixer reversed;
  play(in_order, SoundEvent::explosion);
  for (std::size_t shot = 0; shot < kVoices; ++shot) {
    play(in_order, SoundEvent::shot);
    play(reversed, SoundEvent::shot);
  }
  play(reversed, SoundEvent::explosion);
  const std::vector<std::int16_t> live = render(sound, 9600);
  EXPECT_EQ(live, render(in_order, 9600));
  EXPECT_NE(live, render(reversed, 9600));
}

// With nothing to play every sample is silence, never what the buffer held or what was played
// before: after a sound has ended too.
TEST(LiveSound, SilenceWhenNothingSounds) {
  LiveSound sound;
  EXPECT_EQ(render(sound, 512), std::vector<std::int16_t>(512, 0));
  Game(sound).shot();
  const std::vector<std::int16_t> shot = render(sound, 48000);
  EXPECT_NE(shot[0], 0);
  EXPECT_EQ(render(sound, 512), std::vector<std::int16_t>(512, 0));
}

// Whether `work` returns on a thread of its own within a minute: a game side that waited for the
// sound's, which renders nothing meanwhile, never would. Such a thread is left to itself, holding
// what it uses.
bool returns(std::function<void()> work) {
  auto returned = std::make_shared<std::promise<void>>();
  std::future<void> done = returned->get_future();
  std::thread([returned, work = std::move(work)] {
    work();
    returned->set_value();
  }).detach();
  return done.wait_for(std::chrono::minutes(1)) == std::future_status::ready;
}

// A game side that outruns the sound's fills the queue and loses its newest events, the oldest
// being heard (the explosion's long noise would sound were the oldest dropped instead); it never
// waits.
TEST(LiveSound, FullQueueDropsTheNewestEvents) {
  auto held = std::make_shared<LiveSound>();
  LiveSound& sound = *held;
  Mixer kept;
  for (std::size_t event = 0; event + 1 < SoundEventQueue::kCapacity; ++event) {
    play(kept, SoundEvent::shot);
  }
  play(kept, SoundEvent::hit);
  ASSERT_TRUE(returns([held] {
    Game outrunning(*held);
    for (std::size_t event = 0; event + 1 < SoundEventQueue::kCapacity; ++event) {
      outrunning.shot();
    }
    outrunning.hit();  // the last that fits
    outrunning.explosion();
    outrunning.shot();
  }));
  const std::vector<std::int16_t> live = render(sound, 48000);
  EXPECT_EQ(live, render(kept, 48000));
  // The queue is free again.
  Game(sound).shot();
  Mixer again;
  play(again, SoundEvent::shot);
  EXPECT_EQ(render(sound, 4800), render(again, 4800));
}

// Muted, the sound is silent at once, even in mid-sound; what was raised while muted is never
// heard, and unmuted the next event sounds as from a fresh start.
TEST(LiveSound, MutedIsSilentAndStartsAfresh) {
  LiveSound sound;
  Game game(sound);
  EXPECT_FALSE(sound.muted());
  game.explosion();
  const std::vector<std::int16_t> before = render(sound, 4800);
  EXPECT_NE(before, std::vector<std::int16_t>(4800, 0));
  EXPECT_TRUE(sound.toggle_muted());
  EXPECT_TRUE(sound.muted());
  EXPECT_EQ(render(sound, 4800), std::vector<std::int16_t>(4800, 0));
  game.shot();
  EXPECT_EQ(render(sound, 4800), std::vector<std::int16_t>(4800, 0));
  game.hit();  // raised while muted, rendered after
  EXPECT_FALSE(sound.toggle_muted());
  EXPECT_EQ(render(sound, 48000), std::vector<std::int16_t>(48000, 0));
  game.shot();
  Mixer fresh;
  play(fresh, SoundEvent::shot);
  EXPECT_EQ(render(sound, 4800), render(fresh, 4800));
  sound.set_muted(true);
  game.shot();
  sound.set_muted(false);
  EXPECT_EQ(render(sound, 4800), std::vector<std::int16_t>(4800, 0));
}

constexpr std::size_t kBlock = 4800;  // longer than a shot's sound, so each ends in its block

// Each block the sound's side renders is silence or a whole shot from its first sample.
std::vector<std::int16_t> shot_block() {
  Mixer mixer;
  play(mixer, SoundEvent::shot);
  return render(mixer, kBlock);
}

struct Heard {
  int shots = 0;   // blocks that were a whole shot
  int others = 0;  // blocks that were neither a shot nor silence
};

// The game's side and the sound's on threads of their own (ThreadSanitizer's build runs this
// too), and with `muting` a third that mutes and unmutes meanwhile. The game waits, by the test's
// own counter, until two blocks have been rendered after each shot, so that each shot starts a
// block of its own.
Heard shots_from_another_thread(int shots, bool muting) {
  LiveSound sound;
  std::atomic<int> blocks{0};
  std::atomic<bool> game_over{false};
  std::thread game_thread([&] {
    Game game(sound);
    for (int shot = 0; shot < shots; ++shot) {
      const int rendered = blocks.load();
      game.shot();
      while (blocks.load() < rendered + 2) std::this_thread::yield();
    }
    game_over = true;
  });
  std::thread mute_thread([&] {
    while (muting && !game_over) {
      sound.toggle_muted();
      std::this_thread::yield();
    }
  });
  const std::vector<std::int16_t> shot = shot_block();
  const std::vector<std::int16_t> silence(kBlock, 0);
  Heard heard;
  const auto listen = [&] {
    const std::vector<std::int16_t> block = render(sound, kBlock);
    heard.shots += block == shot ? 1 : 0;
    heard.others += block != shot && block != silence ? 1 : 0;
  };
  while (!game_over) {
    listen();
    ++blocks;
  }
  game_thread.join();
  mute_thread.join();
  listen();
  return heard;
}

TEST(LiveSound, ShotsFromTheGameThreadEachHeardOnce) {
  const Heard heard = shots_from_another_thread(50, false);
  EXPECT_EQ(heard.shots, 50);
  EXPECT_EQ(heard.others, 0);
}

// Muted and unmuted in mid-game from another thread, each block is still silence or a whole shot,
// never part of one nor an old sample.
TEST(LiveSound, MutedFromAnotherThread) {
  const Heard heard = shots_from_another_thread(200, true);
  EXPECT_LE(heard.shots, 200);
  EXPECT_EQ(heard.others, 0);
}

}  // namespace
