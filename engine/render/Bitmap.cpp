/*
 * Holds a picture as one tightly packed RGBA byte vector, filled by Load and written out by
 * SavePng. FlipRows and At work on the same bytes and rely on pixels holding width * height * 4 of
 * them.
 */
#include "engine/render/Bitmap.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>

namespace eng {

void Bitmap::At(int x, int y, std::uint8_t out[4]) const {
  if (x < 0 || y < 0 || x >= width || y >= height) {
    std::memset(out, 0, 4);
    return;
  }
  // Four bytes per pixel, row after row: in a picture 4 wide, (1, 2) starts at byte (2 * 4 + 1) *
  // 4 = 36.
  std::memcpy(out, &pixels[(static_cast<size_t>(y) * width + x) * 4], 4);
}

void Bitmap::FlipRows() {
  const size_t stride = static_cast<size_t>(width) * 4;
  std::vector<std::uint8_t> row(stride);
  // Swaps rows from the outside in; with 5 rows, 0 and 4 then 1 and 3, and the middle row stays.
  for (int y = 0; y < height / 2; ++y) {
    std::uint8_t* a = &pixels[y * stride];
    std::uint8_t* b = &pixels[(height - 1 - y) * stride];
    std::memcpy(row.data(), a, stride);
    std::memcpy(a, b, stride);
    std::memcpy(b, row.data(), stride);
  }
}

bool Bitmap::Load(const std::filesystem::path& file, Bitmap& out, std::string& error) {
  int w = 0, h = 0, channels = 0;
  // The final 4 makes stb deliver RGBA whatever the file stores. On failure `out` keeps its old
  // picture.
  stbi_uc* data = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
  if (!data) {
    const char* why = stbi_failure_reason();
    error = file.string() + ": cannot read image (" + (why ? why : "unknown reason") + ")";
    return false;
  }
  out.width = w;
  out.height = h;
  out.pixels.assign(data, data + static_cast<size_t>(w) * h * 4);
  stbi_image_free(data);
  return true;
}

bool Bitmap::SavePng(const std::filesystem::path& file, std::string& error) const {
  if (empty() || pixels.size() < static_cast<size_t>(width) * height * 4) {
    error = "nothing to save";
    return false;
  }
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (!stbi_write_png(file.string().c_str(), width, height, 4, pixels.data(), width * 4)) {
    error = file.string() + ": cannot write the PNG file";
    return false;
  }
  return true;
}

}  // namespace eng
