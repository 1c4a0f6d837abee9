#pragma once
// A one-line text entry. Focus comes with a press on it; typed text and
// keys arrive through UiSystem. Typed text is never trusted: control
// characters and broken UTF-8 are dropped, the character limit counts
// characters (never cutting one in half), and the text label shows it
// plainly, so markup typed by a player is shown, not obeyed.
#include <string>

#include "engine/runtime/Event.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace eng {

class InputField : public Selectable, public TextInputHandler {
 public:
  Handle<Label> textComponent;
  Handle<Label> placeholder;
  int characterLimit = 0;  // 0 = no limit
  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;  // focus left (after a submit too)
  Event<const std::string&> onSubmit;   // Enter
  SceneEvent onValueChangedAuthored, onEndEditAuthored, onSubmitAuthored;

  const std::string& text() const { return text_; }
  // Cleans and limits the text like typing would.
  void SetText(const std::string& t) { Assign(t, true); }
  void SetTextWithoutNotify(const std::string& t) { Assign(t, false); }
  bool isFocused() const { return focused_; }

  void Awake() override;
  void OnSelect() override;
  void OnDeselect() override;
  void OnTextInput(const std::string& utf8) override;
  void OnKey(UiKey key) override;

  // What typing would keep of `utf8`, within the character limit.
  static std::string Clean(const std::string& utf8, int characterLimit);

  static void Reflect(FieldList<InputField>& f);

 private:
  void Assign(const std::string& t, bool notify);
  void Show();
  void EndEdit();
  std::string text_;
  bool focused_ = false;
};

}  // namespace eng
