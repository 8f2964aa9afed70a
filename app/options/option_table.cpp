#include "app/options/option_table.h"

#include <cstdio>

namespace {

const std::array<OptionText, 2> kCommandOptions{{
    {"--help", "", "show this help and end"},
    {"--version", "", "show the name and version and end"},
}};

// Each option's column in the help is at least this wide, so that short tables line up as
// ailen's always has.
constexpr std::size_t kNarrowestOptionColumn = 18;

std::string option_with_value(const OptionText& option) {
  std::string text(option.name);
  if (!option.value_name.empty()) text += " " + std::string(option.value_name);
  return text;
}

// The program's options followed by --help and --version.
std::vector<OptionText> with_command_options(std::span<const OptionText> options) {
  std::vector<OptionText> all(options.begin(), options.end());
  all.insert(all.end(), kCommandOptions.begin(), kCommandOptions.end());
  return all;
}

}  // namespace

std::string excluded_together(std::span<const Exclusion> exclusions,
                              std::span<const std::string_view> given) {
  const auto was_given = [&](std::string_view name) {
    return std::find(given.begin(), given.end(), name) != given.end();
  };
  for (const Exclusion& exclusion : exclusions) {
    if (!was_given(exclusion.option)) continue;
    if (std::none_of(exclusion.others.begin(), exclusion.others.end(), was_given)) continue;
    std::string text =
        std::string(exclusion.option) + " " + std::string(exclusion.reason) + ": leave out ";
    for (std::size_t i = 0; i < exclusion.others.size(); ++i) {
      if (i > 0) text += i + 1 == exclusion.others.size() ? " and " : ", ";
      text += exclusion.others[i];
    }
    return text;
  }
  return {};
}

bool take_command_option(std::string_view argument, ProgramCommand& command) {
  if (argument == "--help") {
    command = ProgramCommand::show_help;
    return true;
  }
  if (argument == "--version") {
    if (command != ProgramCommand::show_help) command = ProgramCommand::show_version;
    return true;
  }
  return false;
}

std::string synopsis_of(std::string_view program, std::span<const OptionText> options) {
  std::string text = "usage: " + std::string(program);
  for (const OptionText& option : with_command_options(options)) {
    text += " [" + option_with_value(option) + "]";
  }
  return text;
}

std::string help_of(std::string_view program, std::span<const OptionText> options) {
  const std::vector<OptionText> all = with_command_options(options);
  std::size_t column = kNarrowestOptionColumn;
  for (const OptionText& option : all) {
    column = std::max(column, option_with_value(option).size() + 4);  // 2 before, 2 after
  }
  std::string text = synopsis_of(program, options) + "\n";
  for (const OptionText& option : all) {
    std::string left = "  " + option_with_value(option);
    left.resize(column, ' ');
    text += left + std::string(option.help) + "\n";
  }
  return text;
}

std::string version_of(std::string_view program) {
  return std::string(program) + " " AILEN_VERSION;
}

bool print_requested_text(ProgramCommand command, std::string (*help)(), std::string (*version)()) {
  switch (command) {
    case ProgramCommand::show_help:
      std::fputs(help().c_str(), stdout);
      return true;
    case ProgramCommand::show_version:
      std::puts(version().c_str());
      return true;
    case ProgramCommand::run:
      break;
  }
  return false;
}
