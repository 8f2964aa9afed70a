// Entering the program's folder, and what is said when that fails.
#include "platform/program/program_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

#ifdef _WIN32
constexpr const char* kThisProgram = "program_folder_test.exe";
// Windows reports a path through a plain file as an invalid name.
constexpr const char* kThroughAFile = "Invalid argument";
#else
constexpr const char* kThisProgram = "program_folder_test";
constexpr const char* kThroughAFile = "Not a directory";
#endif

// Each test starts in a scratch folder of its own and ends where it started.
class ProgramFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(scratch);
    fs::current_path(scratch);
  }
  void TearDown() override {
    fs::current_path(started_in);
    fs::remove_all(scratch);
  }

  const fs::path started_in = fs::current_path();
  const fs::path scratch =
      fs::temp_directory_path() / ("ailen-program-folder-" + std::to_string(getpid()));
};

TEST_F(ProgramFolder, EntersTheFolderOfTheGivenPath) {
  const fs::path folder = scratch / "games";
  fs::create_directory(folder);
  EXPECT_EQ(enter_folder_of((folder / "ailen").string()), "");
  EXPECT_EQ(fs::current_path(), folder);
}

TEST_F(ProgramFolder, AFolderThatCannotBeEnteredIsNamedWithTheReasonAndNotLeftFor) {
  std::ofstream(scratch / "plain-file") << "not a folder";
  const std::string file = (scratch / "plain-file").string();
  const struct {
    std::string path;
    std::string problem;
  } cases[] = {
      {"/no-such-ailen-folder/ailen",
       "cannot enter the program's folder '/no-such-ailen-folder/': No such file or directory"},
      // What /proc/self/exe reads once the program's file and its folder have been deleted.
      {"/no-such-ailen-folder/ailen (deleted)",
       "cannot enter the program's folder '/no-such-ailen-folder/': No such file or directory"},
      {file + "/ailen", "cannot enter the program's folder '" + file + "/': " + kThroughAFile},
      {"ailen", "cannot enter the program's folder: its path 'ailen' names none"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(enter_folder_of(c.path), c.problem) << c.path;
    EXPECT_EQ(fs::current_path(), scratch) << c.path;
  }
}

TEST_F(ProgramFolder, TheRunningProgramEntersTheFolderItsFileIsIn) {
  EXPECT_EQ(enter_executable_folder(), "");
  EXPECT_TRUE(fs::exists(fs::current_path() / kThisProgram));
}

// Paths are UTF-8 text: a folder named beyond ASCII is entered, not one of a garbled name.
TEST_F(ProgramFolder, EntersAFolderNamedBeyondAscii) {
  const fs::path folder = scratch / fs::path(u8"Spiele") / fs::path(u8"\u00dcberraschung");
  fs::create_directories(folder);
  const std::u8string program = (folder / u8"ailen.exe").u8string();
  EXPECT_EQ(enter_folder_of(std::string(program.begin(), program.end())), "");
  EXPECT_EQ(fs::current_path(), folder);
}

struct FolderCase {
  const char* path;
  const char* folder;
  const char* name;
};

class Folders : public ::testing::TestWithParam<FolderCase> {};

TEST_P(Folders, CutAfterTheLastSeparator) {
  EXPECT_EQ(folder_of(GetParam().path), GetParam().folder);
  EXPECT_EQ(program_name_of(GetParam().path), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Folders,
    ::testing::Values(FolderCase{"/opt/game/ailen", "/opt/game/", "ailen"},
                      FolderCase{"./ailen", "./", "ailen"}, FolderCase{"ailen", "", "ailen"},
                      FolderCase{"C:\\games\\ailen.exe", "C:\\games\\", "ailen.exe"},
                      FolderCase{"C:ailen.exe", "C:", "ailen.exe"}));

}  // namespace
