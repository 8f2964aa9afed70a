// program_facts.h: what the programs are called and the few numbers and names they agree on,
// each written here once. The page's facts (app/web/page_facts.cpp) carry those the page needs,
// and scripts/play and scripts/package read the playing pace from this file's line, so it stays
// one line of the form below. Standard headers only: ailen-page-facts includes it alone.
#pragma once

#include <cstddef>
#include <string_view>

// The programs' names, as their messages, synopses and --version say them.
inline constexpr char kGameName[] = "ailen";
inline constexpr char kReplayName[] = "ailen-replay";

// The exit status of a command line, key script or recording that is refused before anything runs.
inline constexpr int kBadArgumentsStatus = 2;

// A pace a person can play and watch at, in frames a second: a watched recording's unless told,
// the page's (a browser tab must not burn a core), and that of scripts/play and the Windows
// package's "Play ailen.cmd".
inline constexpr int kPlayingPace = 200;
// What the launchers (the desktop entry, the Windows shortcuts and Play ailen.cmd, scripts/play)
// start ailen with after the playing pace: a player's comforts, each of which ailen alone leaves
// off. scripts/launch_arguments reads this line.
inline constexpr char kPlayersComforts[] = "--controls arcade --scale auto --low-latency --sound";

// ailen-replay's seed when none is given: noon, as the clock's seeds count the seconds of the day.
inline constexpr double kReplaySeed = 43200;

// The option that makes ailen watch a recording, which the page passes too.
inline constexpr std::string_view kWatchOption = "--watch";
// The option that seeds the random numbers, which the page passes for a `seed=` query.
inline constexpr std::string_view kSeedOption = "--seed";

// The most bytes a recording or a key script may hold, read from a file or a link: a whole game's
// recording is some kilobytes, and a larger input is no recording to play (nor one to fill the
// memory with). A reader stops as soon as an input goes past it.
inline constexpr std::size_t kRecordingLimit = 4 * 1024 * 1024;
