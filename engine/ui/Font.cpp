/*
 * Loads a TrueType file into memory and answers how wide a character is at a given pixel height.
 * The constructor sets info_ only once everything has worked, and Advance takes a null info_ as
 * the sign to estimate.
 */
#include "engine/ui/Font.h"

#include <stb_truetype.h>

#include <fstream>

#include "engine/runtime/Log.h"

namespace eng {

struct FontFace::Info {
  stbtt_fontinfo font;
};

namespace {
constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";
}

std::string FontFace::RegularPath() { return std::string(kFontDir) + "DejaVuSans.ttf"; }
std::string FontFace::BoldPath() { return std::string(kFontDir) + "DejaVuSans-Bold.ttf"; }

FontFace::FontFace(const std::string& path) : path_(path) {
  // Read at the file's size in one go: a buffer grown as bytes arrive ends
  // up a third larger than the font, and the font stays for the whole run.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  // The file was opened at its end, so the read position is its size; a failed open counts as 0.
  std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : 0;
  if (size > 0) {
    data_.resize(static_cast<size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(data_.data()), size)) data_.clear();
  }
  auto info = std::make_unique<Info>();
  // stb_truetype keeps a pointer into data_ instead of copying it, so data_ must stay unchanged
  // while info_ is in use.
  if (data_.empty() || !stbtt_InitFont(&info->font, data_.data(), stbtt_GetFontOffsetForIndex(data_.data(), 0))) {
    Log::Warning("UI font not found or unreadable: " + path + " (text sizes are estimated)");
    return;
  }
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info->font, &ascent, &descent, &gap);
  // Descent is negative, so this is the full height: 1900 and -500 give 2400 units, and an advance
  // of 1200 is 8 pixels at height 16.
  unitsPerPixelHeight_ = static_cast<float>(ascent - descent);
  if (unitsPerPixelHeight_ <= 0) unitsPerPixelHeight_ = 1;
  info_ = std::move(info);
}

FontFace::~FontFace() = default;

const FontFace& FontFace::Regular() {
  static FontFace face(RegularPath());
  return face;
}

const FontFace& FontFace::Bold() {
  static FontFace face(BoldPath());
  return face;
}

float FontFace::Advance(char32_t cp, float pixelHeight) const {
  if (!info_) return 0.55f * pixelHeight;
  auto it = advances_.find(cp);
  // Cached in font units, so one entry serves every pixel height.
  if (it == advances_.end()) {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&info_->font, static_cast<int>(cp), &advance, &bearing);
    it = advances_.emplace(cp, advance).first;
  }
  return it->second * pixelHeight / unitsPerPixelHeight_;
}

}  // namespace eng
