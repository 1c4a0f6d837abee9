#pragma once
// The first-run name entry. The typed name is cleaned before it is taken
// (PlayerNameRules): submit is offered only while the cleaned name is not
// blank. Submitting stores the name, saves the player data at once and
// removes the panel.
#include <string>

#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

namespace PlayerNameRules {
inline constexpr size_t kMaxLength = 20;  // code points
// Trimmed, control characters and markup taken out, capped at kMaxLength.
// Empty when nothing usable was typed.
std::string Clean(const std::string& typed);
}  // namespace PlayerNameRules

class UI_InsertPlayerName : public eng::Component {
 public:
  eng::Handle<eng::InputField> inputTextName;
  eng::Handle<eng::Button> btnSubmit;

  void SubmitPlayerName();

  void Start() override;
  void OnDestroy() override;
  static void Reflect(eng::FieldList<UI_InsertPlayerName>& f);

 private:
  void OnNameChanged(const std::string& text);
};
