/*
 * Makes the option texts a program prints, and does the parts of reading a command line that do
 * not depend on its options type. read_options splits an argument with split_argument, offers the
 * name to take_command_option, and hands the collected names to excluded_together once all are
 * read. The synopsis and the help both go through with_command_options, so they list the same
 * options in the same order. Nothing is kept between calls: the caller holds the ProgramCommand
 * that take_command_option sets and print_requested_text acts on.
 */
#include "app/options/option_table.h"

#include <cstdio>

namespace {

constexpr std::string_view kShortHelp = "-h";

const std::array<OptionText, 2> kCommandOptions{{
    {"--help", "", "show this help and end (-h too)"},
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
    // One of the others is enough to break the exclusion, but the message names them all:
    // --recording with only --keys still says to leave out both --seed and --keys.
    if (std::none_of(exclusion.others.begin(), exclusion.others.end(), was_given)) continue;
    std::string text =
        std::string(exclusion.option) + " " + std::string(exclusion.reason) + ": leave out ";
    for (std::size_t i = 0; i < exclusion.others.size(); ++i) {
      // Two others read "A and B", three read "A, B and C".
      if (i > 0) text += i + 1 == exclusion.others.size() ? " and " : ", ";
      text += exclusion.others[i];
    }
    return text;
  }
  return {};
}

bool take_command_option(std::string_view name, ProgramCommand& command) {
  if (name == "--help" || name == kShortHelp) {
    command = ProgramCommand::show_help;
    return true;
  }
  if (name == "--version") {
    // Help already asked for is kept here, while the branch above overwrites a version request, so
    // --help wins in either order.
    if (command != ProgramCommand::show_help) command = ProgramCommand::show_version;
    return true;
  }
  return false;
}

SplitArgument split_argument(std::string_view argument) {
  const std::size_t equals = argument.find('=');
  // The first '=' splits, so --keys=a=b has the value "a=b". --keys= has an empty value, which is
  // not the same as none. Without the two dashes an argument stays whole, so -h=x does not count
  // as -h.
  if (!argument.starts_with("--") || equals == std::string_view::npos) return {argument, {}};
  return {argument.substr(0, equals), argument.substr(equals + 1)};
}

std::string takes_no_value(std::string_view value) {
  return "takes no value, not " + quoted(value);
}

std::string synopsis_of(std::string_view program, std::span<const OptionText> options) {
  std::string text = "usage: " + std::string(program);
  for (const OptionText& option : with_command_options(options)) {
    text += " [" + option_with_value(option) + "]";
  }
  return text;
}

std::string in_two_columns(std::span<const std::pair<std::string, std::string>> lines) {
  std::size_t column = kNarrowestOptionColumn;
  // The 4 is the two blanks of indent and at least two before the second column: "--soundtrack
  // FILE" has 17 characters and asks for column 21. As no line is wider than the column, the
  // resize below pads and never cuts.
  for (const auto& [left, right] : lines) column = std::max(column, left.size() + 4);
  std::string text;
  for (const auto& [left, right] : lines) {
    std::string line = "  " + left;
    line.resize(column, ' ');
    text += line + right + "\n";
  }
  return text;
}

std::string help_of(std::string_view program, std::span<const OptionText> options) {
  std::vector<std::pair<std::string, std::string>> lines;
  for (const OptionText& option : with_command_options(options)) {
    lines.emplace_back(option_with_value(option), option.help);
  }
  return synopsis_of(program, options) + "\n" + in_two_columns(lines);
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
      // puts adds the line end that version_of leaves out; help_of ends its text with one, so the
      // help goes through fputs.
      std::puts(version().c_str());
      return true;
    case ProgramCommand::run:
      break;
  }
  return false;
}
