// Tests of load_image: the PngSuite corpus against its JSON twins, and files that must be refused
// without a crash, a hang or an unbounded allocation.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/screen/png_check.h"
#include "platform/screen/screen.h"
#include "platform/testing.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// The corpus has one folder of PNG files and one of JSON files, and a file's stem is the same in
// both, so a single test parameter finds the image and its expected numbers.
const fs::path kSuite = fs::path(AILEN_TEST_DATA_DIR) / "pngsuite";

// A file that cannot be opened gives an empty vector, not an error. A missing JSON twin therefore
// shows up in load_with_twin as a size mismatch.
Bytes read_file(const fs::path& path) {
  // In text mode Windows would turn CR LF into LF and stop at 0x1A, and the PNG signature holds
  // both.
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every number in a JSON array of numbers, in order.
std::vector<int> read_json_numbers(const fs::path& path) {
  std::vector<int> numbers;
  // -1 means that no number is being read, which keeps a finished number 0 apart from no number at
  // all.
  int current = -1;
  for (const std::uint8_t byte : read_file(path)) {
    if (byte >= '0' && byte <= '9') {
      // For "[12,0]" the bytes 1 and 2 build 12, the comma stores it, 0 starts a new number and
      // the bracket stores that. Signs, fractions and exponents are not understood: the input must
      // be plain unsigned integers.
      current = (current < 0 ? 0 : current * 10) + (byte - '0');
    } else if (current >= 0) {
      // A number is stored by the first byte after it, so the last one relies on the closing
      // bracket of the array.
      numbers.push_back(current);
      current = -1;
    }
  }
  return numbers;
}

// Needs four readable bytes from `at` on. Each byte is widened before the shift, since a byte of
// 0x80 or more promoted to int would not fit after a shift by 24.
std::uint32_t big_endian(const Bytes& bytes, std::size_t at) {
  return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 |
         std::uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
}

// PngSuite names a file's bit depth in its last two characters, and its faulty files start with x.
int bit_depth(const std::string& name) {
  // The digits are read as decimal, so "08" gives 8, and stoi throws if the name does not end in a
  // number.
  return std::stoi(name.substr(name.size() - 2));
}
bool is_corrupt(const std::string& name) {
  return name[0] == 'x';
}

// Runs while the parameterised suites are being set up, not inside a test, so a missing corpus
// folder throws from there. The filter is a plain function pointer, which a lambda without
// captures converts to.
std::vector<std::string> suite_files(bool (*wanted)(const std::string&)) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(kSuite / "png")) {
    const std::string name = entry.path().stem().string();
    if (wanted(name)) names.push_back(name);
  }
  // The order of directory entries is unspecified; sorting keeps the order of the tests the same
  // on every machine.
  std::sort(names.begin(), names.end());
  return names;
}

// Puts the file's stem into the test name in place of a running index. GoogleTest accepts letters,
// digits and underscores there, so a stem with other characters would be rejected.
std::string test_name(const testing::TestParamInfo<std::string>& file) {
  return file.param;
}

class LoadImageTest : public ::testing::Test {
 protected:
  // After the reset the first image registered gets handle -2. The refusal tests rely on this when
  // they check that -2 still names nothing.
  void SetUp() override { reset_screen_for_tests(); }
};

// Loads a PngSuite file and returns its image and the RGBA numbers of its JSON twin.
class PngSuiteTest : public LoadImageTest, public ::testing::WithParamInterface<std::string> {
 protected:
  // Returns null if the load was refused or the twin has the wrong length. The checks are EXPECT
  // because ASSERT works only in functions that return void.
  const Image* load_with_twin(std::vector<int>& twin) {
    const fs::path png = kSuite / "png" / (GetParam() + ".png");
    const ImageHandle handle = load_image(png.string());
    const Image* image = find_image(handle);
    if (image == nullptr) return nullptr;
    const Bytes file = read_file(png);
    // IHDR is the first chunk: 8 signature bytes, 4 of length and 4 of type put the width at
    // offset 16 and the height at 20.
    EXPECT_EQ(static_cast<std::uint32_t>(image->width), big_endian(file, 16));
    EXPECT_EQ(static_cast<std::uint32_t>(image->height), big_endian(file, 20));
    twin = read_json_numbers(kSuite / "json" / (GetParam() + ".json"));
    EXPECT_EQ(twin.size(), image->pixels.size() * 4);
    // The caller indexes the pixels by the twin's length, so a mismatch must not hand the image
    // out.
    return twin.size() == image->pixels.size() * 4 ? image : nullptr;
  }
};

