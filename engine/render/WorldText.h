#pragma once
// A short text floating in the world at its object (damage numbers). It
// always faces the screen, keeps its size on screen whatever the distance,
// and draws over the 3D scene but under the UI, so a number is never hidden
// behind the body it belongs to. Sizes are points of a screen 720 points
// high and grow with the real screen's height, as the HUD does, so a number
// reads the same on a phone as on a monitor.
#include <string>
#include <vector>

#include "engine/render/Overlay.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Fields.h"
#include "engine/runtime/Math.h"
#include "engine/runtime/World.h"

namespace eng {

class Camera;
class Renderer;

class WorldText : public Component {
 public:
  std::string text;
  Vec3 offset{0};       // from the object's position, in world units
  float fontSize = 40;  // points on a 720-point-high screen
  Color color = Color::White();
  Color outlineColor{0, 0, 0, 0.85f};
  float outlineWidth = 2.5f;  // points on a 720-point-high screen; 0 for none
  bool bold = true;
  float alpha = 1;  // multiplies both colours' alpha; fades the text

  Vec3 anchor() const;  // the text's centre in world space

  void OnEnable() override;
  void OnDisable() override;
  static void Reflect(FieldList<WorldText>& f);
};

// A text as it goes on screen this frame.
struct WorldTextItem {
  const WorldText* source = nullptr;
  Vec2 centre{0};  // screen points, origin top-left
  float size = 0;  // font size in screen points
  float outline = 0;
  Color color;
  Color outlineColor;
  float depth = 0;  // distance in front of the camera
};

// The world texts of one world and the one overlay that draws them.
class WorldTextLayer : public WorldService {
 public:
  // The UI draws at 100: panels and the HUD cover the numbers.
  static constexpr int kOverlayOrder = 50;
  static constexpr float kReferenceHeight = 720;

  explicit WorldTextLayer(World& world);
  ~WorldTextLayer() override;

  void Add(WorldText* t);
  void Remove(WorldText* t);
  const std::vector<WorldText*>& texts() const { return texts_; }

  // The visible texts for `camera` on a screen of `screenSize` points, far
  // to near so the nearest draws last. Texts behind the camera, beyond its
  // far plane, empty or fully faded are left out.
  static void Layout(const std::vector<WorldText*>& texts, const Camera& camera, Vec2 screenSize,
                     std::vector<WorldTextItem>& out);

 private:
  void Draw(ImDrawList* drawList, Vec2 screenSize);

  World& world_;
  OverlayId overlay_ = 0;
  std::vector<WorldText*> texts_;
  std::vector<WorldTextItem> items_;  // reused each frame
};

}  // namespace eng
