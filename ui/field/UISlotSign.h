#pragma once
// The words on a sign board: what the sign stands for and, on the sign of
// a slot still for sale (a pen, an aquarium, a farm), what the slot costs,
// in the current language. The board is a world-space canvas, and UI is
// drawn over the scene; so it shows only while the camera is in front of
// the board, within `visibleDistance`, with nothing standing in between.
#include "core/data/ShopItemDataSO.h"
#include "engine/i18n/LocalizedString.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Label.h"

class UISlotSign : public eng::Component {
 public:
  // The slot's name; "{0}" is `number`.
  eng::LocalizedString title;
  int number = 0;
  eng::AssetRef<ShopItemDataSO> slot;  // none: a sign without a price
  eng::LocalizedString freeText;       // the price of a slot that costs nothing
  eng::Handle<eng::GameObject> board;
  eng::Handle<eng::Label> textTitle;
  eng::Handle<eng::Label> textPrice;
  float visibleDistance = 30;

  void Refresh();
  // Whether a camera at `eye` sees the board's face.
  bool SeenFrom(eng::Vec3 eye) const;

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  static void Reflect(eng::FieldList<UISlotSign>& f);

 private:
  eng::Subscription localeSub_ = 0;
};
