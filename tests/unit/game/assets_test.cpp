// The game's ten pictures, as the game itself loads them: each file named in the picture list
// (tools/art/pictures.txt, from which tools/make_assets.py draws them) is a PNG with an alpha
// channel, of the size the list gives, with a transparent background.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/layer.h"
#include "platform/screen/screen.h"
#include "platform/testing.h"

namespace {

struct Picture {
  std::string file;
  int width = 0;
  int height = 0;
};

// GoogleTest finds this by its name and prints the picture readably when a parameterised test
// fails.
void PrintTo(const Picture& picture, std::ostream* out) {
  *out << picture.file << " " << picture.width << "x" << picture.height;
}

// Set by the build. It must not end in a slash, or parent_path() below would strip just the slash
// and look for tools inside the asset directory.
const std::filesystem::path kAssetDir = AILEN_ASSET_DIR;

// The picture list: "file width height drawing" lines; '#' starts a comment line.
std::vector<Picture> read_picture_list() {
  std::ifstream list(kAssetDir.parent_path() / "tools" / "art" / "pictures.txt");
  std::vector<Picture> pictures;
  std::string line;
  while (std::getline(list, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    Picture picture;
    // Reads three fields and leaves the drawing's name unread. A missing number keeps its size at
    // 0.
    fields >> picture.file >> picture.width >> picture.height;
    pictures.push_back(picture);
  }
  return pictures;
}

std::vector<std::uint8_t> read_bytes(const std::filesystem::path& path) {
  // Binary mode matters: the PNG signature holds "\r\n", which text mode may translate. A file
  // that can't be opened gives an empty vector.
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// PNG numbers are big-endian: 0, 0, 0, 13 reads as 13. The caller makes sure that four bytes are
// there. Widening before the shift keeps a high first byte out of the sign bit of int.
std::uint32_t read_u32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 |
         std::uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
}

// True when the PNG's own header or a tRNS chunk gives it transparency.
bool png_has_alpha(const std::vector<std::uint8_t>& png) {
  // The 8-byte signature, the chunk's length and type (8), then width, height and bit depth (9):
  // the colour type is byte 25.
  constexpr std::size_t kIhdrColourType = 8 + 8 + 9;
  if (png.size() <= kIhdrColourType) return false;
  const std::uint8_t colour_type = png[kIhdrColourType];
  if (colour_type == 6 || colour_type == 4) return true;  // RGBA, grey with alpha
  // Walks from chunk to chunk, with `at` on a length field. Length, type and checksum take 12
  // bytes besides the data, so the 13-byte header chunk at 8 leads to 33. The bound keeps both the
  // length and the type readable.
  for (std::size_t at = 8; at + 8 <= png.size(); at += 12 + read_u32(png, at)) {
    if (std::string(png.begin() + static_cast<std::ptrdiff_t>(at + 4),
                    png.begin() + static_cast<std::ptrdiff_t>(at + 8)) == "tRNS") {
      return true;
    }
  }
  return false;
}

int alpha(Pixel pixel) {
  return static_cast<int>(pixel >> 24);
}

TEST(PictureList, NamesExactlyTheTenFilesTheGameLoads) {
  const std::set<std::string> loaded_by_game = {
      "ailen.png", "alienexp.png", "shot.png",  "shot2.png", "beam1.png",
      "beam2.png", "beam3.png",    "beam4.png", "beam5.png", "beam6.png"};
  std::set<std::string> listed;
  for (const Picture& picture : read_picture_list()) {
    EXPECT_TRUE(listed.insert(picture.file).second) << picture.file << " is listed twice";
  }
  // Compares both ways: a picture missing from the list fails, and so does an extra one.
  EXPECT_EQ(listed, loaded_by_game);
}

class AssetFile : public testing::TestWithParam<Picture> {
 protected:
  void SetUp() override { reset_screen_for_tests(); }
  void TearDown() override { reset_screen_for_tests(); }
};

TEST_P(AssetFile, IsAPngWithAlpha) {
  const std::vector<std::uint8_t> png = read_bytes(kAssetDir / GetParam().file);
  const std::vector<std::uint8_t> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // Must stop the test on a short file, since std::equal below reads as many bytes as the
  // signature has.
  ASSERT_GE(png.size(), signature.size());
  EXPECT_TRUE(std::equal(signature.begin(), signature.end(), png.begin()));
  EXPECT_TRUE(png_has_alpha(png));
}

TEST_P(AssetFile, LoadsAtTheListedSizeWithTransparentCornersAndSoftEdges) {
  const Picture& expected = GetParam();
  const ImageHandle handle = load_image((kAssetDir / expected.file).string());
  // Loaded images have handles from -2 downwards, so -1 and above count as failure.
  ASSERT_LE(handle, -2) << "load_image failed";
  const Image* image = find_image(handle);
  ASSERT_NE(image, nullptr);
  ASSERT_EQ(image->width, expected.width);
  ASSERT_EQ(image->height, expected.height);

  const auto at = [&](int x, int y) {
    // Pixels are stored row by row from the top: (0, 1) is at index width.
    return image->pixels[static_cast<std::size_t>(y * image->width + x)];
  };
  const int right = image->width - 1;
  const int bottom = image->height - 1;
  EXPECT_EQ(alpha(at(0, 0)), 0);
  EXPECT_EQ(alpha(at(right, 0)), 0);
  EXPECT_EQ(alpha(at(0, bottom)), 0);
  EXPECT_EQ(alpha(at(right, bottom)), 0);

  // Partial alpha that takes the general blend, not just the halving of 127 and 128.
  EXPECT_TRUE(std::any_of(image->pixels.begin(), image->pixels.end(), [](Pixel pixel) {
    const int a = alpha(pixel);
    return a > 0 && a < 255 && a != 127 && a != 128;
  }));
}

// GoogleTest does not accept a dot in a test name, so "ailen.png" becomes "ailen_png".
std::string picture_test_name(const testing::TestParamInfo<Picture>& info) {
  std::string name = info.param.file;
  std::replace(name.begin(), name.end(), '.', '_');
  return name;
}

// If the list can't be read, no case is made here, and the PictureList test is the one that fails.
INSTANTIATE_TEST_SUITE_P(Assets, AssetFile, testing::ValuesIn(read_picture_list()),
                         picture_test_name);

}  // namespace
