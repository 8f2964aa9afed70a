// ailen-replay: the whole game on the same game and platform code, without a window, driven by a
// key script or a recording, for tests, debugging and measuring. See docs/replay.md.
//
// Like the game: a game thread runs run_game and a housekeeping thread presents and ends the
// process. The differences: the seed comes from --seed, the pace from --fps, images from --assets,
// an empty key ring at a prompt reads as Enter, every run-time error is traced and answered Yes,
// and the exit handler writes the end of the trace, the screenshot and the soundtrack.

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "app/options/program_facts.h"
#include "app/options/replay_options.h"
#include "app/recordings/key_script.h"
#include "app/recordings/recording_reader.h"
#include "app/replay/replay_run.h"
#include "app/run/command_line_files.h"
#include "app/run/out_of_memory.h"
#include "app/run/printable_text.h"
#include "game/run_game.h"
#include "platform/keys/keys.h"
#include "platform/os/os.h"
#include "platform/program/housekeeping.h"
#include "platform/program/program_folder.h"
#include "platform/program/program_setup.h"
#include "platform/run_control/run_requests.h"
#include "platform/run_control/runtime_errors.h"
#include "platform/screen/present.h"

namespace {

int refuse(const std::string& problem) {
  // A path or value that holds a terminal's control bytes is shown, never obeyed.
  std::fprintf(stderr, "%s: %s (%s)\n", kReplayName, printable_text(problem).c_str(),
               replay_synopsis().c_str());
  return kBadArgumentsStatus;
}

// Returns what failed, or an empty text.
std::string enter_assets_folder(const std::string& folder) {
  if (folder.empty()) return enter_executable_folder();
  return enter_directory(folder) != 0 ? "cannot enter the assets folder '" + folder + "'" : "";
}

}  // namespace

int main(int argc, char** argv) {
  prepare_standard_streams();
  end_with_a_line_when_out_of_memory(kReplayName);
  const std::vector<std::string> arguments = program_arguments(argc, argv);
  const ParsedReplayOptions parsed =
      parse_replay_options(std::vector<std::string_view>(arguments.begin(), arguments.end()));
  if (!parsed.error.empty()) return refuse(parsed.error);
  if (print_requested_text(parsed.command, replay_help, replay_version)) return 0;
  const ReplayOptions& options = parsed.options;

  ReplaySetup setup;
  setup.seed = options.seed;
  setup.frame_limit = options.frames;
  if (!options.keys_file.empty()) {
    ParsedKeyScript keys = load_key_script(options.keys_file);
    if (!keys.error.empty()) return refuse(keys.error);
    setup.keys = std::move(keys.script);
  }
  if (!options.recording_file.empty()) {
    ParsedRecording recording = load_recording(options.recording_file);
    if (!recording.error.empty()) return refuse(recording.error);
    setup.recording = std::move(recording.recording);
  }
  // Taken in the starting folder, which the run leaves for the pictures'.
  OutputFile trace = output_file("--trace", options.trace_file, "the trace file");
  OutputFile record = output_file("--record", options.record_file, "the recording");
  OutputFile screenshot = output_file("--screenshot", options.screenshot_file, "the screenshot");
  OutputFile soundtrack = output_file("--soundtrack", options.soundtrack_file, "the soundtrack");
  const InputFile inputs[] = {input_file("--recording", options.recording_file),
                              input_file("--keys", options.keys_file)};
  if (const std::string problem = enter_assets_folder(options.assets_dir); !problem.empty()) {
    return refuse(problem);
  }
  static char stdout_buffer[1 << 16];
  std::setvbuf(stdout, stdout_buffer, _IOFBF, sizeof stdout_buffer);
  OutputFile* const outputs[] = {&trace, &record, &screenshot, &soundtrack};
  if (const std::string problem = open_output_files(outputs, inputs); !problem.empty()) {
    return refuse(problem);
  }
  // Standard output holds only what an option sends there; the end line then goes to standard
  // error, so that a recording or a picture written there stays whole.
  const bool stdout_taken =
      std::any_of(std::begin(outputs), std::end(outputs),
                  [](const OutputFile* output) { return output->file == stdout; });
  setup.untraced_end = stdout_taken ? stderr : stdout;
  setup.trace = trace.file;
  setup.record = record.file;
  setup.screenshot = screenshot.file;
  setup.screenshot_path = screenshot.path;
  setup.soundtrack = soundtrack.file;
  if (options.frames_per_second != kUnpaced) setup.soundtrack_pace = options.frames_per_second;

  static ReplayRun run(std::move(setup));
  ProgramSetup program;
  program.frames_per_second = options.frames_per_second;
  program.prompt_clock = run.prompt_clock();
  program.key_source = [](KeyPress& press) { return run.take_key(press); };
  program.error_handler = [](const RuntimeError& error) { return run.answer_error(error); };
  program.exit_handler = [](int status) { run.finish(status); };
  set_up_program(std::move(program));
  std::thread housekeeping(run_housekeeping);
  std::thread game([] { run_game(run.host()); });
  // The process ends in the exit handler, on the housekeeping thread.
  housekeeping.join();
}
