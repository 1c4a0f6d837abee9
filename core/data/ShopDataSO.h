#pragma once
// One shop: its title, the six category headings and the entries in display
// order. Category 0 is the gacha, categories 1 to 5 the rarities COMMON to
// SPECIAL.
#include <string>
#include <vector>

#include "core/data/ShopItemDataSO.h"
#include "engine/runtime/Math.h"

struct ShopCategory {
  std::string categoryName;
  eng::Color categoryColor = eng::Color::Clear();

  static void Reflect(eng::FieldList<ShopCategory>& f) {
    f.Field("categoryName", &ShopCategory::categoryName).Field("categoryColor", &ShopCategory::categoryColor);
  }
};

class ShopDataSO : public eng::Asset {
 public:
  static constexpr int kCategoryCount = 6;

  std::string shopName;
  std::vector<ShopCategory> shopCategories = std::vector<ShopCategory>(kCategoryCount);
  std::vector<eng::AssetRef<ShopItemDataSO>> shopItems;

  // The category an entry is filed under: rarity + 1, the gacha under 0.
  static int CategoryIndexOf(ITEM_RARITY rarity);

  void Validate(eng::LoadContext& ctx) override;
  static void Reflect(eng::FieldList<ShopDataSO>& f);
};
