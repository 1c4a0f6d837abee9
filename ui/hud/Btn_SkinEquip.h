#pragma once
// One cell of the skin-equip list: the skin's icon with its locked and
// equipped marks; its button asks to equip the skin.
#include "core/save/SavedRecords.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Image.h"

class SkinDataSO;

class Btn_SkinEquip : public eng::Component {
 public:
  SkinOwned skinData;
  eng::Handle<eng::Image> imgIcon;
  eng::Handle<eng::GameObject> lockedGameobject;
  eng::Handle<eng::GameObject> equipedGameobject;
  eng::Event<const SkinDataSO*> OnClickEquip;

  void Set(const SkinOwned& data);
  void Equip();
  void RefreshBtn() { Set(skinData); }

  static void Reflect(eng::FieldList<Btn_SkinEquip>& f);
};
