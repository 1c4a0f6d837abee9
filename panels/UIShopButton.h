#pragma once
// A scene or HUD button that opens one authored shop through the panel hub.
#include "core/data/ShopDataSO.h"
#include "engine/runtime/Runtime.h"
#include "ui/GeneralCanvasManager.h"

class UIShopButton : public eng::Component {
 public:
  eng::AssetRef<ShopDataSO> shopData;
  bool isAbleToStackOver = false;

  void OpenShop() {
    if (GeneralCanvasManager* hub = GeneralCanvasManager::instance.get())
      hub->OpenShopPanel(shopData.get(), isAbleToStackOver);
  }
  static void Reflect(eng::FieldList<UIShopButton>& f) {
    f.Field("shopData", &UIShopButton::shopData)
        .Field("isAbleToStackOver", &UIShopButton::isAbleToStackOver)
        .Callable("OpenShop", &UIShopButton::OpenShop);
  }
};
