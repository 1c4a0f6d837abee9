#pragma once
// The UI of one world: the canvases, layout, hit tests, pointer and key
// routing, focus, and drawing onto the renderer's overlay.
//
// Pointer calls take effect at once, so tests and the window layer drive
// the UI directly: PointerDown / PointerMove / PointerUp per pointer id
// (fingers 0, 1, ...; the mouse is kUiMousePointer). Routing follows the
// usual rules: the top-most raycast target under the pointer is hit; the
// press, click, drag and drop go to the nearest handler above it; a drag
// starts once the pointer has moved dragThreshold points from the press,
// and a drag started by another object than the pressed one cancels the
// click; the drop goes to the handler under the pointer, before the
// dragged object hears the end of the drag.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/render/Overlay.h"
#include "engine/runtime/World.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiTypes.h"

struct ImDrawList;
union SDL_Event;

namespace eng {

class Canvas;
class Renderer;
class Graphic;
class RectTransform;
class Selectable;

// One object of a canvas as the UI walk saw it.
struct UiNode {
  GameObject* object = nullptr;
  RectTransform* rect = nullptr;
  Canvas* canvas = nullptr;
  UiMatrix toScreen{1.0f};  // own local space (origin at pivot) to screen
  UiRect local;             // own rectangle in local space
  float alpha = 1;          // canvas groups combined
  bool interactable = true;
  bool blocksRaycasts = true;
  bool clipped = false;  // a mask above limits it to `clip` (screen points)
  UiRect clip;
  bool clippedAway = false;  // all it draws lies outside `clip`
  // Its enabled graphics: graphics()[firstGraphic .. firstGraphic + graphicCount).
  int firstGraphic = 0;
  int graphicCount = 0;
  bool raycastTarget = false;  // one of them catches the pointer

  UiQuad quad() const;
  Vec2 ToScreen(Vec2 local) const { return UiApply(toScreen, local); }
  // Where a point of the node would be visible: inside the clip, if any.
  bool Visible(Vec2 screen) const { return !clipped || clip.Contains(screen); }
};

class UiSystem : public WorldService {
 public:
  explicit UiSystem(World& world);
  ~UiSystem() override;
  static UiSystem& Get();

  // ---- screen -------------------------------------------------------
  // The renderer's screen size (points): one size for UI, camera and input.
  Vec2 screenSize() const;
  void SetScreenSize(Vec2 size);
  // Where world-space canvases land on screen: through the projector when
  // one is set, else through the main camera; false when the point cannot
  // be seen (behind the camera, or no camera at all).
  using WorldProjector = std::function<bool(Vec3 world, Vec2& screen)>;
  void SetWorldProjector(WorldProjector p) { projector_ = std::move(p); }
  bool Project(Vec3 world, Vec2& screen) const;

  // ---- canvases, layout, walk -----------------------------------------
  void RegisterCanvas(Canvas* c);
  void UnregisterCanvas(Canvas* c);
  // Enabled root canvases in drawing order (sortingOrder, then age).
  std::vector<Canvas*> rootCanvases() const;
  // Applies every active layout controller of every canvas, parents first.
  void RebuildLayout();
  // Lays out and walks every canvas: the nodes in drawing order.
  const std::vector<UiNode>& Walk();
  // The node of an object in the last Walk, or null when it was not drawn.
  const UiNode* FindNode(const GameObject* go) const;
  // The graphics the last Walk met, in node order.
  const std::vector<Graphic*>& graphics() const { return graphics_; }

  // ---- hit tests ----------------------------------------------------
  // The top-most raycast target at a screen point, looking through
  // `lookThrough` and everything under it.
  GameObject* Raycast(Vec2 screen, const GameObject* lookThrough = nullptr);
  // Every target at the point, top-most first.
  std::vector<GameObject*> RaycastAll(Vec2 screen, const GameObject* lookThrough = nullptr);
  // For the input layer: a touch here belongs to the UI, not to the view.
  bool IsPointerOverUi(Vec2 screen) { return Raycast(screen) != nullptr; }

