#pragma once
// The HUD's currency strip: gold, diamonds and player points, redrawn on
// each change, and the icon positions the coin burst flies to.
#include "engine/runtime/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

class CurrencyManager;

class UIPlayerCurrency : public eng::Component {
 public:
  eng::Handle<CurrencyManager> currencyManager;  // taken on the first frame
  eng::Handle<eng::Canvas> canvas;
  eng::Handle<eng::Label> textGold;
  eng::Handle<eng::Label> textDiamond;
  eng::Handle<eng::Label> textPlayerPoin;
  eng::Handle<eng::Image> imageIconGold;
  eng::Handle<eng::Image> imageIconDiamond;

  // Local points of the canvas rectangle under each icon.
  eng::Vec2 GetCurrencyGoldPosition() const { return IconPosition(imageIconGold.get()); }
  eng::Vec2 GetCurrencyDiamondPosition() const { return IconPosition(imageIconDiamond.get()); }
  void OpenPanelTopUpCurrency();

  void Start() override;
  void OnDestroy() override;
  static void Reflect(eng::FieldList<UIPlayerCurrency>& f);

 private:
  eng::Vec2 IconPosition(const eng::Image* icon) const;
  eng::Subscription goldSub_ = 0, diamondSub_ = 0, poinSub_ = 0;
};
