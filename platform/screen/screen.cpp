// screen.cpp: the screen, the registry of loaded images, and drawing images onto the screen.
// It knows nothing of text: the text grid paints onto the screen, never the other way round.
#include "platform/screen/screen.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <deque>

#include "platform/run_control/run_requests.h"
#include "platform/run_control/runtime_errors.h"
#include "platform/screen/blend.h"
#include "platform/testing.h"

namespace {

// A stretch of one image row whose pixels all draw the same way. Rows are cut into runs once,
// when the image is registered, so that drawing copies opaque runs whole, blends the others
// several pixels at a time, and never looks at a transparent pixel (those make no run at all).
struct Run {
  int row;
  int start;
  int end;  // one past the run's last pixel
  bool opaque;
};

struct RegisteredImage {
  Image image;
  std::vector<Run> runs;               // every row's runs, row after row
  std::vector<std::size_t> row_begin;  // row r's runs are [row_begin[r], row_begin[r + 1])
  bool opaque = false;                 // every pixel opaque: each row one run, copied whole
};

std::mutex images_mutex;
// A deque keeps every element where it is as it grows: find_image's pointers stay valid.
std::deque<RegisteredImage> images;

Image the_screen;
std::atomic<std::uint64_t> changes{0};

// Called with screen_mutex() held, so no two calls overlap: a plain increment, no locked one.
void count_change() {
  changes.store(changes.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
}

RegisteredImage register_runs(Image image) {
  RegisteredImage registered{std::move(image), {}, {}};
  const Image& source = registered.image;
  registered.row_begin.reserve(static_cast<std::size_t>(source.height) + 1);
  for (int y = 0; y < source.height; ++y) {
    registered.row_begin.push_back(registered.runs.size());
    const Pixel* row = source.pixels.data() + static_cast<std::size_t>(y) * source.width;
    int x = 0;
    while (x < source.width) {
      const Pixel alpha = row[x] >> 24;
      const int start = x;
      if (alpha == 0) {
        while (x < source.width && row[x] >> 24 == 0) ++x;
        continue;
      }
      const bool opaque = alpha == 255;
      while (x < source.width && row[x] >> 24 != 0 && (row[x] >> 24 == 255) == opaque) ++x;
      registered.runs.push_back(Run{y, start, x, opaque});
    }
  }
  registered.row_begin.push_back(registered.runs.size());
  registered.opaque = std::all_of(registered.runs.begin(), registered.runs.end(),
                                  [&](const Run& run) {
                                    return run.opaque && run.start == 0 && run.end == source.width;
                                  }) &&
                      registered.runs.size() == static_cast<std::size_t>(source.height);
  return registered;
}

const RegisteredImage* find_registered(ImageHandle handle) {
  // -2 names the first image, -3 the second, and so on; widened so that no handle overflows.
  const std::int64_t index = -std::int64_t{2} - handle;
  std::lock_guard lock(images_mutex);
  if (index < 0 || index >= static_cast<std::int64_t>(images.size())) return nullptr;
  return &images[static_cast<std::size_t>(index)];
}

// Ties to even, for a value already known to lie within int's range. Truncation toward zero
// leaves a remainder that is exact in float for every float.
inline int round_within_range(float value) {
  std::int64_t whole = static_cast<std::int64_t>(value);
  const float rest = value - static_cast<float>(whole);
  const bool odd = (whole & 1) != 0;
  if (rest > 0.5f || (rest == 0.5f && odd)) ++whole;
  if (rest < -0.5f || (rest == -0.5f && odd)) --whole;
  return static_cast<int>(whole);
}

// Sets every pixel to `value` with the C library's fill of 32-bit units, which is to pixels what
// memset is to bytes: as fast as a memset of the same bytes, where a plain loop is far slower.
// The browser's C library is built without vector instructions and fills one pixel at a time, so
// there the compiler's own loop, which fills a vector register at a time, does it; so it does on
// Windows, where wchar_t has 16 bits.
void fill_pixels(std::vector<Pixel>& pixels, Pixel value) {
#if !defined(__wasm_simd128__)
  if constexpr (sizeof(wchar_t) == sizeof(Pixel)) {
    std::wmemset(reinterpret_cast<wchar_t*>(pixels.data()), static_cast<wchar_t>(value),
                 pixels.size());
    return;
  }
#endif
  std::fill(pixels.begin(), pixels.end(), value);
}

// An opaque run is copied whole, any other blended.
inline void draw_run(const Pixel* source, Pixel* target, std::size_t count, bool opaque) {
  if (opaque) {
    std::memcpy(target, source, count * sizeof(Pixel));
  } else {
    blend_span(source, target, count);
  }
}

// Draws `image` with its top-left corner at screen pixel (left, top), cut to the screen.
void draw_clipped(const RegisteredImage& registered, std::int64_t left, std::int64_t top,
                  Image& screen) {
  const Image& image = registered.image;
  // The visible part, in image coordinates: [first_x, end_x) x [first_y, end_y).
  const std::int64_t first_x = std::max<std::int64_t>(0, -left);
  const std::int64_t first_y = std::max<std::int64_t>(0, -top);
  const std::int64_t end_x = std::min<std::int64_t>(image.width, screen.width - left);
  const std::int64_t end_y = std::min<std::int64_t>(image.height, screen.height - top);
  if (first_x >= end_x || first_y >= end_y) return;

  // One pass over the runs of the visible rows, without a loop per row: a sprite's rows are
  // short, and the bookkeeping of each would cost as much as copying it.
  const Pixel* source = image.pixels.data();
  Pixel* target = screen.pixels.data();
  if (first_x == 0 && first_y == 0 && end_x == image.width && end_y == image.height) {
    // Wholly on the screen, as sprites nearly always are: every run whole, nothing to cut.
    Pixel* origin = target + (top * screen.width + left);
    if (registered.opaque) {
      // Row after row of known width, without looking at a run.
      const auto row_bytes = static_cast<std::size_t>(image.width) * sizeof(Pixel);
      for (std::int64_t y = 0; y < image.height; ++y) {
        std::memcpy(origin + y * screen.width, source + y * image.width, row_bytes);
      }
      return;
    }
    for (const Run& run : registered.runs) {
      const Pixel* run_source = source + (run.row * std::int64_t{image.width} + run.start);
      Pixel* run_target = origin + (run.row * std::int64_t{screen.width} + run.start);
      draw_run(run_source, run_target, static_cast<std::size_t>(run.end - run.start), run.opaque);
    }
    return;
  }
  const std::size_t runs_end = registered.row_begin[static_cast<std::size_t>(end_y)];
  for (std::size_t r = registered.row_begin[static_cast<std::size_t>(first_y)]; r < runs_end; ++r) {
    const Run& run = registered.runs[r];
    const std::int64_t from = std::max<std::int64_t>(run.start, first_x);
    const std::int64_t to = std::min<std::int64_t>(run.end, end_x);
    if (from >= to) continue;
    const Pixel* run_source = source + run.row * std::int64_t{image.width} + from;
    Pixel* run_target = target + ((top + run.row) * screen.width + left + from);
    draw_run(run_source, run_target, static_cast<std::size_t>(to - from), run.opaque);
  }
}

}  // namespace

std::mutex& screen_mutex() {
  static std::mutex mutex;
  return mutex;
}

Image& screen_image() {
  count_change();
  return the_screen;
}

std::uint64_t screen_changes() {
  return changes.load(std::memory_order_relaxed);
}

const Image* find_image(ImageHandle handle) {
  const RegisteredImage* registered = find_registered(handle);
  return registered == nullptr ? nullptr : &registered->image;
}

ImageHandle add_image(Image image) {
  // An image whose pixels do not fill its size would be read past its end when drawn.
  if (image.width < 0 || image.height < 0 ||
      image.pixels.size() !=
          static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height)) {
    return -1;
  }
  RegisteredImage registered = register_runs(std::move(image));
  std::lock_guard lock(images_mutex);
  // The last handle an int32 can hold is INT32_MIN.
  if (images.size() > static_cast<std::size_t>(INT32_MAX) - 1) return -1;
  images.push_back(std::move(registered));
  return static_cast<ImageHandle>(-2 - static_cast<std::int64_t>(images.size() - 1));
}

