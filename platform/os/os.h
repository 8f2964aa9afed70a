// os.h: the few services the platform and the programs take from the operating system, one
// implementation per system in platform/os/: posix/ (Linux and the page) with linux/, and
// windows/. Paths and command-line arguments are UTF-8 text on every system.
#pragma once

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The program's arguments after its name, as UTF-8 text. Windows hands `argv` over in the ANSI
// code page, which cannot spell every file name; its wide command line can.
std::vector<std::string> program_arguments(int argc, char** argv);

// Makes standard output and error write bytes as given (no CR before LF on Windows), and gives a
// windowed program started from a console that console for its messages.
void prepare_standard_streams();

// The path of the running program's own file, or empty with `problem` saying what failed.
std::string running_program_path(std::string& problem);

// Makes `path` the working directory; 0, or the errno value of the failure.
int enter_directory(const std::string& path);

// Ends the process with `status` at once: no static destructors, which would race with the
// threads still running.
[[noreturn]] void end_process_now(int status);

// Runs `work` with the process's standard error pointed at nothing, so that a library's own lines
// (ALSA's, while SDL looks for a sound device) never reach the player; the program says what
// matters itself afterwards. Before the program's threads start: it swaps the stream for all.
void without_standard_error(const std::function<void()>& work);

// Sleeps until the steady clock (std::chrono::steady_clock, in microseconds) reaches
// `deadline_us`, to within about a millisecond; returns at once for a deadline already past.
void sleep_until_steady_us(std::int64_t deadline_us);

// The local time of day now.
std::tm local_time_now();

// The whole content of a regular file of at most `limit` bytes, or nothing for anything else: a
// missing file, a folder, a device or a pipe (which might never end).
std::optional<std::vector<std::uint8_t>> read_regular_file(const std::string& path,
                                                           std::size_t limit);

// std::fopen for a UTF-8 path; files are always opened in binary mode.
std::FILE* open_file(const std::string& path, const char* mode);

// Opens the file to write without touching what it holds; `created` tells whether it did not
// exist before. nullptr with errno set when it cannot be opened.
std::FILE* open_keeping_content(const std::string& path, bool& created);

// Empties an open file that is a regular file; devices and pipes have nothing to lose. False with
// errno set when it fails.
bool empty_regular_file(std::FILE* file);

// Removes a file this program created; failing is no error.
void remove_file(const std::string& path);

// What a file is, whatever name it goes by: the device (volume) and the file's number on it. Two
// names of one file (links, another case or spelling) give equal identities.
struct FileIdentity {
  std::uint64_t volume = 0;
  std::uint64_t index = 0;
  bool operator==(const FileIdentity&) const = default;
};

// The identity of an open file, or nothing for a device that holds nothing to lose (a terminal,
// a console, the null device), which any number of outputs may share.
std::optional<FileIdentity> open_file_identity(std::FILE* file);

// The identity of the file a path names, or nothing when it names none that can be reached, or
// such a device.
std::optional<FileIdentity> path_identity(const std::string& path);

// Whether an open file can be emptied and then written from its start, asked of every output
// before any is emptied: true for one the system does not hold fixed (a sealed memory file on
// Linux is held). False with errno set.
bool can_empty_and_write(std::FILE* file);

// Whether this system takes `path` as a device rather than a file, by its name alone (Windows'
// reserved names: CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9, with any extension, in any
// folder). The device's name, or an empty text.
std::string reserved_device_name(const std::string& path);
