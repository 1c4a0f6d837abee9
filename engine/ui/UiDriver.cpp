/*
 * Turns a name or path into a widget, checks that a player could see and reach it, then acts on it
 * by feeding pointer, text and key events into UiSystem. The checks build on each other: Click and
 * Type ask IsInteractable, which asks IsVisible, while Drag asks IsVisible directly. Before
 * pressing, an action raycasts the widget's centre and gives up when something unrelated lies on
 * top. Refusals with a reason go through Fail, which keeps it in error_ until another failure
 * replaces it or Find clears it.
 */
#include "engine/ui/UiDriver.h"

#include "engine/runtime/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

namespace eng {

namespace {

// Applies the same test as FindHandler in UiSystem, starting at the object itself, so Click can
// tell beforehand which object a press would reach. A null start gives null.
template <class H>
GameObject* HandlerAbove(GameObject* from) {
  for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent())
    for (auto& c : t->gameObject()->components())
      if (c->IsAlive() && c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return t->gameObject();
  return nullptr;
}

// True for the same object or when one is an ancestor of the other: a slot and its icon are
// related, two slots side by side are not.
bool Related(const GameObject* a, const GameObject* b) {
  if (!a || !b) return false;
  for (const Transform* t = &a->transform(); t; t = t->parent())
    if (t->gameObject() == b) return true;
  for (const Transform* t = &b->transform(); t; t = t->parent())
    if (t->gameObject() == a) return true;
  return false;
}

std::string NameOf(const GameObject* go) { return go ? "'" + go->name() + "'" : "nothing"; }

}  // namespace

UiDriver::UiDriver(World& world) : world_(world) {}

UiSystem& UiDriver::ui() const { return world_.Service<UiSystem>(); }

// Returns false so that a check can end in one statement. A later success leaves the old text in
// place, so read it only after a failure.
bool UiDriver::Fail(const std::string& why) const {
  error_ = why;
  return false;
}

// For "Hud/Bag/Button" the world is searched for "Hud", and "Bag/Button" is looked up below it.
// When one "Hud" has no such child, the loop goes on to the next object of that name.
GameObject* UiDriver::Find(const std::string& pathOrName) const {
  error_.clear();
  size_t slash = pathOrName.find('/');
  std::string first = pathOrName.substr(0, slash);
  for (auto& o : world_.objects()) {
    GameObject* go = o.get();
    if (!go->IsAlive() || go->name() != first || !go->GetComponent<RectTransform>()) continue;
    if (slash == std::string::npos) return go;
    if (Transform* t = go->transform().Find(pathOrName.substr(slash + 1))) return t->gameObject();
  }
  Fail("no UI object '" + pathOrName + "'");
  return nullptr;
}

std::string UiDriver::Text(GameObject* go) const {
  if (!go) return {};
  Label* l = go->GetComponent<Label>();
  if (!l) l = go->GetComponentInChildren<Label>(true);
  return l ? l->plainText() : std::string();
}

// Gives (-1, -1) when there is no node, a point outside the screen.
Vec2 UiDriver::CenterOf(GameObject* go) const {
  ui().Walk();
  const UiNode* n = go ? ui().FindNode(go) : nullptr;
  return n ? n->ToScreen(n->local.center()) : Vec2(-1);
}

bool UiDriver::IsVisible(GameObject* go) const {
  if (!go || !go->activeInHierarchy()) return Fail(NameOf(go) + " is not active");
  ui().Walk();
  const UiNode* n = ui().FindNode(go);
  if (!n) {
    // The walk passes by what a mask hides whole: a row scrolled far away.
    for (Transform* t = go->transform().parent(); t; t = t->parent())
      if (const UiNode* above = ui().FindNode(t->gameObject())) {
        // Only the nearest ancestor that has a node decides between the two reasons.
        if (above->clipped || above->clippedAway) return Fail(NameOf(go) + " is clipped away");
        break;
      }
    return Fail(NameOf(go) + " is on no shown canvas");
  }
  if (n->alpha <= 0) return Fail(NameOf(go) + " is faded out");
  if (n->local.empty()) return Fail(NameOf(go) + " has no size");
  Vec2 c = n->ToScreen(n->local.center());
  Vec2 screen = ui().screenSize();
  // The far edges are exclusive: on a screen 800 wide, x = 799.5 passes and x = 800 fails.
  if (c.x < 0 || c.y < 0 || c.x >= screen.x || c.y >= screen.y) return Fail(NameOf(go) + " is off screen");
  if (!n->Visible(c)) return Fail(NameOf(go) + " is clipped away");
  return true;
}

bool UiDriver::IsInteractable(GameObject* go) const {
  if (!IsVisible(go)) return false;
  // No null check is needed: IsVisible has just found this node.
  const UiNode* n = ui().FindNode(go);
  if (!n->interactable) return Fail(NameOf(go) + " is in a non-interactable group");
  auto sel = go->GetComponents<Selectable>();
  // A label or icon without a Selectable is judged by the click handler above it, so the text of a
  // disabled button reports as disabled too.
  if (sel.empty())
    if (GameObject* above = HandlerAbove<PointerClickHandler>(go)) sel = above->GetComponents<Selectable>();
  for (Selectable* s : sel)
    if (!s->IsInteractable()) return Fail(NameOf(s->gameObject()) + " is not interactable");
  return true;
}

float UiDriver::Fill(GameObject* go) const {
  if (!go) return -1;
  Image* img = go->GetComponent<Image>();
  // A Filled image on the widget wins, then the first Filled one among its children. With neither,
  // the widget's own image of another type still answers.
  if (!img || img->imageType != ImageType::Filled)
    for (Image* i : go->GetComponentsInChildren<Image>(true))
      if (i->imageType == ImageType::Filled) {
        img = i;
        break;
      }
  return img ? img->fillAmount() : -1.0f;
}

bool UiDriver::Click(GameObject* go) {
  // The reason left by a failed Find stays in error_.
  if (!go) return false;
  if (!IsInteractable(go)) return false;
  GameObject* handler = HandlerAbove<PointerClickHandler>(go);
  if (!handler) return Fail(NameOf(go) + " does not take clicks");
  Vec2 at = CenterOf(go);
  GameObject* top = ui().Raycast(at);
  // Handlers are compared, not objects: the ray may hit the button's label and still count.
  if (HandlerAbove<PointerClickHandler>(top) != handler) return Fail(NameOf(go) + " is covered by " + NameOf(top));
  auto before = ui().clickSerial();
  ui().PointerDown(pointerId, at);
  ui().PointerUp(pointerId, at);
  // A button that removes its own panel (a pop-up's close button) reads as
  // empty once clicked: the click still counts.
  GameObject* clicked = ui().lastClicked();
  // The serial shows that a click happened during this call; lastClicked() alone could be left
  // from an earlier one.
  if (ui().clickSerial() == before || (clicked && clicked != handler))
    return Fail("the click on " + NameOf(go) + " was not taken");
  return true;
}

bool UiDriver::Type(GameObject* go, const std::string& text, bool submit) {
  if (!go) return false;
  InputField* field = go->GetComponent<InputField>();
  if (!field) field = go->GetComponentInChildren<InputField>();
  if (!field) return Fail(NameOf(go) + " has no input field");
  GameObject* target = field->gameObject();
  if (!IsInteractable(target)) return false;
  Vec2 at = CenterOf(target);
  GameObject* top = ui().Raycast(at);
  if (!Related(top, target)) return Fail(NameOf(target) + " is covered by " + NameOf(top));
  ui().PointerDown(pointerId, at);
  ui().PointerUp(pointerId, at);
  // Text goes to whatever is selected, so typing without this check could reach another widget.
  if (ui().selected() != target || !field->isFocused()) return Fail(NameOf(target) + " did not take the focus");
  ui().TextInput(text);
  if (submit) ui().KeyDown(UiKey::Enter);
  return true;
}

bool UiDriver::Drag(GameObject* from, GameObject* to, int steps) {
  if (!from || !to) return false;
  if (!IsVisible(from) || !IsVisible(to)) return false;
  Vec2 a = CenterOf(from), b = CenterOf(to);
  GameObject* top = ui().Raycast(a);
  if (!Related(top, from)) return Fail(NameOf(from) + " is covered by " + NameOf(top));
  auto before = ui().dropSerial();
  ui().PointerDown(pointerId, a);
  // At least one step avoids a division by zero and makes the last move land on b: 5 steps stop at
  // 1/5, 2/5 and so on up to 5/5.
  steps = std::max(1, steps);
  for (int i = 1; i <= steps; ++i) ui().PointerMove(pointerId, a + (b - a) * (static_cast<float>(i) / steps));
  // Must be read before PointerUp, whose Release clears the dragging flag.
  const PointerEventData* e = ui().pointer(pointerId);
  bool dragged = e && e->dragging;
  ui().PointerUp(pointerId, b);
  if (!dragged) return Fail(NameOf(from) + " did not start a drag");
  if (ui().dropSerial() == before) return Fail("nothing at " + NameOf(to) + " took the drop");
  if (!Related(ui().lastDropTarget(), to)) return Fail("the drop went to " + NameOf(ui().lastDropTarget()));
  return true;
}

}  // namespace eng
