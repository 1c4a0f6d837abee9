#pragma once
// The root of a UI tree. A screen-space canvas covers the screen; its size
// in canvas units is the screen size divided by the scale factor, which is
// either fixed or follows a reference resolution. A world-space canvas is a
// rectangle (its RectTransform's sizeDelta) lying in the object's 3D plane,
// drawn through the projection the renderer hands to UiSystem.
#include "engine/runtime/Component.h"
#include "engine/runtime/Fields.h"
#include "engine/ui/UiComponent.h"
#include "engine/ui/UiTypes.h"

namespace eng {

class RectTransform;
class UiSystem;

enum class CanvasRenderMode { ScreenSpace, WorldSpace };
enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class Canvas : public UiComponent {
 public:
  unsigned uiRoles() const override { return kCanvas; }
  CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpace;
  // Higher draws on top and is hit first.
  int sortingOrder = 0;
  CanvasScaleMode scaleMode = CanvasScaleMode::ConstantPixelSize;
  float scaleFactor = 1;
  Vec2 referenceResolution{1280, 720};
  // 0 scales with the width, 1 with the height, in between blends the two.
  float matchWidthOrHeight = 0;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  bool isRootCanvas() const;
  // The scale factor in use (screen points per canvas unit).
  float effectiveScaleFactor() const;
  // The root rectangle's size in canvas units.
  Vec2 canvasSize() const;
  // Maps the root's local space (origin at its pivot) to screen points.
  UiMatrix canvasToScreen() const;
  // False for a world-space canvas the camera cannot see.
  bool hasScreenMapping() const;

  static void Reflect(FieldList<Canvas>& f) {
    f.Field("renderMode", &Canvas::renderMode)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("scaleMode", &Canvas::scaleMode)
        .Field("scaleFactor", &Canvas::scaleFactor)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
  }

 private:
  bool WorldQuad(UiQuad& quad) const;
  Handle<RectTransform> rect_;  // its own, taken when it wakes
  mutable UiSystem* ui_ = nullptr;
  UiSystem& ui() const;
};

}  // namespace eng

DINO_ENUM_NAMES(eng::CanvasRenderMode, "ScreenSpace", "WorldSpace")
DINO_ENUM_NAMES(eng::CanvasScaleMode, "ConstantPixelSize", "ScaleWithScreenSize")
