/*
 * Loads pictures once per path and keeps them, failures included, until the cache is cleared.
 * Pixels stay in memory until a texture provider turns them into a texture.
 */
#include "engine/ui/Sprite.h"

#include <stb_image.h>

#include <filesystem>

#include "engine/runtime/Content.h"
#include "engine/runtime/Log.h"

namespace eng {

namespace {

// Sprite paths come from content files; keep them inside the content root.
bool SafeRelative(const std::string& path) {
  if (path.empty()) return false;
  std::filesystem::path p(path);
  if (p.is_absolute() || p.has_root_name()) return false;
  // Compared part by part, so "ui/../a.png" is refused while a name such as "a..b.png" passes.
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}

}  // namespace

const Sprite* SpriteCache::Load(const std::string& path) {
  auto it = cache_.find(path);
  // A null entry is a remembered failure: it returns here without touching the disk or logging
  // again.
  if (it != cache_.end()) return it->second.get();
  std::unique_ptr<Sprite> sprite;
  if (!SafeRelative(path)) {
    Log::Error("Sprite path must stay inside the content folder: '" + path + "'");
  } else {
    std::string file = Content::Path(path).string();
    int w = 0, h = 0, n = 0;
    // The final 4 asks for RGBA whatever the file holds, which the size computed for the copy
    // below relies on.
    unsigned char* pixels = stbi_load(file.c_str(), &w, &h, &n, 4);
    if (!pixels) {
      Log::Error("Sprite not loaded: " + Content::Display(file) + " (" +
                 (stbi_failure_reason() ? stbi_failure_reason() : "unknown") + ")");
    } else {
      sprite = std::make_unique<Sprite>();
      sprite->path = path;
      sprite->width = w;
      sprite->height = h;
      sprite->rgba.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
      stbi_image_free(pixels);
    }
  }
  // The map owns sprites through pointers, so addresses handed out survive later insertions.
  return cache_.emplace(path, std::move(sprite)).first->second.get();
}

void* SpriteCache::TextureOf(const Sprite& s) {
  if (!s.texture && provider_) {
    auto it = cache_.find(s.path);
    if (it != cache_.end() && it->second) {
      // The parameter is const, so the texture is written through the cache's own entry for that
      // path.
      Sprite& sprite = *it->second;
      sprite.texture = provider_(s);
      // The GPU holds the picture now; the size stays for layout.
      if (sprite.texture) std::vector<unsigned char>().swap(sprite.rgba);
    }
  }
  return s.texture;
}

}  // namespace eng
