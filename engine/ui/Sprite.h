#pragma once
// Sprites: RGBA pixels read from PNG files under the content folder, and
// the GPU texture the window layer made of them (when there is one).
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

struct Sprite {
  std::string path;
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgba;
  void* texture = nullptr;  // an ImTextureID once uploaded
};

class SpriteCache {
 public:
  // A PNG by its path under the content root ("ui/icons/coin.png"). A
  // missing or broken file, or a path leaving the content folder, gives
  // null and one error log; later calls for it stay quiet.
  const Sprite* Load(const std::string& path);
  // Uploads a sprite's pixels and returns its ImTextureID; installed by the
  // window layer. Without it sprites draw as flat colour.
  using TextureProvider = std::function<void*(const Sprite&)>;
  void SetTextureProvider(TextureProvider p) { provider_ = std::move(p); }
  void* TextureOf(const Sprite& s);
  void Clear() {
    cache_.clear();
    ++generation_;
  }
  // Changes whenever sprites handed out before may be gone (Clear).
  unsigned generation() const { return generation_; }

 private:
  unsigned generation_ = 0;
  std::unordered_map<std::string, std::unique_ptr<Sprite>> cache_;
  TextureProvider provider_;
};

}  // namespace eng