// Maps the twin's order R, G, B, A to the bit positions of an AARRGGBB pixel. For 0x44112233 index
// 0 gives 0x11 and index 3 gives 0x44.
int channel(Pixel pixel, int rgba_index) {
  constexpr int kShift[4] = {16, 8, 0, 24};
  return static_cast<int>(pixel >> kShift[rgba_index] & 0xFF);
}

// Files of up to 8 bits a sample decode to exactly their twin's numbers. The decoder keeps the top
// byte of a 16-bit sample; the twin holds the 16-bit samples, so each channel must lie within one
// step of the sample scaled to 8 bits.
using GoodFile = PngSuiteTest;
TEST_P(GoodFile, DecodesToTheRgbaOfItsJsonTwin) {
  std::vector<int> twin;
  const Image* image = load_with_twin(twin);
  ASSERT_NE(image, nullptr);
  const bool sixteen_bit = bit_depth(GetParam()) == 16;
  for (std::size_t i = 0; i < twin.size(); ++i) {
    // Number 6 of the twin, for example, is channel 2 (blue) of pixel 1.
    const int decoded = channel(image->pixels[i / 4], static_cast<int>(i % 4));
    if (sixteen_bit) {
      // 65535 / 257 is 255. A sample of 256h + l differs from its top byte h by (l - h) / 257
      // after scaling, which stays below 1: sample 255 scales to 0.992 while its top byte is 0.
      ASSERT_LT(std::abs(decoded - twin[i] / 257.0), 1.0)
          << "pixel " << i / 4 << ", channel "
          << "RGBA"[i % 4] << ", sample " << twin[i];
    } else {
      ASSERT_EQ(decoded, twin[i]) << "pixel " << i / 4 << ", channel "
                                  << "RGBA"[i % 4];
    }
  }
}
INSTANTIATE_TEST_SUITE_P(PngSuite, GoodFile,
                         testing::ValuesIn(suite_files([](const std::string& name) {
                           // The opposite of the CorruptFile filter, so each file in the folder
                           // lands in exactly one of the two suites.
                           return !is_corrupt(name);
                         })),
                         test_name);

using CorruptFile = PngSuiteTest;
TEST_P(CorruptFile, IsRefused) {
  EXPECT_EQ(load_image((kSuite / "png" / (GetParam() + ".png")).string()), -1);
  // A refused file must not leave an image behind in the registry either.
  EXPECT_EQ(find_image(-2), nullptr);
}
INSTANTIATE_TEST_SUITE_P(PngSuite, CorruptFile, testing::ValuesIn(suite_files(is_corrupt)),
                         test_name);

// A chunk's CRC covers its type and data but not its length, so for the empty IEND chunk it covers
// just these four letters.
TEST(PngCrc, MatchesTheCrcOfAnIendChunk) {
  const Bytes iend = {'I', 'E', 'N', 'D'};
  EXPECT_EQ(png_crc(iend), 0xAE426082u);
}

