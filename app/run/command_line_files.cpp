#include "app/run/command_line_files.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

std::string absolute_path(const std::string& path) {
  if (path.empty() || path == "-") return path;
  // Through UTF-8 both ways: on Windows a plain std::string would be read in the ANSI code page.
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(
      std::u8string_view(reinterpret_cast<const char8_t*>(path.data()), path.size()), error);
  if (error) return path;
  const std::u8string utf8 = absolute.u8string();
  return std::string(utf8.begin(), utf8.end());
}

InputFile input_file(std::string_view option, const std::string& given) {
  return {option, given, absolute_path(given)};
}

OutputFile output_file(std::string_view option, const std::string& given, std::string_view what) {
  return {option, given, absolute_path(given), what};
}

namespace {

struct OpenedFile {
  OutputFile* output;
  std::FILE* file;
  bool created;  // did not exist before: removed again if the start is refused
  std::optional<FileIdentity> identity;
};

bool is_standard_output(const OutputFile& output) {
  return output.path == "-";
}

// Named as made absolute unless the message is about the name itself.
std::string cannot_write(const OutputFile& output, const std::string& reason,
                         const std::string& name) {
  return "cannot write " + std::string(output.what) + " '" + name + "': " + reason;
}

std::string cannot_write(const OutputFile& output, const std::string& reason) {
  return cannot_write(output, reason, output.path);
}

// Both options by name, and the file once when both spell it alike.
std::string same_file(std::string_view first_option, const std::string& first_given,
                      std::string_view second_option, const std::string& second_given) {
  const std::string first(first_option);
  const std::string second(second_option);
  if (first_given == second_given) {
    return first + " and " + second + " name the same file '" + first_given + "'";
  }
  return first + " '" + first_given + "' and " + second + " '" + second_given +
         "' name the same file";
}

// What is wrong with the outputs opened so far, the newest of them against the others and the
// inputs, or an empty text.
std::string clash(const std::vector<OpenedFile>& opened,
                  const std::vector<std::optional<FileIdentity>>& inputs,
                  std::span<const InputFile> input_files) {
  const OpenedFile& newest = opened.back();
  for (std::size_t i = 0; i + 1 < opened.size(); ++i) {
    const OpenedFile& other = opened[i];
    const bool both_standard =
        is_standard_output(*other.output) && is_standard_output(*newest.output);
    if (both_standard || (other.identity && other.identity == newest.identity)) {
      return same_file(other.output->option, other.output->given, newest.output->option,
                       newest.output->given);
    }
  }
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    if (newest.identity && inputs[i] == newest.identity) {
      return same_file(newest.output->option, newest.output->given, input_files[i].option,
                       input_files[i].given);
    }
  }
  return {};
}

// Every file is closed before any is removed: Windows removes no file that is still open, and two
// outputs on one new file hold it open twice.
void give_up(const std::vector<OpenedFile>& opened) {
  for (const OpenedFile& file : opened) {
    if (file.file != stdout) std::fclose(file.file);
    file.output->file = nullptr;
  }
  for (const OpenedFile& file : opened) {
    if (file.created) remove_file(file.output->path);
  }
}

}  // namespace

std::string open_output_files(std::span<OutputFile* const> outputs,
                              std::span<const InputFile> inputs, const OutputFileCalls& calls) {
  std::vector<std::optional<FileIdentity>> input_identities;
  for (const InputFile& input : inputs) {
    input_identities.push_back(input.path.empty() ? std::nullopt : path_identity(input.path));
  }
  // A device is known by its name, before any file is created. As given, and as made absolute:
  // Windows may already have turned "aux.txt" into "\\.\aux".
  for (const OutputFile* output : outputs) {
    if (output->path.empty() || is_standard_output(*output)) continue;
    std::string device = reserved_device_name(output->given);
    if (device.empty()) device = reserved_device_name(output->path);
    if (!device.empty()) {
      return cannot_write(*output, "it names the device " + device + ", not a file", output->given);
    }
  }
  std::vector<OpenedFile> opened;
  const auto refuse = [&opened](const std::string& problem) {
    give_up(opened);
    return problem;
  };
  for (OutputFile* output : outputs) {
    if (output->path.empty()) continue;
    if (is_standard_output(*output)) {
      opened.push_back({output, stdout, false, open_file_identity(stdout)});
    } else {
      bool created = false;
      std::FILE* file = calls.open(output->path, created);
      if (file == nullptr) return refuse(cannot_write(*output, std::strerror(errno)));
      opened.push_back({output, file, created, open_file_identity(file)});
    }
    if (const std::string problem = clash(opened, input_identities, inputs); !problem.empty()) {
      return refuse(problem);
    }
  }
  // Only now that every file is open, and each known to be one that can be emptied, is any of
  // them emptied.
  for (const OpenedFile& file : opened) {
    if (file.file != stdout && !calls.can_empty(file.file)) {
      return refuse(cannot_write(*file.output, std::strerror(errno)));
    }
  }
  for (const OpenedFile& file : opened) {
    if (file.file != stdout && !calls.empty(file.file)) {
      return refuse(cannot_write(*file.output, std::strerror(errno)));
    }
    file.output->file = file.file;
  }
  return {};
}
