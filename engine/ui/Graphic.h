#pragma once
// Base of everything a canvas draws (images, labels). A graphic with
// raycastTarget catches the pointer inside its rectangle, even where it is
// transparent; a canvas group above with blocksRaycasts off lets it through.
#include "engine/runtime/Component.h"
#include "engine/runtime/Fields.h"
#include "engine/ui/UiComponent.h"
#include "engine/ui/UiTypes.h"

struct ImDrawList;

namespace eng {

class RectTransform;
struct UiNode;

class Graphic : public UiComponent {
 public:
  unsigned uiRoles() const override { return kGraphic; }
  Color color = Color::White();
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
  // A graphic switched on or off changes where its object draws.
  void OnEnable() override { NoteStructureChange(); }
  void OnDisable() override { NoteStructureChange(); }
  // Draws onto `dl` through the node's screen mapping; `tint` carries the
  // canvas group alpha and the disabled look of a selectable.
  virtual void Draw(ImDrawList* dl, const UiNode& node, Color tint) const = 0;
  // Where it may draw, in the same local space as its rectangle `local`
  // (text can run past its box). Lets the UI leave out what a mask hides.
  virtual UiRect DrawnRect(const UiRect& local) const { return local; }
  // The size this graphic would like for layout; negative parts mean none.
  virtual Vec2 PreferredSize(float /*widthLimit*/) const { return {-1, -1}; }

  static void Reflect(FieldList<Graphic>& f) {
    f.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
  }
};

unsigned PackColor(Color c);
Color operator*(Color a, Color b);

}  // namespace eng
