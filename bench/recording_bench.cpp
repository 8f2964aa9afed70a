// Reading a recording near the size limit from its file: the time it takes and the memory its
// Recording holds afterwards, per byte of the file (the peak while reading is the program's, as
// /usr/bin/time -v shows it). The two shapes that cost most: a key in every frame (one entry a
// line) and one prompt as long as the file (one line holding it all).

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/options/program_facts.h"
#include "app/recordings/recording_reader.h"

namespace {

constexpr std::string_view kStart = "# ailen recording 1\n# seed 9\n";

// range(0): 0, a key in every frame; 1, one long prompt.
std::string near_limit_recording(bool one_prompt) {
  std::string text(kStart);
  std::int64_t frames = 0;
  const std::size_t room = kRecordingLimit - 100;
  if (one_prompt) {
    text += "# prompt 0 " + std::string(room - text.size(), 'k') + "\\r\n";
  } else {
    while (text.size() < room) text += std::to_string(++frames) + " x\n";
  }
  const std::string count = std::to_string(frames);
  return text + "# end closed frames " + count + " errors 0 levels 1 shown " + count + "\n";
}

std::size_t heap_in_use() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

void BM_ReadNearLimitRecording(benchmark::State& bench) {
  const std::string text = near_limit_recording(bench.range(0) == 1);
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("ailen-recording-bench-" + std::to_string(getpid())))
                               .string();
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr || std::fwrite(text.data(), 1, text.size(), file) != text.size()) {
    bench.SkipWithError("cannot write the recording");
    return;
  }
  std::fclose(file);
  std::size_t held = 0;
  for (auto _ : bench) {
    const std::size_t before = heap_in_use();
    const ParsedRecording parsed = load_recording(path);
    held = heap_in_use() - before;
    if (!parsed.error.empty()) bench.SkipWithError(parsed.error.c_str());
    benchmark::DoNotOptimize(parsed);
  }
  std::filesystem::remove(path);
  const auto size = static_cast<double>(text.size());
  bench.SetBytesProcessed(bench.iterations() * static_cast<std::int64_t>(text.size()));
  bench.counters["held_per_byte"] = static_cast<double>(held) / size;
  bench.SetLabel(bench.range(0) == 1 ? "one long prompt" : "a key in every frame");
}
BENCHMARK(BM_ReadNearLimitRecording)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
