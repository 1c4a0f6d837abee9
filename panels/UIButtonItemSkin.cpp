/*
 * Fills a skin button from its skin record and, when pressed, hands that same skin to the
 * listeners.
 */
#include "panels/UIButtonItemSkin.h"

#include "player/PlayerDataManager.h"

void UIButtonItemSkin::Set(const SkinDataSO* skin) {
  // Stored before the null check, so a button set to no skin also lets go of the previous one.
  currentSkin = eng::AssetRef<SkinDataSO>(skin);
  if (!skin) return;
  if (eng::Image* i = imgStar.get()) {
    PlayerDataManager* data = PlayerDataManager::instance.get();
    i->sprite = data ? data->GetIconRarity(skin->rarity) : std::string();
    i->gameObject()->SetActive(!i->sprite.empty());  // no icon: no blank box
  }
  if (eng::Label* l = textSkinName.get()) l->SetText(skin->GetSkinName());
  if (eng::Image* i = imgIconSkin.get()) i->sprite = skin->skinIcon;
}

void UIButtonItemSkin::EquipSkin() {
  if (OnSkinEquipped.HasListeners()) OnSkinEquipped.Invoke(currentSkin.get());
  eng::Log::Debug("SET UI to EQUIP");
}
