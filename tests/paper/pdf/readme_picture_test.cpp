// The README's pictures of a paper test show what the export makes now: a version's first page
// and the answer key's page are rendered again as make readme-picture renders them, and their
// pixels are compared with the pictures'.

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <tuple>

#include "tests/support/files.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace {

using Image = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

Image read_png(const std::string& file) {
  Image image(cairo_image_surface_create_from_png(file.c_str()), cairo_surface_destroy);
  EXPECT_EQ(cairo_surface_status(image.get()), CAIRO_STATUS_SUCCESS) << file;
  return image;
}

// How many pixels differ from the other image's by more than antialiasing would.
std::size_t differing_pixels(cairo_surface_t* a, cairo_surface_t* b) {
  constexpr int kTolerance = 48;  // of 255, in any channel
  const int width = cairo_image_surface_get_width(a), height = cairo_image_surface_get_height(a);
  std::size_t differing = 0;
  for (int y = 0; y < height; ++y) {
    const auto* row_a =
        reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(a) + y * cairo_image_surface_get_stride(a));
    const auto* row_b =
        reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(b) + y * cairo_image_surface_get_stride(b));
    for (int x = 0; x < width; ++x)
      for (int shift = 0; shift < 32; shift += 8) {
        const int channel_a = static_cast<int>(row_a[x] >> shift & 0xFF);
        const int channel_b = static_cast<int>(row_b[x] >> shift & 0xFF);
        if (std::abs(channel_a - channel_b) > kTolerance) {
          ++differing;
          break;
        }
      }
  }
  return differing;
}

TEST(ReadmePicture, ShowsAVersionsPageAndTheKeysPageAsTheExportMakesThemNow) {
  testing_support::TempDir dir;
  const auto rendered =
      testing_support::run_process({QB_README_PICTURE_SCRIPT, QUILL_PROGRAM, "version.png", "key.png"});
  ASSERT_EQ(rendered.exit_status, 0) << rendered.err;
  const char* remedy = "make readme-picture renders it again (and git shows the change to commit)";
  const std::string readme = testing_support::read_bytes(QB_README);
  for (const auto& [now_file, pictured_file, shown] : {std::tuple{"version.png", QB_README_PICTURE, "(paper-test.png)"},
                                                      {"key.png", QB_README_KEY_PICTURE, "(paper-key.png)"}}) {
    SCOPED_TRACE(pictured_file);
    const Image now = read_png(now_file);
    const Image pictured = read_png(pictured_file);
    ASSERT_EQ(cairo_image_surface_get_width(now.get()), cairo_image_surface_get_width(pictured.get())) << remedy;
    ASSERT_EQ(cairo_image_surface_get_height(now.get()), cairo_image_surface_get_height(pictured.get())) << remedy;
    // A few pixels of antialiasing may differ from one rasteriser to another; a changed digit is more.
    EXPECT_LE(differing_pixels(now.get(), pictured.get()), 10u) << remedy;
    EXPECT_NE(readme.find(shown), std::string::npos) << "the README does not show the picture";
  }
}

}  // namespace
