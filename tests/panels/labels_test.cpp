// What the shop, the interaction prompt and the fire buttons read in each
// language: the names written as plain text in data and scenes and the
// buttons' own words come from the string tables.
#include "core/data/ShopDataSO.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "panels/UIPanelShop.h"
#include "panels/UIShopItem.h"
#include "player/InteractableObject.h"
#include "tests/panels/PanelGame.h"
#include "ui/hud/UILocalizedLabel.h"
#include "ui/hud/UIMainButtonPanel.h"

using namespace panel_test;

namespace {

struct Labels : AtHome {
  std::string CardName(UIPanelShop* shop, const std::string& entry) {
    for (auto& c : shop->cards)
      if (c && c->shopItemSO && c->shopItemSO->id == entry) return c->textItemName->text;
    ADD_FAILURE() << "no card for " << entry;
    return {};
  }
};

TEST_F(Labels, TheShopThePromptAndTheFireButtonsSpeakTheChosenLanguage) {
  struct Case {
    const char* locale;
    const char* title;
    std::vector<std::string> categories;  // the buttons shown, in order
    const char* pen;                      // the pen sign's prompt
    const char* eggRoll;
    const char* lasso;
    const char* slingshot;
  };
  for (const Case& c :
       {Case{"id", "Toko Ranch", {"Gacha", "Biasa", "Langka", "Epik"}, "Kandang", "Telur Misteri", "TANGKAP", "TEMBAK"},
        Case{"en", "Ranch Shop", {"Gacha", "Common", "Rare", "Epic"}, "Pen", "Mystery Egg", "LASSO", "SHOOT"}}) {
    SCOPED_TRACE(c.locale);
    ASSERT_TRUE(Localization::Get().SetLocale(c.locale) || Localization::Get().CurrentLocale() == c.locale);
    hub().OpenShopPanel(AssetDatabase::Get().Find<ShopDataSO>("shop_main"), true);
    Run(0.5f);
    auto shops = game->world.FindObjectsOfType<UIPanelShop>();
    ASSERT_FALSE(shops.empty());
    UIPanelShop* shop = shops.back();
    EXPECT_EQ(shop->textShopTitle->text, c.title);
    std::vector<std::string> shown;
    for (auto& b : shop->btnCategories)
      if (b && b->gameObject()->activeSelf()) shown.push_back(b->GetComponentInChildren<Label>()->text);
    EXPECT_EQ(shown, c.categories);
    EXPECT_EQ(CardName(shop, "shop_gacha_egg"), c.eggRoll);

    // The prompt over a pen's sign, authored as "Kandang" in the scene.
    InteractableObject* sign = nullptr;
    for (auto* o : game->world.FindObjectsOfType<InteractableObject>(true))
      if (o->interactableName == "Kandang") sign = o;
    ASSERT_NE(sign, nullptr);
    auto panels = game->world.FindObjectsOfType<UIMainButtonPanel>(true);
    ASSERT_FALSE(panels.empty());
    panels.front()->SetInteractButtonName(sign);
    EXPECT_EQ(panels.front()->textInteract->text, c.pen);

    for (auto [key, word] : {std::pair{"player/lasso_hud", c.lasso}, std::pair{"player/slingshot_hud", c.slingshot}}) {
      GameObject* hud = Instantiate(std::string(key), {}, {});
      ASSERT_NE(hud, nullptr) << key;
      // The fire button's word is the label that follows the language.
      Label* text = nullptr;
      for (UILocalizedLabel* l : hud->GetComponentsInChildren<UILocalizedLabel>(true)) text = l->GetComponent<Label>();
      ASSERT_NE(text, nullptr) << key;
      EXPECT_EQ(text->text, word) << key;
      Destroy(hud);
    }
    game->Step();
  }
}

}  // namespace
