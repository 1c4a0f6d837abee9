/*
 * Fills a reward notice from SetData and holds the two currency values until Flush passes them to
 * CurrencyUI and removes the panel.
 */
#include "devtools/RewardPanel.h"

#include "devtools/CurrencyUI.h"

void RewardPanel::SetData(int _coin, int _diamonds, RewardType rewardType, int value) {
  coin = _coin;
  diamonds = _diamonds;
  const std::string v = std::to_string(value);
  if (contentText) {
    switch (rewardType) {
      case RewardType::Diamond:
        contentText->SetText(v + " Diamond");
        break;
      case RewardType::Dino:
        contentText->SetText("Dino ID " + v);
        break;
      case RewardType::Money:
        contentText->SetText(v + " Koin");
        break;
    }
  }
  const size_t index = static_cast<size_t>(rewardType);
  // An index beyond the sprite list leaves the image as it was, and contentSprite must follow the
  // enum's order.
  if (contentImage && index < contentSprite.size()) contentImage->sprite = contentSprite[index];
}

void RewardPanel::Flush() {
  // Without a CurrencyUI the values are not passed on, but the panel is still destroyed.
  if (CurrencyUI* ui = CurrencyUI::instance.get()) ui->SetCurrency(coin, diamonds);
  eng::Destroy(gameObject());
}

void RewardPanel::Reflect(eng::FieldList<RewardPanel>& f) {
  f.Field("contentText", &RewardPanel::contentText)
      .Field("contentImage", &RewardPanel::contentImage)
      .Field("contentSprite", &RewardPanel::contentSprite)
      .Callable("Flush", &RewardPanel::Flush);
}
