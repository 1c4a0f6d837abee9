#include "panels/UI_InsertPlayerName.h"

#include "core/save/SaveManager.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Utf8.h"
#include "player/PlayerDataManager.h"

namespace PlayerNameRules {

std::string Clean(const std::string& typed) {
  // The name is shown inside dialogue lines that read markup, so it keeps
  // none: known tags are taken out, then any angle bracket left over.
  std::u32string text = eng::utf8::Decode(eng::ParseRichText(typed, true).plain);
  std::u32string kept;
  for (char32_t c : text) {
    if (c == U'<' || c == U'>' || c == eng::utf8::kReplacement) continue;
    if (c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x2028 || c == 0x2029) {
      kept.push_back(U' ');  // a line break or tab between words stays a gap
      continue;
    }
    kept.push_back(c);
  }
  // A name of only blanks (em spaces, zero-width spaces, ...) shows as
  // nothing, so it is no name.
  std::u32string name = eng::utf8::TrimBlank(kept);
  if (name.size() > kMaxLength) name = eng::utf8::TrimBlank(std::u32string_view(name).substr(0, kMaxLength));
  return eng::utf8::Encode(name);
}

}  // namespace PlayerNameRules

void UI_InsertPlayerName::Reflect(eng::FieldList<UI_InsertPlayerName>& f) {
  f.Field("inputTextName", &UI_InsertPlayerName::inputTextName)
      .Field("btnSubmit", &UI_InsertPlayerName::btnSubmit)
      .Callable("SubmitPlayerName", &UI_InsertPlayerName::SubmitPlayerName);
}

void UI_InsertPlayerName::Start() {
  eng::InputField* field = inputTextName.get();
  if (!field) return;
  field->onValueChanged.Subscribe([this](const std::string& text) { OnNameChanged(text); }, this);
  OnNameChanged(field->text());
}

void UI_InsertPlayerName::OnDestroy() {
  if (eng::InputField* field = inputTextName.get()) field->onValueChanged.UnsubscribeOwner(this);
}

void UI_InsertPlayerName::OnNameChanged(const std::string& text) {
  if (eng::Button* submit = btnSubmit.get()) submit->interactable = !PlayerNameRules::Clean(text).empty();
}

void UI_InsertPlayerName::SubmitPlayerName() {
  eng::InputField* field = inputTextName.get();
  std::string name = PlayerNameRules::Clean(field ? field->text() : std::string());
  if (name.empty()) return;  // a blank name is no name: the panel stays
  PlayerDataManager* data = PlayerDataManager::instance.get();
  if (!data) return;
  data->playerName = name;
  // Written now: a first run that ends before the next save keeps the name.
  if (SaveManager* save = SaveManager::Instance.get()) save->SavePlayerData(false);
  world().Destroy(gameObject());
}
