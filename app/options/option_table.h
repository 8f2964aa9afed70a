// option_table.h: the command-line machinery that ailen and ailen-replay share.
//
// A program's options are a table of rules: each option's name, its value's name, its help line
// and what it stores (the options both programs have are made once, in option_rules.h), and the
// options that exclude others. read_options takes the arguments by the table; the synopsis and
// the help are made from it. --help and --version, which every program has, are read here and
// come last in the synopsis and the help, so a table lists only the program's own options.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/options/option_values.h"

// What the command line asks of the program.
enum class ProgramCommand { run, show_help, show_version };

template <typename Options>
struct ParsedCommandLine {
  ProgramCommand command = ProgramCommand::run;
  Options options;
  std::string error;  // not empty: a one-line description of what is wrong
};

// An option as the synopsis and the help show it.
struct OptionText {
  std::string_view name;
  std::string_view value_name;  // empty: the option takes no value
  std::string help;
};

template <typename Options>
struct OptionRule {
  OptionText text;
  // Stores the option; returns what is wrong with its value, as said after the option's name
  // ("needs a file name, not ''"), or an empty text.
  std::string (*apply)(Options& options, std::string_view value);
};

// An option that goes with none of `others`: given together, the command line is refused with
// "OPTION REASON: leave out OTHER and OTHER".
struct Exclusion {
  std::string_view option;
  std::string_view reason;
  std::vector<std::string_view> others;
};

// What is wrong with the options `given` (by name), by the first exclusion they break; empty if
// none.
std::string excluded_together(std::span<const Exclusion> exclusions,
                              std::span<const std::string_view> given);

// Sets `command` when `name` is -h, --help or --version (--help wins, in any order); returns
// whether it was one of them.
bool take_command_option(std::string_view name, ProgramCommand& command);

// An argument as its option's name and, for --name=value, the value written after the '='.
struct SplitArgument {
  std::string_view name;
  std::optional<std::string_view> attached_value;
};
SplitArgument split_argument(std::string_view argument);

// "takes no value, not 'VALUE'": what is wrong with --flag=VALUE, said after its name.
std::string takes_no_value(std::string_view value);

// Options may come in any order; a repeated option takes its last value; --name=value is read
// as --name value. --help and --version win over running, but not over an error; the first
// error ends the reading, and the exclusions are checked once all is read.
template <typename Options, std::size_t N>
ParsedCommandLine<Options> read_options(const std::array<OptionRule<Options>, N>& rules,
                                        std::span<const Exclusion> exclusions,
                                        const std::vector<std::string_view>& arguments) {
  ParsedCommandLine<Options> parsed;
  std::vector<std::string_view> given;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const SplitArgument split = split_argument(arguments[i]);
    const std::string_view name = split.name;
    const std::optional<std::string_view>& attached_value = split.attached_value;
    if (take_command_option(name, parsed.command)) {
      if (attached_value) {
        parsed.error = std::string(name) + " " + takes_no_value(*attached_value);
        return parsed;
      }
      continue;
    }
    const auto rule = std::find_if(rules.begin(), rules.end(), [&](const OptionRule<Options>& r) {
      return r.text.name == name;
    });
    if (rule == rules.end()) {
      parsed.error = "unknown option " + quoted(arguments[i]);
      return parsed;
    }
    std::string problem;
    if (rule->text.value_name.empty()) {
      problem = attached_value ? takes_no_value(*attached_value) : rule->apply(parsed.options, {});
    } else if (attached_value) {
      problem = rule->apply(parsed.options, *attached_value);
    } else if (i + 1 == arguments.size()) {
      problem = "needs a value";
    } else {
      problem = rule->apply(parsed.options, arguments[++i]);
    }
    if (!problem.empty()) {
      parsed.error = std::string(rule->text.name) + " " + problem;
      return parsed;
    }
    given.push_back(rule->text.name);
  }
  parsed.error = excluded_together(exclusions, given);
  return parsed;
}

template <typename Options, std::size_t N>
std::array<OptionText, N> texts_of(const std::array<OptionRule<Options>, N>& rules) {
  std::array<OptionText, N> texts;
  std::transform(rules.begin(), rules.end(), texts.begin(),
                 [](const OptionRule<Options>& rule) { return rule.text; });
  return texts;
}

// "usage: PROGRAM [--option VALUE]... [--help] [--version]", shown after an error.
std::string synopsis_of(std::string_view program, std::span<const OptionText> options);
// The synopsis with one line for each option, its help in a column of its own: what --help
// prints, before any lines the program adds.
std::string help_of(std::string_view program, std::span<const OptionText> options);
// Lines of two columns, the second starting where the widest first one leaves room, as the help
// lists its options.
std::string in_two_columns(std::span<const std::pair<std::string, std::string>> lines);
// "PROGRAM 1.0.0", with the project's version: what --version prints.
std::string version_of(std::string_view program);

// --help and --version, before anything is read or opened: prints `help()` or `version()` on
// standard output and returns true, so that the program ends with status 0; false to run.
bool print_requested_text(ProgramCommand command, std::string (*help)(), std::string (*version)());
