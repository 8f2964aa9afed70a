// The outputs a command line names: each is one file of its own and none is an input, by what the
// file is rather than how it is spelled; and a refused start leaves every file as it was, even
// where emptying would fail.
#include "app/run/command_line_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/os/os.h"

namespace fs = std::filesystem;

namespace {

std::string utf8(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

std::string content_of(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

void write_file(const fs::path& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

// How often the fakes below emptied a file, and where they fail.
int emptyings = 0;
std::string fail_to_empty;  // the output whose emptying fails
std::string held_fixed;     // the output that cannot be emptied, as a sealed file cannot

class CommandLineFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    emptyings = 0;
    fail_to_empty.clear();
    held_fixed.clear();
  }
  // Closed first: Windows removes no file that is open.
  void TearDown() override {
    for (std::FILE* file : opened) std::fclose(file);
    opened.clear();
    fs::remove_all(scratch);
  }

  // A file that holds something, as the player had it.
  std::string kept(const std::string& name) {
    const fs::path path = scratch / name;
    write_file(path, "what the player had in " + name + "\n");
    return utf8(path);
  }

  // Opens the outputs, and closes again whatever was opened once the test has looked.
  std::string open(std::vector<OutputFile>& outputs, std::span<const InputFile> inputs = {},
                   const OutputFileCalls& calls = {}) {
    std::vector<OutputFile*> pointers;
    for (OutputFile& output : outputs) pointers.push_back(&output);
    const std::string problem = open_output_files(pointers, inputs, calls);
    for (OutputFile& output : outputs) {
      if (output.file != nullptr && output.file != stdout) opened.push_back(output.file);
    }
    return problem;
  }
  // Each test runs as a process of its own, side by side with the others.
  const fs::path scratch =
      fs::temp_directory_path() /
      ("ailen-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
       "-" + std::to_string(getpid()));
  std::vector<std::FILE*> opened;
};

OutputFile output(std::string_view option, const std::string& path) {
  return output_file(option, path, "the file");
}

TEST_F(CommandLineFiles, AnOutputThatIsAnInputOrAnotherOutputIsRefusedAndNothingIsChanged) {
  const std::string recording = kept("rec.txt");
  const std::string trace = kept("trace.txt");
  std::error_code no_hard_links;
  fs::create_hard_link(recording, scratch / "hard.txt", no_hard_links);
  const struct {
    const char* name;
    std::vector<std::string> outputs;  // --trace, --record
    std::string refusal;
  } cases[] = {
      {"the input itself", {recording, ""}, "--trace and --recording name the same file"},
      {"the input through its folder",
       {utf8(scratch / "." / "rec.txt"), ""},
       "--trace '" + utf8(scratch / "." / "rec.txt") + "' and --recording '" + recording +
           "' name the same file"},
      {"a hard link of the input",
       {"", utf8(scratch / "hard.txt")},
       "--record '" + utf8(scratch / "hard.txt") + "' and --recording"},
      {"two outputs on one file", {trace, trace}, "--trace and --record name the same file"},
      {"two outputs on one new file",
       {utf8(scratch / "new.txt"), utf8(scratch / "." / "new.txt")},
       "--trace '" + utf8(scratch / "new.txt") + "' and --record"},
      {"both on standard output", {"-", "-"}, "--trace and --record name the same file '-'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (no_hard_links && std::string(c.name).find("hard") != std::string::npos) continue;
    std::vector<OutputFile> outputs = {output("--trace", c.outputs[0]),
                                       output("--record", c.outputs[1])};
    const InputFile inputs[] = {input_file("--recording", recording)};
    const std::string problem = open(outputs, inputs);
    EXPECT_NE(problem.find(c.refusal), std::string::npos) << problem;
    for (const OutputFile& refused : outputs) EXPECT_EQ(refused.file, nullptr);
    EXPECT_EQ(content_of(recording), "what the player had in rec.txt\n");
    EXPECT_EQ(content_of(trace), "what the player had in trace.txt\n");
    EXPECT_FALSE(fs::exists(scratch / "new.txt")) << "a refused start left a file it created";
  }
}

TEST_F(CommandLineFiles, DistinctFilesAreOpenedAndEmptied) {
  const std::string trace = kept("trace.txt");
  const std::string recording = kept("rec.txt");
  std::vector<OutputFile> outputs = {output("--trace", trace),
                                     output("--record", utf8(scratch / "new.txt")),
                                     output("--screenshot", "-")};
  const InputFile inputs[] = {input_file("--recording", recording), input_file("--keys", "")};
  EXPECT_EQ(open(outputs, inputs), "");
  EXPECT_NE(outputs[0].file, nullptr);
  EXPECT_NE(outputs[1].file, nullptr);
  EXPECT_EQ(outputs[2].file, stdout);
  EXPECT_EQ(content_of(trace), "");
  EXPECT_TRUE(fs::exists(scratch / "new.txt"));
  EXPECT_EQ(content_of(recording), "what the player had in rec.txt\n");
}

#ifndef _WIN32
TEST_F(CommandLineFiles, ASymbolicLinkIsTheFileItNames) {
  const std::string recording = kept("rec.txt");
  fs::create_symlink(recording, scratch / "link.txt");
  std::vector<OutputFile> outputs = {output("--trace", utf8(scratch / "link.txt"))};
  const InputFile inputs[] = {input_file("--recording", recording)};
  EXPECT_NE(open(outputs, inputs).find("and --recording '" + recording + "' name the same file"),
            std::string::npos);
  EXPECT_EQ(content_of(recording), "what the player had in rec.txt\n");
}
#endif

// The fakes: the real calls, but emptying fails where the test says, and is noted where it is done.
std::FILE* open_really(const std::string& path, bool& created) {
  return open_keeping_content(path, created);
}
bool can_empty_unless_held(std::FILE* file) {
  if (!held_fixed.empty() && open_file_identity(file) == path_identity(held_fixed)) {
    errno = EPERM;
    return false;
  }
  return true;
}
bool empty_unless_failing(std::FILE* file) {
  if (!fail_to_empty.empty() && open_file_identity(file) == path_identity(fail_to_empty)) {
    errno = EIO;
    return false;
  }
  ++emptyings;
  return empty_regular_file(file);
}
constexpr OutputFileCalls kFakeCalls{open_really, can_empty_unless_held, empty_unless_failing};

TEST_F(CommandLineFiles, AnOutputHeldFixedIsFoundBeforeAnyIsEmptied) {
  // Each position of the one held fixed: the others, before and after it, keep what they held.
  const std::vector<std::string> names = {"trace.txt", "rec.txt", "shot.png"};
  for (std::size_t held = 0; held < names.size(); ++held) {
    SCOPED_TRACE(names[held]);
    std::vector<OutputFile> outputs;
    for (const std::string& name : names) outputs.push_back(output("--" + name, kept(name)));
    outputs.push_back(output("--new", utf8(scratch / "new.txt")));
    held_fixed = outputs[held].path;
    emptyings = 0;
    const std::string problem = open(outputs, {}, kFakeCalls);
    EXPECT_EQ(problem, "cannot write the file '" + held_fixed + "': " + std::strerror(EPERM));
    EXPECT_EQ(emptyings, 0);
    for (const std::string& name : names) {
      EXPECT_EQ(content_of(scratch / name), "what the player had in " + name + "\n");
    }
    EXPECT_FALSE(fs::exists(scratch / "new.txt"));
  }
}

TEST_F(CommandLineFiles, AnEmptyingThatFailsStillClosesAndRemovesWhatWasOpened) {
  // Nothing could foresee it (a disk's error): the start is refused all the same, the file that
  // could not be emptied and every one after it keep what they held, none is left open, and what
  // was created is gone. Each position of the one that fails, the created file's too.
  const std::vector<std::string> names = {"new.txt", "trace.txt", "rec.txt", "shot.png"};
  for (std::size_t failing = 0; failing < names.size(); ++failing) {
    SCOPED_TRACE(names[failing]);
    std::vector<OutputFile> outputs;
    for (const std::string& name : names) {
      outputs.push_back(output("--" + name, name == "new.txt" ? utf8(scratch / name) : kept(name)));
    }
    fail_to_empty = outputs[failing].path;
    EXPECT_EQ(open(outputs, {}, kFakeCalls),
              "cannot write the file '" + fail_to_empty + "': " + std::strerror(EIO));
    for (const OutputFile& refused : outputs) EXPECT_EQ(refused.file, nullptr);
    for (std::size_t later = failing; later < names.size(); ++later) {
      const std::string& name = names[later];
      if (name == "new.txt") continue;  // made by this start: gone, as checked below
      EXPECT_EQ(content_of(scratch / name), "what the player had in " + name + "\n") << name;
    }
    EXPECT_FALSE(fs::exists(scratch / "new.txt"));
  }
}

TEST_F(CommandLineFiles, ADeviceNameIsRefusedWhereTheSystemKeepsIt) {
  std::vector<OutputFile> outputs = {output("--trace", utf8(scratch / "trace.txt")),
                                     output("--record", utf8(scratch / "aux.txt"))};
  const std::string problem = open(outputs);
#ifdef _WIN32
  EXPECT_EQ(problem, "cannot write the file '" + utf8(scratch / "aux.txt") +
                         "': it names the device AUX, not a file");
  EXPECT_FALSE(fs::exists(scratch / "trace.txt"));
#else
  EXPECT_EQ(problem, "");
  EXPECT_TRUE(fs::exists(scratch / "aux.txt"));
#endif
}

}  // namespace
