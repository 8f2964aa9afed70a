// option_rules.h: the options that ailen and ailen-replay both have (--seed, --fps, --trace,
// --record, and every option that names a file or a folder), each read, checked and described
// here once. A program's table makes its row from one of these with the field of its options the
// value goes into (`&GameOptions::seed`), and its own help line where the programs say it
// differently.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/options/option_table.h"
#include "app/options/option_values.h"
#include "app/options/program_facts.h"

// The options a pointer to one of their fields belongs to.
template <typename Field>
struct OptionsOfField;
template <typename Options, typename Value>
struct OptionsOfField<Value Options::*> {
  using type = Options;
};
template <auto field>
using OptionsOf = typename OptionsOfField<decltype(field)>::type;

inline constexpr std::string_view kSeedValue = "a decimal number";
inline constexpr std::string_view kFileName = "a file name";
inline constexpr std::string_view kFolderName = "a folder name";

// The value of a name: any text but an empty one.
template <auto field, const std::string_view& wanted>
std::string take_name(OptionsOf<field>& options, std::string_view value) {
  if (value.empty()) return needs(wanted, value);
  options.*field = value;
  return {};
}

// --seed S, a decimal number as the clock's seeds are written (parse_seed); `help_end` ends its
// help line.
template <auto field>
OptionRule<OptionsOf<field>> seed_option(std::string_view help_end) {
  return {{kSeedOption, "S",
           "seed the random numbers with S, " + std::string(kSeedValue) + std::string(help_end)},
          [](OptionsOf<field>& options, std::string_view value) -> std::string {
            const std::optional<double> seed = parse_seed(value);
            if (!seed) return needs(kSeedValue, value);
            options.*field = *seed;
            return {};
          }};
}

// The value of --fps, as its help says it: a whole number, pace_range().
inline std::string whole_pace() {
  return "a whole number " + pace_range();
}

// --fps N, a pace parse_pace takes; `help` says it as the program runs it (pace_range()).
template <auto field>
OptionRule<OptionsOf<field>> pace_option(std::string help) {
  return {{"--fps", "N", std::move(help)},
          [](OptionsOf<field>& options, std::string_view value) -> std::string {
            const std::optional<int> pace = parse_pace(value);
            if (!pace) return needs(whole_pace(), value);
            options.*field = *pace;
            return {};
          }};
}

// An option that names a file.
template <auto field>
OptionRule<OptionsOf<field>> file_option(std::string_view name, std::string help) {
  return {{name, "FILE", std::move(help)}, take_name<field, kFileName>};
}

// An option that names a folder.
template <auto field>
OptionRule<OptionsOf<field>> folder_option(std::string_view name, std::string help) {
  return {{name, "DIR", std::move(help)}, take_name<field, kFolderName>};
}

// --trace FILE, the trace of every frame (trace.h).
template <auto field>
OptionRule<OptionsOf<field>> trace_option() {
  return file_option<field>(
      "--trace", "write the game's state after every frame to FILE (-: standard output)");
}

// --record FILE, the recording of the run (recording.h); `help` says what is recorded.
template <auto field>
OptionRule<OptionsOf<field>> record_option(std::string help) {
  return file_option<field>("--record", std::move(help));
}
