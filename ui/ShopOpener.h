#pragma once
// Opens the currency shop (the top-up buttons of the not-enough-currency
// panel and of the HUD's currency strip call it through Instance).
#include "core/data/ShopDataSO.h"
#include "engine/runtime/Runtime.h"
#include "ui/GeneralCanvasManager.h"

class ShopOpener : public eng::Component {
 public:
  static inline eng::Handle<ShopOpener> Instance;

  eng::Handle<GeneralCanvasManager> generalCanvasManager;
  eng::AssetRef<ShopDataSO> currencyShop;

  void OpenCurrencyShop() {
    GeneralCanvasManager* hub =
        generalCanvasManager ? generalCanvasManager.get() : GeneralCanvasManager::instance.get();
    if (hub) hub->OpenShopCurrencyPanel(currencyShop.get());
  }

  void Awake() override { eng::ClaimSceneSingleton(this, Instance); }
  static void Reflect(eng::FieldList<ShopOpener>& f) {
    f.Field("generalCanvasManager", &ShopOpener::generalCanvasManager)
        .Field("currencyShop", &ShopOpener::currencyShop)
        .Callable("OpenCurrencyShop", &ShopOpener::OpenCurrencyShop);
  }
};
