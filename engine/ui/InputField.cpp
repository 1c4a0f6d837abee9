/*
 * Keeps one cleaned string and shows it through two labels. Typing, Backspace and the setters all
 * pass through Assign, which cleans, compares, stores, updates the labels and only then notifies.
 * Loading writes the text directly without events, and Awake cleans it again and shows it. Focus
 * begins in OnSelect and ends in EndEdit, whichever of a key or a deselection comes first.
 */
#include "engine/ui/InputField.h"

#include "engine/runtime/World.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Utf8.h"

namespace eng {

void InputField::Reflect(FieldList<InputField>& f) {
  f.Inherit<Selectable>()
      .Field("textComponent", &InputField::textComponent)
      .Field("placeholder", &InputField::placeholder)
      .Field("characterLimit", &InputField::characterLimit)
      .Field("onValueChanged", &InputField::onValueChangedAuthored)
      .Field("onEndEdit", &InputField::onEndEditAuthored)
      .Field("onSubmit", &InputField::onSubmitAuthored)
      .Custom("text", [](InputField& in, const Json& j, LoadContext& ctx) {
        std::string s;
        ReadField(j, s, ctx);
        in.text_ = Clean(s, in.characterLimit);
      });
}

std::string InputField::Clean(const std::string& utf8, int characterLimit) {
  std::string out;
  size_t count = 0;
  for (size_t i = 0; i < utf8.size();) {
    char32_t cp = utf8::Next(utf8, i);
    // Control characters (line breaks included) and undecodable bytes.
    if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0) || cp == utf8::kReplacement) continue;
    if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit)) break;
    utf8::Append(out, cp);
    ++count;
  }
  return out;
}

void InputField::Awake() {
  Selectable::Awake();
  text_ = Clean(text_, characterLimit);
  Show();
}

void InputField::Assign(const std::string& t, bool notify) {
  std::string clean = Clean(t, characterLimit);
  // Text that comes out the same raises no event, for instance when typing at the limit or
  // pressing Backspace in an empty field.
  if (clean == text_) return;
  text_ = std::move(clean);
  Show();
  if (notify) {
    onValueChangedAuthored.Invoke();
    onValueChanged.Invoke(text_);
  }
}

void InputField::Show() {
  if (Label* l = textComponent.get()) {
    l->richText = false;
    l->text = text_;
  }
  if (Label* p = placeholder.get()) p->SetEnabled(text_.empty());
}

// A field that cannot be interacted with may be selected but does not take focus.
void InputField::OnSelect() { focused_ = IsInteractable(); }

void InputField::OnDeselect() { EndEdit(); }

void InputField::EndEdit() {
  if (!focused_) return;
  // Cleared before the events, so a deselection that follows, or one caused by a listener, does
  // not report the end of editing twice.
  focused_ = false;
  onEndEditAuthored.Invoke();
  onEndEdit.Invoke(text_);
}

void InputField::OnTextInput(const std::string& utf8) {
  if (!focused_ || !IsInteractable()) return;
  Assign(text_ + Clean(utf8, 0), true);
}

void InputField::OnKey(UiKey key) {
  if (!focused_ || !IsInteractable()) return;
  switch (key) {
    case UiKey::Backspace: {
      std::string t = text_;
      utf8::PopBack(t);
      Assign(t, true);
      break;
    }
    case UiKey::Enter:
      onSubmitAuthored.Invoke();
      onSubmit.Invoke(text_);
      // Enter submits first and then ends the edit exactly as Escape does.
      [[fallthrough]];
    case UiKey::Escape:
      EndEdit();
      // A listener may have moved the selection by now, so it is cleared only if it is still this
      // object.
      if (UiSystem* ui = world().FindService<UiSystem>(); ui && ui->selected() == gameObject())
        ui->SetSelected(nullptr);
      break;
  }
}

}  // namespace eng
