#pragma once
// One skin; its kind is its type (see SkinKinds.h).
#include <string>

#include "core/data/GameEnums.h"
#include "engine/i18n/LocalizedString.h"
#include "engine/runtime/Assets.h"

class SkinDataSO : public eng::Asset {
 public:
  eng::LocalizedString skinNameLocalize;
  std::string skinID;  // the asset id
  std::string skinIcon;
  ITEM_RARITY rarity = ITEM_RARITY::COMMON;
  eng::TemplateRef prefabSkin;

  std::string GetSkinName() const { return skinNameLocalize.GetLocalizedString(); }
  // Kind tests; a null skin is of no kind.
  static bool IsSkinLasso(const SkinDataSO* skin);
  static bool IsSkinSlingshot(const SkinDataSO* skin);
  static bool IsSkinKandang(const SkinDataSO* skin);

  void Validate(eng::LoadContext& ctx) override;
  static void Reflect(eng::FieldList<SkinDataSO>& f);
};
