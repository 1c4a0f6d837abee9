#pragma once
// The words on the sign of a slot still for sale (a pen, an aquarium, a
// farm): what the slot is and what it costs, in the current language. The
// board is a world-space canvas, shown only while the camera is within
// `visibleDistance`: UI is drawn over the scene, so a far sign would show
// through whatever stands in front of it.
#include "core/data/ShopItemDataSO.h"
#include "engine/i18n/LocalizedString.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Label.h"

class UISlotSign : public eng::Component {
 public:
  // The slot's name; "{0}" is `number`.
  eng::LocalizedString title;
  int number = 0;
  eng::AssetRef<ShopItemDataSO> slot;
  eng::LocalizedString freeText;  // the price of a slot that costs nothing
  eng::Handle<eng::GameObject> board;
  eng::Handle<eng::Label> textTitle;
  eng::Handle<eng::Label> textPrice;
  float visibleDistance = 14;

  void Refresh();

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  static void Reflect(eng::FieldList<UISlotSign>& f);

 private:
  eng::Subscription localeSub_ = 0;
};
