#pragma once
// A sprite (PNG under content/) or a plain colour, tinted by `color`. A
// filled image shows only part of itself: a fill amount of 0..1 cut
// horizontally, vertically or as a radial sweep (progress bars, timers).
#include <string>

#include "engine/ui/Graphic.h"

namespace eng {

struct Sprite;
class SpriteCache;

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
 public:
  // Path under the content root; empty draws the colour alone.
  std::string sprite;
  ImageType imageType = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  // Horizontal: 0 fills from the left, 1 from the right. Vertical: 0 from
  // the bottom, 1 from the top. Radial: 0 top, 1 right, 2 bottom, 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;

  float fillAmount() const { return fillAmount_; }
  // Kept within 0..1; a value that is not a number counts as 0.
  void SetFillAmount(float amount);

  const Sprite* spriteData() const;
  void Draw(ImDrawList* dl, const UiNode& node, Color tint) const override;
  Vec2 PreferredSize(float widthLimit) const override;

  static void Reflect(FieldList<Image>& f);

 private:
  float fillAmount_ = 1;
  // The sprite last found for `sprite`: drawn every frame, looked up again
  // only when the path or the cache changes.
  mutable SpriteCache* spriteCache_ = nullptr;
  mutable unsigned spriteGeneration_ = 0;
  mutable std::string spriteFound_;
  mutable const Sprite* spriteData_ = nullptr;
};

}  // namespace eng

DINO_ENUM_NAMES(eng::ImageType, "Simple", "Filled")
DINO_ENUM_NAMES(eng::FillMethod, "Horizontal", "Vertical", "Radial360")
