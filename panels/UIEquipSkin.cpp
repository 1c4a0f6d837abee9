/*
 * Lists the skins of one kind as buttons and keeps their equipped marks in step with the
 * player-data manager. A click only asks the manager to equip; the buttons and the icon change
 * when the manager raises OnSkinEquiped. The section works on pointers to the manager's own
 * records, so those records must stay in place while it is shown.
 */
#include "panels/UIEquipSkin.h"

#include "core/data/SkinDataSO.h"
#include "player/PlayerDataManager.h"

DINO_ENUM_NAMES(UIEquipSkin::SKIN_TYPE, "LASSO", "SLINGSHOT", "KANDANG")

void UIEquipSkin::Reflect(eng::FieldList<UIEquipSkin>& f) {
  f.Field("skinType", &UIEquipSkin::skinType)
      .Field("buttonTemplate", &UIEquipSkin::buttonTemplate)
      .Field("parentButton", &UIEquipSkin::parentButton)
      .Field("imgIconEquippedTools", &UIEquipSkin::imgIconEquippedTools);
}

std::vector<SkinOwned*> UIEquipSkin::RecordsOfKind() {
  PlayerDataManager* data = playerDataManager.get();
  if (!data) return {};
  switch (skinType) {
    case SKIN_TYPE::LASSO:
      return data->GetAllSkinLassoData();
    case SKIN_TYPE::SLINGSHOT:
      return data->GetAllSkinSlingshotData();
    case SKIN_TYPE::KANDANG:
      return data->GetAllSkinKandangData();
  }
  // Reached only when skinType holds a value outside the three kinds; the section then has no
  // buttons.
  return {};
}

void UIEquipSkin::OnEnable() {
  if (!playerDataManager) playerDataManager = PlayerDataManager::instance;
  PlayerDataManager* data = playerDataManager.get();
  if (!data) return;
  data->OnSkinEquiped.Subscribe([this](const SkinOwned& owned) { OnSkinEquiped(owned); }, this);
  InitializeBtn();
}

// The sprite is cleared first, so with nothing equipped the icon ends up empty. If several records
// are marked equipped, the last one with skin data wins. Pen skins have no such icon here.
void UIEquipSkin::ShowEquippedIcon() {
  if (skinType == SKIN_TYPE::KANDANG) return;
  eng::Image* icon = imgIconEquippedTools.get();
  if (!icon) return;
  icon->sprite.clear();
  for (SkinOwned* r : skinDatas)
    if (r->isEquiped && r->skinData) icon->sprite = r->skinData->skinIcon;
}

void UIEquipSkin::InitializeBtn() {
  skinDatas = RecordsOfKind();
  ShowEquippedIcon();
  if (buttonTemplate.empty()) return;
  eng::Transform* parent = parentButton ? &parentButton->transform() : &transform();
  for (SkinOwned* record : skinDatas) {
    eng::GameObject* go = eng::Instantiate(buttonTemplate, parent);
    Btn_SkinEquip* btn = go ? go->GetComponentInChildren<Btn_SkinEquip>(true) : nullptr;
    if (!btn) continue;
    btn->Set(*record);
    btn->OnClickEquip.Subscribe([this](const SkinDataSO* skin) { OnClickEquip(skin); }, this);
    btns.emplace_back(btn);
    // Pushed together with btns, and only for buttons that were made, so index i names the same
    // skin in both lists. OnSkinEquiped depends on that pairing.
    btnRecords_.push_back(record);
  }
}

void UIEquipSkin::OnClickEquip(const SkinDataSO* sO) {
  if (PlayerDataManager* data = playerDataManager.get()) data->EquipSkin(sO);
}

// The argument is ignored because equipping one skin also affects the button of the one it
// replaces, so all are set again.
void UIEquipSkin::OnSkinEquiped(const SkinOwned&) {
  // Each button keeps a copy of its record: hand it the manager's current
  // one, so the equipped mark moves to the new skin.
  for (size_t i = 0; i < btns.size(); ++i)
    if (Btn_SkinEquip* b = btns[i].get()) b->Set(*btnRecords_[i]);
  ShowEquippedIcon();
}

void UIEquipSkin::OnDisable() {
  if (PlayerDataManager* data = playerDataManager.get()) data->OnSkinEquiped.UnsubscribeOwner(this);
  for (auto& b : btns)
    if (Btn_SkinEquip* btn = b.get()) {
      btn->OnClickEquip.UnsubscribeOwner(this);
      world().Destroy(btn->gameObject());
    }
  btns.clear();
  btnRecords_.clear();
  skinDatas.clear();
}
