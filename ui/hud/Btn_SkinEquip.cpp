/*
 * Keeps its own copy of a skin record and draws the cell from it. Equip only reports the skin to
 * listeners; the marks change when Set is called with a new record.
 */
#include "ui/hud/Btn_SkinEquip.h"

#include "core/data/SkinDataSO.h"

void Btn_SkinEquip::Reflect(eng::FieldList<Btn_SkinEquip>& f) {
  f.Field("imgIcon", &Btn_SkinEquip::imgIcon)
      .Field("lockedGameobject", &Btn_SkinEquip::lockedGameobject)
      .Field("equipedGameobject", &Btn_SkinEquip::equipedGameobject)
      .Callable("Equip", &Btn_SkinEquip::Equip)
      .Callable("RefreshBtn", &Btn_SkinEquip::RefreshBtn);
}

void Btn_SkinEquip::Set(const SkinOwned& data) {
  skinData = data;
  const SkinDataSO* skin = skinData.skinData.get();
  // A record without a skin leaves the former icon in place, but both marks below are still
  // updated.
  if (eng::Image* icon = imgIcon.get(); icon && skin) icon->sprite = skin->skinIcon;
  if (eng::GameObject* locked = lockedGameobject.get()) locked->SetActive(!skinData.isOwned);
  if (eng::GameObject* equipped = equipedGameobject.get()) equipped->SetActive(skinData.isEquiped);
}

void Btn_SkinEquip::Equip() {
  // Listeners receive null when the record has no skin.
  if (OnClickEquip.HasListeners()) OnClickEquip.Invoke(skinData.skinData.get());
}
