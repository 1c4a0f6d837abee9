/*
 * Projects world-anchored texts to screen points and draws them through an ImGui overlay. Enabling
 * a text adds its pointer to the world's layer and disabling it takes the pointer out, so the
 * layer holds raw pointers it doesn't own. When the overlay runs, Draw finds the main camera, has
 * Layout cull, project and sort the texts into a reused list, then paints that list from far to
 * near.
 */
#include "engine/render/WorldText.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/GameObject.h"

namespace eng {

Vec3 WorldText::anchor() const { return transform().position() + offset; }

void WorldText::OnEnable() { world().Service<WorldTextLayer>().Add(this); }
void WorldText::OnDisable() {
  // Looked up with a null check, since the layer may not exist when a text is disabled.
  if (WorldTextLayer* layer = world().FindService<WorldTextLayer>()) layer->Remove(this);
}

void WorldText::Reflect(FieldList<WorldText>& f) {
  f.Field("text", &WorldText::text)
      .Field("offset", &WorldText::offset)
      .Field("fontSize", &WorldText::fontSize)
      .Field("color", &WorldText::color)
      .Field("outlineColor", &WorldText::outlineColor)
      .Field("outlineWidth", &WorldText::outlineWidth)
      .Field("bold", &WorldText::bold)
      .Field("alpha", &WorldText::alpha);
}

WorldTextLayer::WorldTextLayer(World& world) : world_(world) {
  // The callback captures this layer, so the destructor has to remove the overlay before the layer
  // goes.
  overlay_ =
      world_.Service<Renderer>().AddOverlay([this](ImDrawList* dl, Vec2 size) { Draw(dl, size); }, kOverlayOrder);
}

WorldTextLayer::~WorldTextLayer() {
  if (Renderer* r = world_.FindService<Renderer>()) r->RemoveOverlay(overlay_);
}

void WorldTextLayer::Add(WorldText* t) {
  // A text listed twice would be drawn twice, so a repeated add does nothing.
  if (std::find(texts_.begin(), texts_.end(), t) == texts_.end()) texts_.push_back(t);
}
void WorldTextLayer::Remove(WorldText* t) { std::erase(texts_, t); }

void WorldTextLayer::Layout(const std::vector<WorldText*>& texts, const Camera& camera, Vec2 screenSize,
                            std::vector<WorldTextItem>& out) {
  out.clear();
  const Mat4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
  const Vec3 eye = camera.transform().position();
  const Vec3 forward = camera.transform().forward();
  const float near = camera.SafeNear(), far = camera.SafeFar();
  // On a screen 1080 points high the scale is 1.5, so a font size of 40 becomes 60.
  const float scale = screenSize.y / kReferenceHeight;
  for (const WorldText* t : texts) {
    if (!t->isActiveAndEnabled() || t->text.empty()) continue;
    // A NaN or infinite alpha counts as 0, which hides the text.
    const float alpha = std::isfinite(t->alpha) ? Mathf::Clamp01(t->alpha) : 0.0f;
    if (alpha <= 0 || !(t->fontSize > 0)) continue;
    const Vec3 at = t->anchor();
    const float depth = glm::dot(at - eye, forward);
    // Depth runs along the view direction, not straight to the eye. Written as a negated range
    // test so that a NaN depth is dropped too.
    if (!(depth >= near && depth <= far)) continue;
    Vec4 clip = viewProjection * Vec4(at, 1);
    // Keeps the divisions by w below away from zero and negative values.
    if (!(clip.w > 1e-6f)) continue;
    WorldTextItem item;
    item.source = t;
    // Maps -1..1 to the screen and flips y. With x/w and y/w both 0.5 on 1280 by 720, the centre
    // is (960, 180).
    item.centre = Vec2((clip.x / clip.w * 0.5f + 0.5f) * screenSize.x, (0.5f - clip.y / clip.w * 0.5f) * screenSize.y);
    if (!std::isfinite(item.centre.x) || !std::isfinite(item.centre.y)) continue;
    item.size = t->fontSize * scale;
    item.outline = std::max(0.0f, t->outlineWidth) * scale;
    item.color = t->color;
    item.color.a *= alpha;
    item.outlineColor = t->outlineColor;
    item.outlineColor.a *= alpha;
    item.depth = depth;
    out.push_back(item);
  }
  // Stable, so texts at equal depth keep their list order and don't swap from frame to frame.
  std::stable_sort(out.begin(), out.end(),
                   [](const WorldTextItem& a, const WorldTextItem& b) { return a.depth > b.depth; });
}

namespace {

ImU32 ToImColor(Color c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, Mathf::Clamp01(c.a))); }

// The game window loads DejaVu Sans as font 0 and its bold face as font 1.
ImFont* FontFor(bool bold) {
  ImFontAtlas* atlas = ImGui::GetIO().Fonts;
  if (atlas && atlas->Fonts.Size >= 2) return atlas->Fonts[bold ? 1 : 0];
  return ImGui::GetFont();
}

}  // namespace

void WorldTextLayer::Draw(ImDrawList* dl, Vec2 screenSize) {
  if (!dl || texts_.empty() || !ImGui::GetCurrentContext()) return;
  Camera* camera = Camera::MainOf(world_);
  if (!camera) return;
  Layout(texts_, *camera, screenSize, items_);
  for (const WorldTextItem& item : items_) {
    ImFont* font = FontFor(item.source->bold);
    if (!font) return;
    const std::string& text = item.source->text;
    const char* begin = text.data();
    const char* end = begin + text.size();
    ImVec2 extent = font->CalcTextSizeA(item.size, FLT_MAX, 0, begin, end);
    ImVec2 at(std::round(item.centre.x - extent.x * 0.5f), std::round(item.centre.y - extent.y * 0.5f));
    if (item.outline > 0 && item.outlineColor.a > 0) {
      // Eight copies around the text: a dark rim that keeps it readable on
      // grass, sky and water alike.
      const ImU32 rim = ToImColor(item.outlineColor);
      // 0.7071 is about 1/sqrt(2), which puts the diagonal copies as far out as the straight ones:
      // an outline of 2.5 shifts them by about 1.77 on both axes.
      const float o = item.outline, d = item.outline * 0.7071f;
      const ImVec2 around[8] = {{o, 0}, {-o, 0}, {0, o}, {0, -o}, {d, d}, {-d, d}, {d, -d}, {-d, -d}};
      for (const ImVec2& a : around) dl->AddText(font, item.size, ImVec2(at.x + a.x, at.y + a.y), rim, begin, end);
    }
    // Drawn after the rim so the fill covers the middle of the copies.
    dl->AddText(font, item.size, at, ToImColor(item.color), begin, end);
  }
}

}  // namespace eng