void copy_screen(Image& destination) {
  std::lock_guard lock(screen_mutex());
  destination.width = the_screen.width;
  destination.height = the_screen.height;
  // assign() reuses the destination's memory once it has the screen's size.
  destination.pixels.assign(the_screen.pixels.begin(), the_screen.pixels.end());
}

int round_to_even(float value) {
  // NaN names no number at all; beyond int's range the nearest int is its end.
  if (std::isnan(value)) return 0;
  if (value >= 2147483648.0f) return INT_MAX;
  if (value <= -2147483648.0f) return INT_MIN;
  return round_within_range(value);
}

void replace_screen(int width, int height) {
  Image screen;
  screen.width = width;
  screen.height = height;
  screen.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  std::lock_guard lock(screen_mutex());
  the_screen = std::move(screen);
  count_change();
}

void fill_screen(Pixel colour) {
  std::lock_guard lock(screen_mutex());
  fill_pixels(the_screen.pixels, colour);
  count_change();
}

void draw_image(float x, float y, ImageHandle image, unsigned error_line) {
  obey_stop_and_pause();
  const RegisteredImage* registered = find_registered(image);
  if (registered == nullptr) {
    raise_runtime_error(kErrorInvalidHandle, error_line);
    return;
  }
  // A position that is not a number names no pixel.
  if (std::isnan(x) || std::isnan(y)) return;
  std::lock_guard lock(screen_mutex());
  draw_clipped(*registered, round_to_even(x), round_to_even(y), the_screen);
  count_change();
}

void reset_screen_for_tests() {
  {
    std::lock_guard lock(screen_mutex());
    the_screen = Image{};
  }
  std::lock_guard lock(images_mutex);
  images.clear();
}
