#pragma once
// Text metrics of the UI fonts (DejaVu Sans and its bold face), read with
// stb_truetype so layout works headless and matches what ImGui draws from
// the same files. A missing font file falls back to fixed estimates.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

class FontFace {
 public:
  explicit FontFace(const std::string& path);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  // The shared faces; loaded on first use.
  static const FontFace& Regular();
  static const FontFace& Bold();
  static std::string RegularPath();
  static std::string BoldPath();

  bool loaded() const { return info_ != nullptr; }
  const std::string& path() const { return path_; }
  // Horizontal advance of one code point at a pixel height.
  float Advance(char32_t cp, float pixelHeight) const;
  // Lines are one pixel height apart, as ImGui draws them.
  float LineHeight(float pixelHeight) const { return pixelHeight; }

 private:
  struct Info;
  std::string path_;
  std::vector<unsigned char> data_;
  std::unique_ptr<Info> info_;
  float unitsPerPixelHeight_ = 1;  // font units for a pixel height of 1
  mutable std::unordered_map<char32_t, int> advances_;
};

}  // namespace eng
