#pragma once
// A skin as a button (pen and farm panels): rarity star, name and icon;
// pressing it asks whoever listens to equip the skin.
#include "core/data/SkinDataSO.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

class UIButtonItemSkin : public eng::Component {
 public:
  eng::Handle<eng::Image> imgStar;
  eng::Handle<eng::Label> textSkinName;
  eng::Handle<eng::Image> imgIconSkin;
  eng::AssetRef<SkinDataSO> currentSkin;
  eng::Event<const SkinDataSO*> OnSkinEquipped;

  void Set(const SkinDataSO* skin);
  void EquipSkin();

  static void Reflect(eng::FieldList<UIButtonItemSkin>& f) {
    f.Field("imgStar", &UIButtonItemSkin::imgStar)
        .Field("textSkinName", &UIButtonItemSkin::textSkinName)
        .Field("imgIconSkin", &UIButtonItemSkin::imgIconSkin)
        .Callable("EquipSkin", &UIButtonItemSkin::EquipSkin);
  }
};

// A pen skin as a card; nothing in the game makes these at present.
class UIKandangSkinCard : public eng::Component {
 public:
  eng::Handle<eng::Label> _skinKandangNameText;
  eng::Handle<eng::Image> _skinKandangIcon;
  eng::Event<UIKandangSkinCard*> OnCardClicked;
  eng::AssetRef<SkinDataSO> _currentKandangSkinData;
  const SkinDataSO* GetKandangSkinData() const { return _currentKandangSkinData.get(); }

  void SetKandangSkinStat(const SkinDataSO* skin) {
    _currentKandangSkinData = eng::AssetRef<SkinDataSO>(skin);
    if (!skin) return;
    if (eng::Label* l = _skinKandangNameText.get()) l->SetText(skin->GetSkinName());
    if (eng::Image* i = _skinKandangIcon.get()) i->sprite = skin->skinIcon;
  }
  void ClickCard() {
    if (OnCardClicked.HasListeners()) OnCardClicked.Invoke(this);
  }
  static void Reflect(eng::FieldList<UIKandangSkinCard>& f) {
    f.Field("_skinKandangNameText", &UIKandangSkinCard::_skinKandangNameText)
        .Field("_skinKandangIcon", &UIKandangSkinCard::_skinKandangIcon)
        .Callable("ClickCard", &UIKandangSkinCard::ClickCard);
  }
};