// Small PNG files made in the test, with correct CRCs, so that each is refused for one reason.
void append_u32(Bytes& bytes, std::uint32_t value) {
  // Most significant byte first, as PNG wants it. The shift must be signed, because the loop ends
  // when it reaches -8.
  for (int shift = 24; shift >= 0; shift -= 8)
    bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

// The length field counts the data alone, while the CRC covers type and data. An empty chunk thus
// takes 12 bytes, which the cut positions in BadContentIsRefused count on.
Bytes chunk(const char* type, const Bytes& data) {
  Bytes bytes;
  append_u32(bytes, static_cast<std::uint32_t>(data.size()));
  const Bytes typed_data = [&] {
    Bytes t(type, type + 4);
    t.insert(t.end(), data.begin(), data.end());
    return t;
  }();
  bytes.insert(bytes.end(), typed_data.begin(), typed_data.end());
  append_u32(bytes, png_crc(typed_data));
  return bytes;
}

Bytes header(std::uint32_t width, std::uint32_t height, std::uint8_t depth,
             std::uint8_t colour_type) {
  Bytes data;
  append_u32(data, width);
  append_u32(data, height);
  // Together with the two sizes these make the 13 data bytes of IHDR; the three zeros are the
  // compression, filter and interlace methods.
  data.insert(data.end(), {depth, colour_type, 0, 0, 0});
  return chunk("IHDR", data);
}

// A zlib stream of stored (uncompressed) blocks holding `raw`.
Bytes zlib_stored(const Bytes& raw) {
  // The two-byte zlib header, which is valid because 0x7801 is a multiple of 31.
  Bytes stream = {0x78, 0x01};
  std::size_t at = 0;
  // The body runs at least once, so empty input still gets the final block that a stream must
  // have.
  do {
    // A stored block has a 16-bit length. The 1 << 20 bytes of a later test therefore take 17
    // blocks, the last holding 16 bytes.
    const std::size_t length = std::min<std::size_t>(raw.size() - at, 65535);
    const bool last = at + length == raw.size();
    stream.push_back(last ? 1 : 0);
    stream.push_back(static_cast<std::uint8_t>(length));
    stream.push_back(static_cast<std::uint8_t>(length >> 8));
    // The length is followed by its complement, both low byte first: 9 bytes give 09 00 F6 FF.
    stream.push_back(static_cast<std::uint8_t>(~length));
    stream.push_back(static_cast<std::uint8_t>(~length >> 8));
    stream.insert(stream.end(), raw.begin() + at, raw.begin() + at + length);
    at += length;
  } while (at < raw.size());
  // Adler-32 of the uncompressed bytes. For the bytes 0, 1 the sums end at a = 2 and b = 3, giving
  // 0x00030002. Unlike the block lengths it is stored high byte first.
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  for (const std::uint8_t byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  append_u32(stream, b << 16 | a);
  return stream;
}

// Joins the chunks as given and checks nothing, so a test can leave one out or swap two.
Bytes png(std::initializer_list<Bytes> chunks) {
  Bytes file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  for (const Bytes& c : chunks) file.insert(file.end(), c.begin(), c.end());
  return file;
}

// Rows of 8-bit grey pixels, each row led by filter type 0.
Bytes grey_rows(std::uint32_t width, std::uint32_t height) {
  Bytes raw;
  for (std::uint32_t y = 0; y < height; ++y) {
    raw.push_back(0);
    // The grey value is the row number, so 3 x 2 gives 00 00 00 00, 00 01 01 01: 8 bytes with the
    // filter bytes.
    raw.insert(raw.end(), width, static_cast<std::uint8_t>(y));
  }
  return raw;
}

// The raw data is passed apart from the size, so that a test can make the two disagree.
Bytes grey_png(std::uint32_t width, std::uint32_t height, const Bytes& raw) {
  return png({header(width, height, 8, 0), chunk("IDAT", zlib_stored(raw)), chunk("IEND", {})});
}

class LoadFileTest : public LoadImageTest {
 protected:
  fs::path write(const Bytes& bytes) {
    // One file per test, so that tests run side by side never share one.
    const fs::path path = fs::path(testing::TempDir()) /
                          (std::string("ailen_") +
                           testing::UnitTest::GetInstance()->current_test_info()->name() + ".png");
    // The temporary stream is closed at the end of the statement, so the bytes are on file before
    // load_image opens it. Truncating matters because the cases of one test reuse the path, and a
    // longer earlier file would leave its tail.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path;
  }
};

// Colour type 6 stores R, G, B, A in the file while a Pixel has alpha on top: 11 22 33 44 becomes
// 0x44112233. The leading 0 is the row's filter type.
TEST_F(LoadFileTest, AMadePngDecodesToAarrggbb) {
  const Bytes raw = {0, 0x11, 0x22, 0x33, 0x44, 0xAA, 0xBB, 0xCC, 0xFF};
  const ImageHandle handle = load_image(
      write(png({header(2, 1, 8, 6), chunk("IDAT", zlib_stored(raw)), chunk("IEND", {})}))
          .string());
  ASSERT_NE(find_image(handle), nullptr);
  EXPECT_EQ(find_image(handle)->pixels, (std::vector<Pixel>{0x44112233, 0xFFAABBCC}));
}

TEST_F(LoadFileTest, TheLargestAcceptedSideDecodes) {
  const ImageHandle handle = load_image(write(grey_png(4096, 2, grey_rows(4096, 2))).string());
  ASSERT_NE(find_image(handle), nullptr);
  EXPECT_EQ(find_image(handle)->width, 4096);
  // The last pixel is in row 1, whose grey is 1; an image without alpha comes out opaque.
  EXPECT_EQ(find_image(handle)->pixels.back(), 0xFF010101u);
}

TEST_F(LoadFileTest, BadContentIsRefused) {
  // 76 bytes long: signature to 8, IHDR to 33, IDAT to 64, IEND to 76. The cuts and flips below
  // are placed by this layout: byte 29 is the first of the IHDR CRC, and byte 56 is among the IDAT
  // data, just before its CRC.
  const Bytes good = grey_png(3, 2, grey_rows(3, 2));
  const auto cut = [&good](std::size_t length) {
    return Bytes(good.begin(), good.begin() + length);
  };
  // The CRC is not computed anew, so the change contradicts it.
  const auto with_byte_flipped = [&good](std::size_t at) {
    Bytes bad = good;
    bad[at] ^= 0x01;
    return bad;
  };
  const Bytes idat = chunk("IDAT", zlib_stored(grey_rows(3, 2)));
  const Bytes iend = chunk("IEND", {});
  // Enough data for one pixel, paired below with headers that claim far more, so the files stay
  // tiny.
  const Bytes small_idat = chunk("IDAT", zlib_stored(grey_rows(1, 1)));
  Bytes one_byte_too_many = grey_rows(3, 2);
  one_byte_too_many.push_back(0);
  Bytes one_byte_too_few = grey_rows(3, 2);
  one_byte_too_few.pop_back();
  struct Case {
    const char* what;
    Bytes file;
  };
  // 30000 x 17000 at four bytes a pixel is 2,040,000,000 bytes, which still fits a signed 32-bit
  // integer. A check that caught only overflow would let it through.
  const Case cases[] = {
      {"empty", {}},
      {"signature only", cut(8)},
      {"cut inside IHDR", cut(20)},
      {"cut inside IDAT", cut(good.size() - 20)},
      {"cut before IEND", cut(good.size() - 12)},
      {"IHDR CRC wrong", with_byte_flipped(8 + 8 + 13)},
      {"IDAT data changed, CRC not", with_byte_flipped(good.size() - 12 - 8)},
      {"signature byte changed", with_byte_flipped(1)},
      {"not a PNG", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0}},
      {"IDAT before IHDR", png({idat, header(3, 2, 8, 0), iend})},
      {"no IDAT", png({header(3, 2, 8, 0), iend})},
      {"no IEND", png({header(3, 2, 8, 0), idat})},
      {"chunk type not letters", png({header(3, 2, 8, 0), chunk("ID1T", {}), idat, iend})},
      {"header 100000 x 100000", png({header(100000, 100000, 8, 0), small_idat, iend})},
      {"header 30000 x 17000", png({header(30000, 17000, 8, 6), small_idat, iend})},
      {"one pixel wider than accepted", png({header(4097, 1, 8, 0), small_idat, iend})},
      {"width 0", png({header(0, 2, 8, 0), small_idat, iend})},
      {"bit depth 16 for a palette", png({header(3, 2, 16, 3), idat, iend})},
      {"colour type 5", png({header(3, 2, 8, 5), idat, iend})},
      {"image data inflates one byte too long", grey_png(3, 2, one_byte_too_many)},
      {"image data inflates one byte short", grey_png(3, 2, one_byte_too_few)},
      {"image data is no zlib stream", png({header(3, 2, 8, 0), chunk("IDAT", {1, 2, 3}), iend})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(load_image(write(c.file).string()), -1);
  }
  EXPECT_EQ(find_image(-2), nullptr);
}

// Content that inflates far beyond the header's image: refused, without the decoder's buffer
// growing to hold it.
TEST_F(LoadFileTest, ImageDataThatInflatesFarBeyondTheImageIsRefused) {
  // A 1 x 1 grey image needs two raw bytes, a filter byte and a pixel; this stream holds
  // 1,048,576.
  EXPECT_EQ(load_image(write(grey_png(1, 1, Bytes(1 << 20, 0))).string()), -1);
}

TEST_F(LoadFileTest, NamesThatAreNoReadableFileAreRefused) {
  const fs::path folder = fs::path(testing::TempDir()) / "ailen_load_image_folder";
  fs::create_directories(folder);
  const std::string readable = write(grey_png(1, 1, grey_rows(1, 1))).string();
  // Shows that the file itself loads, so the refusal of its name with a NUL appended below is down
  // to the name.
  ASSERT_NE(load_image(readable), -1);
  struct Case {
    const char* what;
    std::string name;
  };
  // A std::string carries the NUL within its length, but a C function would stop there and open
  // the good file.
  std::vector<Case> cases = {
      {"empty name", ""},
      {"missing file", (fs::path(testing::TempDir()) / "ailen_no_such_file.png").string()},
      {"directory", folder.string()},
      {"name of a good file, a NUL and more", readable + std::string(1, '\0') + ".png"},
  };
#ifdef _WIN32
  cases.push_back({"device", "NUL"});
#else
  const fs::path fifo = fs::path(testing::TempDir()) / "ailen_load_image_fifo";
  // A FIFO left by an interrupted run would make mkfifo fail.
  fs::remove(fifo);
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  cases.push_back({"FIFO without a writer (must not hang)", fifo.string()});
  // This device never reaches an end of file, so reading it to the end would not finish.
  cases.push_back({"device", "/dev/zero"});
#endif
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(load_image(c.name), -1);
  }
#ifndef _WIN32
  fs::remove(fifo);
#endif
}

}  // namespace
