#include "panels/PanelTypes.h"

#include "engine/runtime/Registry.h"
#include "panels/UINotEnoughCurrency.h"
#include "panels/UIPopUpRewards.h"
#include "panels/UIRewardCard.h"

void RegisterPanelTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  using eng::ComponentRegistry;
  ComponentRegistry::Register<UIRewardCard>("UIRewardCard");
  ComponentRegistry::Register<UIPopUpRewards>("UIPopUpRewards");
  ComponentRegistry::Register<UINotEnoughCurrency>("UINotEnoughCurrency");
}
