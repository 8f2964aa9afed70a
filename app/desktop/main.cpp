// ailen: the game in its window. The program start: the options (read before anything touches
// the window system, so a bad one opens no window), the recording to watch, the working directory,
// the files to write, clock base, the game and housekeeping threads, then the window, whose event
// loop makes this the display thread.
//
// Without --record, --trace or --watch the game runs exactly as it always has. With them, a
// GameRun watches the game through its hooks on the game thread: it takes the keys the game polls
// (from the ring, noting them in the recording; or from the watched recording, the player's keys
// then steering nothing), traces the frames, and finishes both files in the exit handler.
//
// With --sound the live sound looks at the state after each frame too, and the sound device
// plays it; the exit handler closes the device. No device: one line, and the game plays silent.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "app/audio/audio_device.h"
#include "app/options/game_options.h"
#include "app/options/program_facts.h"
#include "app/recordings/recording_player.h"
#include "app/recordings/recording_reader.h"
#include "app/run/command_line_files.h"
#include "app/run/game_run.h"
#include "app/run/held_controls.h"
#include "app/run/out_of_memory.h"
#include "app/run/printable_text.h"
#include "app/run/watch_end.h"
#include "app/sound/live_sound.h"
#include "app/sound/live_sound_host.h"
#include "app/sound/sounds.h"
#include "game/run_game.h"
#include "platform/backend_contract.h"
#include "platform/keys/keys.h"
#include "platform/os/os.h"
#include "platform/program/housekeeping.h"
#include "platform/program/program_folder.h"
#include "platform/program/program_setup.h"
#include "platform/run_control/run_requests.h"
#include "platform/run_control/runtime_errors.h"
#include "platform/screen/present.h"
#include "platform/timing/time_of_day.h"
#include "platform/window/error_question.h"

namespace {

// Every line the program says about itself goes through here, so a path or value that holds a
// terminal's control bytes is shown, never obeyed.
void say(const std::string& problem) {
  std::fprintf(stderr, "%s: %s\n", kGameName, printable_text(problem).c_str());
}

int refuse(const std::string& problem) {
  say(problem);
  return kBadArgumentsStatus;
}

// The files of --record, --trace and --watch, ready before the window opens.
struct RunFiles {
  OutputFile record;
  OutputFile trace;
  std::optional<Recording> watched;
  bool any() const {
    return record.file != nullptr || trace.file != nullptr || watched.has_value();
  }
};

// Reads the recording to watch; returns what is wrong, or an empty text.
std::string read_watched_recording(const GameOptions& options, RunFiles& files) {
  if (options.watch_file.empty()) return {};
  ParsedRecording recording = load_recording(options.watch_file);
  if (!recording.error.empty()) return recording.error;
  files.watched = without_final_input(std::move(recording.recording));
  return {};
}

// The game's sound, heard when the device opened; its switch is F9's.
LiveSound live_sound;
bool sound_playing = false;

// Opens the device for --sound; without one the game plays on, silent, after one line.
void start_sound(ProgramSetup& program) {
  std::string problem;
  // The libraries below SDL (ALSA) write lines of their own where they find no device.
  without_standard_error([&problem] {
    problem = open_audio_device(static_cast<int>(kSampleRate), kDeviceBufferSamples,
                                [](std::span<std::int16_t> out) { live_sound.render(out); });
  });
  if (!problem.empty()) {
    say("no sound: " + problem);
    return;
  }
  sound_playing = true;
  program.sound_switch = [] { return !live_sound.toggle_muted(); };
}

GameHost heard_if_playing(GameHost host) {
  return sound_playing ? heard_by(live_sound, std::move(host)) : host;
}

// Every exit handler ends so: the device closed, its last buffer handed on.
[[noreturn]] void end_process(int status) {
  close_audio_device();
  std::fflush(nullptr);
  end_process_now(status);
}

// The exit handler of a game with a GameRun: its files finished, and status 1 when they could
// not be written in full.
void finish_run(GameRun& run, int status) {
  for (const std::string& problem : run.finish(nullptr)) {
    say(problem);
    status = 1;
  }
  end_process(status);
}

}  // namespace

int main(int argc, char** argv) {
  prepare_standard_streams();
  end_with_a_line_when_out_of_memory(kGameName);
  const std::vector<std::string> arguments = program_arguments(argc, argv);
  const ParsedGameOptions parsed =
      parse_game_options(std::vector<std::string_view>(arguments.begin(), arguments.end()));
  if (!parsed.error.empty()) {
    say(parsed.error);
    std::fprintf(stderr, "%s\n", game_synopsis().c_str());
    return kBadArgumentsStatus;
  }
  if (print_requested_text(parsed.command, game_help, game_version)) return 0;
  const GameOptions& options = parsed.options;
  RunFiles files;
  if (const std::string problem = read_watched_recording(options, files); !problem.empty()) {
    return refuse(problem);
  }
  // Taken in the starting folder, which the game leaves for its own.
  files.trace = output_file("--trace", options.trace_file, "the trace file");
  files.record = output_file("--record", options.record_file, "the recording");
  const InputFile inputs[] = {input_file("--watch", options.watch_file)};

  prepare_backend();
  // The images are read by relative name, so a game outside its folder would load none of them.
  // It ends before it writes anything or opens its window.
  if (const std::string problem = enter_executable_folder(); !problem.empty()) {
    say(problem);
    exit_process(1);
  }
  OutputFile* const outputs[] = {&files.trace, &files.record};
  if (const std::string problem = open_output_files(outputs, inputs); !problem.empty()) {
    return refuse(problem);
  }
  take_clock_base();
  ProgramSetup program;
  program.name = kGameName;
  program.frames_per_second = starting_pace(options);
  if (options.arcade_controls) program.held_controls = game_held_controls();
  program.window_scale = options.window_scale;
  program.low_latency = options.low_latency;
  if (options.sound) start_sound(program);
  if (!files.any()) {
    program.error_handler = ask_error_question;
    if (sound_playing) program.exit_handler = end_process;
    set_up_program(std::move(program));
    GameHost host;
    host.seed = options.seed;
    host = heard_if_playing(std::move(host));
    std::thread([host] { run_game(host); }).detach();
  } else {
    GameRunSetup setup;
    // The clock's seed, taken here rather than in start-up so that the recording can begin
    // with it; a watched recording brings its own.
    setup.seed = options.seed ? *options.seed : static_cast<double>(clock_seconds());
    setup.trace = files.trace.file;
    setup.record = files.record.file;
    setup.playback = std::move(files.watched);
    setup.at_end_of_playback = show_end_of_recording;
    static GameRun run(std::move(setup));
    program.prompt_clock = run.prompt_clock();
    program.key_source = [](KeyPress& press) { return run.take_key(press); };
    program.error_handler = [](const RuntimeError& error) {
      return run.answer_error(error, ask_error_question);
    };
    program.exit_handler = [](int status) { finish_run(run, status); };
    set_up_program(std::move(program));
    std::thread([] { run_game(heard_if_playing(run.host())); }).detach();
  }
  std::thread(run_housekeeping).detach();
  // The options are the game's own; the window system gets none of them.
  run_display(std::min(argc, 1), argv);
}
