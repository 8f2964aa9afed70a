// The names Windows keeps for its devices, in any case, folder and extension; every other system
// keeps none.
#include <gtest/gtest.h>

#include <string>

#include "platform/os/os.h"

namespace {

TEST(DeviceNames, WindowsKeepsItsDeviceNamesAndNothingElse) {
  const struct {
    std::string path;
    std::string device;  // on Windows
  } cases[] = {
      {"CON", "CON"},
      {"prn", "PRN"},
      {"aux.txt", "AUX"},
      {"Nul.tar.gz", "NUL"},
      {"w\\COM1", "COM1"},
      {"C:\\games\\lpt9.log", "LPT9"},
      {"w/com0", "COM0"},
      {"C:aux", "AUX"},
      {"con  .txt", "CON"},
      {"nul:stream", "NUL"},
      {"COM\xc2\xb9", "COM\xc2\xb9"},
      {"lpt\xc2\xb3.txt", "LPT\xc2\xb3"},
      {"console.txt", ""},
      {"com10", ""},
      {"lpt", ""},
      {"auxiliary", ""},
      {"my aux.txt", ""},
      {"aux\\trace.txt", ""},
      {"x.con", ""},
      {"COM\xc2\xb4", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
#ifdef _WIN32
    EXPECT_EQ(reserved_device_name(c.path), c.device);
#else
    EXPECT_EQ(reserved_device_name(c.path), "");
#endif
  }
}

}  // namespace
