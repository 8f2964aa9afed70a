// Entering the program's folder, and what is said when that fails.
#include "platform/program_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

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
      {file + "/ailen", "cannot enter the program's folder '" + file + "/': Not a directory"},
      {"ailen", "cannot enter the program's folder: its path 'ailen' names none"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(enter_folder_of(c.path), c.problem) << c.path;
    EXPECT_EQ(fs::current_path(), scratch) << c.path;
  }
}

TEST_F(ProgramFolder, TheRunningProgramEntersTheFolderItsFileIsIn) {
  EXPECT_EQ(enter_executable_folder(), "");
  EXPECT_TRUE(fs::exists(fs::current_path() / "program_folder_test"));
}

}  // namespace
