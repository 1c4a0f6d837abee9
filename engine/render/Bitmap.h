#pragma once
// RGBA8 pictures on the CPU: PNG files in and out (stb_image, stb_image_write).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace eng {

struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // RGBA, rows top to bottom

  bool empty() const { return width <= 0 || height <= 0; }
  // The pixel at (x, y) from the top-left; zeros outside the image.
  void At(int x, int y, std::uint8_t out[4]) const;
  // Turns rows bottom-to-top (as OpenGL reads them) into top-to-bottom.
  void FlipRows();

  // False (with the reason in `error`) for a missing or undecodable file.
  static bool Load(const std::filesystem::path& file, Bitmap& out, std::string& error);
  // False (with the reason in `error`) when the file cannot be written.
  bool SavePng(const std::filesystem::path& file, std::string& error) const;
};

}  // namespace eng
