/*
 * Draws a rectangle, textured when a sprite is available and plain otherwise, either whole or cut
 * down to a fill amount. Draw settles the colour and sprite first, then emits one quad for simple,
 * full and straight fills, or a fan of triangles for radial ones. Texture coordinates come from a
 * point's place in the full rectangle, so a partial fill crops the picture instead of squeezing
 * it.
 */
#include "engine/ui/Image.h"

#include <imgui.h>

#include <cmath>
#include <vector>

#include "engine/runtime/World.h"
#include "engine/ui/UiSystem.h"

namespace eng {

void Image::Reflect(FieldList<Image>& f) {
  f.Inherit<Graphic>()
      .Field("sprite", &Image::sprite)
      .Field("imageType", &Image::imageType)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("fillClockwise", &Image::fillClockwise)
      .Custom("fillAmount", [](Image& img, const Json& j, LoadContext& ctx) {
        float v = 0;
        ReadField(j, v, ctx);
        img.SetFillAmount(v);
      });
}

// NaN is caught first because a clamp built on comparisons need not remove it.
void Image::SetFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : Mathf::Clamp01(amount); }

const Sprite* Image::spriteData() const {
  if (sprite.empty()) return nullptr;
  if (!spriteCache_) spriteCache_ = &world().Service<UiSystem>().sprites();
  // The remembered pointer holds only for the same name and cache generation. A null result is not
  // remembered, so a sprite that failed to load is asked for again on the next call.
  if (spriteData_ && spriteGeneration_ == spriteCache_->generation() && spriteFound_ == sprite) return spriteData_;
  spriteData_ = spriteCache_->Load(sprite);
  spriteGeneration_ = spriteCache_->generation();
  spriteFound_ = sprite;
  return spriteData_;
}

Vec2 Image::PreferredSize(float) const {
  const Sprite* s = spriteData();
  return s ? Vec2(s->width, s->height) : Vec2(-1, -1);
}

namespace {

ImVec2 Im(Vec2 v) { return ImVec2(v.x, v.y); }

// Where a ray from the centre at `angle` (radians, y down) leaves the rect.
Vec2 RectEdge(const UiRect& r, float angle) {
  Vec2 c = r.center(), d(std::cos(angle), std::sin(angle));
  float hw = r.width * 0.5f, hh = r.height * 0.5f;
  float tx = std::fabs(d.x) > 1e-6f ? hw / std::fabs(d.x) : 1e30f;
  float ty = std::fabs(d.y) > 1e-6f ? hh / std::fabs(d.y) : 1e30f;
  // The nearer edge wins. In a 200 x 100 rectangle at 45 degrees the side is 141 away and the
  // bottom 71, so the ray leaves at the centre plus (50, 50).
  return c + d * std::min(tx, ty);
}

}  // namespace

void Image::Draw(ImDrawList* dl, const UiNode& node, Color tint) const {
  UiRect r = node.local;
  if (r.empty()) return;
  ImU32 col = PackColor(color * tint);
  // The top byte is alpha; at zero nothing would show, so the sprite is not even looked up.
  if ((col >> 24) == 0) return;
  const Sprite* s = spriteData();
  void* tex = s ? spriteCache_->TextureOf(*s) : nullptr;
  auto uvOf = [&](Vec2 p) { return ImVec2((p.x - r.x) / r.width, (p.y - r.y) / r.height); };
  auto quad = [&](UiRect q) {
    Vec2 a{q.x, q.y}, b{q.x + q.width, q.y}, c{q.x + q.width, q.y + q.height}, d{q.x, q.y + q.height};
    if (tex)
      dl->AddImageQuad(reinterpret_cast<ImTextureID>(tex), Im(node.ToScreen(a)), Im(node.ToScreen(b)),
                       Im(node.ToScreen(c)), Im(node.ToScreen(d)), uvOf(a), uvOf(b), uvOf(c), uvOf(d), col);
    else
      dl->AddQuadFilled(Im(node.ToScreen(a)), Im(node.ToScreen(b)), Im(node.ToScreen(c)), Im(node.ToScreen(d)), col);
  };

  if (imageType == ImageType::Simple || fillAmount_ >= 1.0f) {
    quad(r);
    return;
  }
  if (fillAmount_ <= 0) return;
  if (fillMethod == FillMethod::Horizontal) {
    float w = r.width * fillAmount_;
    quad({fillOrigin == 1 ? r.x + r.width - w : r.x, r.y, w, r.height});
    return;
  }
  if (fillMethod == FillMethod::Vertical) {
    float h = r.height * fillAmount_;
    // With y down, filling from the bottom moves the top edge: height 100 at 0.25 starts 75 below
    // the top.
    quad({r.x, fillOrigin == 1 ? r.y : r.y + r.height - h, r.width, h});
    return;
  }
  // Radial: a fan from the centre, through every corner the sweep passes.
  const float start = (-90.0f + 90.0f * (fillOrigin & 3)) * Mathf::Deg2Rad;
  // Positive angles turn clockwise because y points down. Origin 0 starts at the top, 1 at the
  // right, 2 at the bottom and 3 at the left.
  const float sweep = fillAmount_ * 2 * Mathf::PI * (fillClockwise ? 1.0f : -1.0f);
  std::vector<Vec2> pts{RectEdge(r, start)};
  const float cornerAngles[4] = {std::atan2(r.y - r.center().y, r.x - r.center().x),
                                 std::atan2(r.y - r.center().y, r.x + r.width - r.center().x),
                                 std::atan2(r.y + r.height - r.center().y, r.x + r.width - r.center().x),
                                 std::atan2(r.y + r.height - r.center().y, r.x - r.center().x)};
  std::vector<float> passes;
  for (float ca : cornerAngles) {
    float rel = ca - start;
    if (fillClockwise) {
      while (rel < 0) rel += 2 * Mathf::PI;
      // Only corners strictly inside the sweep become fan points. On a square, a clockwise quarter
      // from the top passes just the top-right corner, at 45 degrees, which gives two triangles.
      if (rel < sweep) passes.push_back(rel);
    } else {
      while (rel > 0) rel -= 2 * Mathf::PI;
      if (rel > sweep) passes.push_back(rel);
    }
  }
  // The corners were tested in a fixed order from the top-left; the fan needs them in sweep order
  // or its triangles would overlap.
  std::sort(passes.begin(), passes.end(), [&](float a, float b) { return fillClockwise ? a < b : a > b; });
  for (float rel : passes) pts.push_back(RectEdge(r, start + rel));
  pts.push_back(RectEdge(r, start + sweep));
  Vec2 c = r.center();
  // The Prim calls below take no texture argument and draw with the current one, so it is pushed
  // around the loop.
  if (tex) dl->PushTextureID(reinterpret_cast<ImTextureID>(tex));
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    if (tex) {
      dl->PrimReserve(3, 3);
      for (Vec2 p : {c, pts[i], pts[i + 1]}) {
        // The index goes first, as writing a vertex moves _VtxCurrentIdx on.
        dl->PrimWriteIdx(static_cast<ImDrawIdx>(dl->_VtxCurrentIdx));
        dl->PrimWriteVtx(Im(node.ToScreen(p)), uvOf(p), col);
      }
    } else {
      dl->AddTriangleFilled(Im(node.ToScreen(c)), Im(node.ToScreen(pts[i])), Im(node.ToScreen(pts[i + 1])), col);
    }
  }
  if (tex) dl->PopTextureID();
}

}  // namespace eng
