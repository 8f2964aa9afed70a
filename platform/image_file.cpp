// image_file.cpp: load_image, from a file on disk to a registered image.
#include <fcntl.h>
#include <stb_image.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "platform/layer.h"
#include "platform/png_check.h"
#include "platform/screen.h"

namespace {

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// The whole content of a regular file of at most `limit` bytes. Opening does not block (a FIFO
// would wait for a writer), and only regular files are read: a directory, device or pipe has no
// picture in it and might never end.
std::optional<std::vector<std::uint8_t>> read_whole_file(const std::string& name,
                                                         std::size_t limit) {
  const FileDescriptor file(::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (file.get() < 0) return std::nullopt;
  struct stat status {};
  if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  if (status.st_size < 0 || static_cast<std::uintmax_t>(status.st_size) > limit) {
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(status.st_size));
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    const ssize_t got = ::read(file.get(), bytes.data() + filled, bytes.size() - filled);
    if (got < 0) return std::nullopt;
    if (got == 0) break;  // shrunk while we read: what is there is the file
    filled += static_cast<std::size_t>(got);
  }
  bytes.resize(filled);
  return bytes;
}

struct StbFree {
  void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};

// A sound PNG to 0xAARRGGBB pixels; the decoder gives 8-bit red, green, blue, alpha.
std::optional<Image> decode_png(const std::vector<std::uint8_t>& file) {
  int width = 0;
  int height = 0;
  int channels_in_file = 0;
  const std::unique_ptr<stbi_uc, StbFree> rgba(stbi_load_from_memory(
      file.data(), static_cast<int>(file.size()), &width, &height, &channels_in_file, 4));
  if (!rgba) return std::nullopt;
  Image image;
  image.width = width;
  image.height = height;
  image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  const stbi_uc* source = rgba.get();
  for (Pixel& pixel : image.pixels) {
    pixel = Pixel{source[3]} << 24 | Pixel{source[0]} << 16 | Pixel{source[1]} << 8 | source[2];
    source += 4;
  }
  return image;
}

}  // namespace

ImageHandle load_image(std::string_view file_name) {
  // A name with a NUL in it would open some other, shorter name.
  if (file_name.empty() || file_name.find('\0') != std::string_view::npos) return -1;
  try {
    const std::optional<std::vector<std::uint8_t>> file =
        read_whole_file(std::string(file_name), kMaxPngFileBytes);
    // PNG is the one format read (see stb_image.c), known by its signature.
    if (!file || !png_is_sound(*file)) return -1;
    std::optional<Image> image = decode_png(*file);
    if (!image) return -1;
    return add_image(std::move(*image));
  } catch (const std::bad_alloc&) {
    return -1;
  }
}