  // ---- pointers -----------------------------------------------------
  void PointerDown(UiPointerId id, Vec2 position, int button = 0);
  void PointerMove(UiPointerId id, Vec2 position);
  void PointerUp(UiPointerId id, Vec2 position);
  // The pointer went away without a release (focus lost): no click, no drop.
  void PointerCancel(UiPointerId id);
  void Scroll(Vec2 position, Vec2 delta);
  const PointerEventData* pointer(UiPointerId id) const;
  float dragThreshold = 10;

  // ---- focus and keys ---------------------------------------------------
  GameObject* selected() const { return selected_.get(); }
  void SetSelected(GameObject* go);
  // Typed text (UTF-8) and keys go to the selected object.
  void TextInput(const std::string& utf8);
  void KeyDown(UiKey key);
  // True while an input field has the focus: the window layer shows the
  // on-screen keyboard (SDL_StartTextInput) while this holds.
  bool wantsTextInput() const;

  // ---- window events ------------------------------------------------------
  // Mouse, fingers, wheel, typed text, Backspace/Enter/Escape and focus loss
  // from the window, routed at once. SDL's copies of touches as mouse
  // events are skipped (the finger events carry them).
  void FeedSdlEvent(const SDL_Event& e);

  // ---- record of delivered events (for the test driver) ----------------
  std::uint64_t clickSerial() const { return clickSerial_; }
  GameObject* lastClicked() const { return lastClicked_.get(); }
  std::uint64_t dropSerial() const { return dropSerial_; }
  GameObject* lastDropTarget() const { return lastDrop_.get(); }

  // ---- drawing ------------------------------------------------------
  // Draws every canvas; called from the renderer's overlay each frame. Does
  // nothing without a draw list.
  void Draw(ImDrawList* dl, Vec2 screenSize);
  SpriteCache& sprites() { return sprites_; }

 private:
  struct PointerState {
    PointerEventData data;
    std::vector<Handle<GameObject>> hovered;
  };

  struct LayoutPlace;
  // The layout pass; with `cull`, the inside of an object that a mask
  // clips away entirely is left alone.
  void Layout(bool cull);
  // True when `go` lies below a mask, wholly beside its clip with all its
  // last walk saw of it; `reach` is then where that was.
  // `rt` is the object's RectTransform (null for a plain object).
  bool LayoutObject(GameObject* go, RectTransform* rt, const LayoutPlace& above, bool cull, UiRect* reach);
  // Adds the node of `go` and its subtree; returns where the subtree may
  // draw on screen when it lies below a mask.
  UiRect VisitNode(GameObject* go, RectTransform* rt, const UiNode* parent, Canvas* canvas, const UiNode* clipFrom);
  void UpdateHover(PointerState& s, GameObject* hit);
  void ProcessMove(PointerState& s);
  void Release(PointerState& s, bool cancelled);

  World& world_;
  Renderer& renderer_;
  WorldProjector projector_;
  std::vector<Handle<Canvas>> canvases_;
  std::vector<UiNode> nodes_;
  std::vector<Graphic*> graphics_;
  struct SelectableMet {
    Selectable* selectable;
    bool groupsLet;  // every canvas group above and on its object lets it act
  };
  std::vector<SelectableMet> selectables_;  // met by the last Walk
  // Counts layout passes; an object's RectTransform notes the pass that
  // left its inside alone.
  unsigned layoutPass_ = 0;
  // UiComponent::structureEpoch() as the last walk began.
  unsigned walkEpoch_ = 0;
  std::vector<std::pair<const Graphic*, Color>> disabled_;  // drawn with the disabled tint
  std::map<UiPointerId, PointerState> pointers_;
  Handle<GameObject> selected_;
  std::uint64_t clickSerial_ = 0, dropSerial_ = 0;
  Handle<GameObject> lastClicked_, lastDrop_;
  SpriteCache sprites_;
  OverlayId overlay_ = 0;
};

}  // namespace eng
