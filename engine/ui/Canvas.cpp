/*
 * Turns a canvas's mode and scale settings into a size in canvas units and a matrix from root
 * space to screen points. Awake ties the canvas to a RectTransform, adding one if needed, and
 * enabling or disabling it enters or leaves the UiSystem. The scale factor feeds canvasSize, which
 * feeds WorldQuad and canvasToScreen; these are worked out afresh on each call, so changed
 * settings need no refresh.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiParts.h"
#include "engine/ui/UiSystem.h"

namespace eng {

void Canvas::Awake() {
  RectTransform* rt = UiRectOf(gameObject());
  if (!rt) rt = gameObject()->AddComponent<RectTransform>();
  rt->canvas_ = this;
  rect_ = rt;
}

UiSystem& Canvas::ui() const {
  // The world's UI lives as long as the world, so it can be remembered.
  if (!ui_) ui_ = &world().Service<UiSystem>();
  return *ui_;
}

void Canvas::OnEnable() { ui().RegisterCanvas(this); }

void Canvas::OnDisable() {
  if (UiSystem* u = world().FindService<UiSystem>()) u->UnregisterCanvas(this);
}

bool Canvas::isRootCanvas() const {
  const RectTransform* rt = rect_ ? rect_.get() : nullptr;
  if (!rt) {
    // Until Awake has filled rect_, the parent object decides: no parent, or one without a UI
    // rectangle, makes this a root.
    Transform* p = transform().parent();
    return !p || !UiRectOf(p->gameObject());
  }
  return rt->parentRect() == nullptr;
}

float Canvas::effectiveScaleFactor() const {
  float s = 1;
  if (scaleMode == CanvasScaleMode::ConstantPixelSize) {
    s = scaleFactor;
  } else {
    Vec2 screen = ui().screenSize();
    if (referenceResolution.x > 0 && referenceResolution.y > 0 && screen.x > 0 && screen.y > 0) {
      // Blending logarithms lets opposite ratios cancel: a screen twice as wide and half as high
      // gives 1 and -1, so a match of 0.5 yields 2^0 = 1, not the 1.25 of a plain average.
      float lw = std::log2(screen.x / referenceResolution.x);
      float lh = std::log2(screen.y / referenceResolution.y);
      s = std::exp2(lw + (lh - lw) * Mathf::Clamp01(matchWidthOrHeight));
    }
  }
  // A zero or broken factor would make every rectangle infinite.
  return (std::isfinite(s) && s > 1e-4f) ? s : 1.0f;
}

Vec2 Canvas::canvasSize() const {
  if (renderMode == CanvasRenderMode::WorldSpace) {
    const RectTransform* rt = rect_ ? rect_.get() : UiRectOf(gameObject());
    return rt ? glm::max(rt->sizeDelta, Vec2(0)) : Vec2(0);
  }
  return ui().screenSize() / effectiveScaleFactor();
}

bool Canvas::WorldQuad(UiQuad& quad) const {
  const RectTransform* rt = rect_ ? rect_.get() : UiRectOf(gameObject());
  if (!rt) return false;
  Vec2 s = canvasSize();
  if (s.x <= 0 || s.y <= 0) return false;
  // Top-left corner relative to the pivot: a centred pivot on 200 x 100 gives (-100, -50).
  Vec2 lo = -rt->pivot * s;
  const Vec2 corners[4] = {lo, {lo.x + s.x, lo.y}, lo + s, {lo.x, lo.y + s.y}};
  for (int i = 0; i < 4; ++i) {
    // UI y points down; the object's 3D plane has y up.
    Vec3 world = transform().TransformPoint(Vec3(corners[i].x, -corners[i].y, 0));
    if (!ui().Project(world, quad[i])) return false;
  }
  return true;
}

UiMatrix Canvas::canvasToScreen() const {
  const RectTransform* rt = rect_ ? rect_.get() : UiRectOf(gameObject());
  Vec2 pivot = rt ? rt->pivot : Vec2(0.5f);
  Vec2 s = canvasSize();
  if (renderMode == CanvasRenderMode::WorldSpace) {
    UiQuad q;
    if (!WorldQuad(q)) return UiMatrix(0.0f);
    // Applied right to left: move the top-left corner to the origin, shrink to a unit square,
    // project. WorldQuad has already refused zero sizes, so the division holds.
    return UnitSquareToQuad(q) * UiScale(1.0f / s) * UiTranslate(pivot * s);
  }
  return UiScale(Vec2(effectiveScaleFactor())) * UiTranslate(pivot * s);
}

bool Canvas::hasScreenMapping() const {
  if (renderMode == CanvasRenderMode::ScreenSpace) return true;
  UiQuad q;
  return WorldQuad(q);
}

}  // namespace eng
