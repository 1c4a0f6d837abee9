#include "ui/UIVFXManager.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "ui/UICurrencyBurstVFX.h"

void UIVFXManager::Reflect(eng::FieldList<UIVFXManager>& f) {
  f.Field("canvas", &UIVFXManager::canvas)
      .Field("playerUICurrency", &UIVFXManager::playerUICurrency)
      .Field("currencyBurstGoldVFX", &UIVFXManager::currencyBurstGoldVFX)
      .Field("currencyBurstDiamondVFX", &UIVFXManager::currencyBurstDiamondVFX);
}

UIVFXManager::UIVFXManager() {
  CurrencyBurst::SetCurrentSource([]() -> CurrencyBurst* { return instance.get(); });
}

void UIVFXManager::Awake() { eng::ClaimSceneSingleton(this, instance); }

UIPlayerCurrency* UIVFXManager::Strip() {
  // The strip sits in the player's HUD, another template than this one, so
  // it is looked up in the scene the first time it is needed.
  if (!playerUICurrency) playerUICurrency = world().FindObjectOfType<UIPlayerCurrency>();
  return playerUICurrency.get();
}

bool UIVFXManager::ScreenPointOf(eng::GameObject* go, eng::Vec2& screen) const {
  if (!go) return false;
  if (auto* rect = go->GetComponent<eng::RectTransform>()) {
    screen = rect->screenPosition();
    return true;
  }
  return eng::UiSystem::Get().Project(go->transform().position(), screen);
}

void UIVFXManager::ShowVFXBurst(Cost cost, eng::GameObject* source) {
  const eng::TemplateRef* effect = nullptr;
  bool gold = cost.currencyType == CURRENCY_TYPE::GOLD;
  if (gold)
    effect = &currencyBurstGoldVFX;
  else if (cost.currencyType == CURRENCY_TYPE::DIAMOND)
    effect = &currencyBurstDiamondVFX;
  if (!effect) return;  // player points have no coins to fly
  eng::Canvas* c = canvas.get();
  auto* canvasRect = c ? c->GetComponent<eng::RectTransform>() : nullptr;
  if (!canvasRect) return;

  eng::Vec2 screen{}, start{}, end{};
  if (ScreenPointOf(source, screen)) canvasRect->ScreenPointToLocalPoint(screen, start);
  end = start;
  // The strip gives its icons as points of its own canvas; the coins fly on
  // this one, so the point goes through the screen.
  UIPlayerCurrency* strip = Strip();
  eng::Canvas* hud = strip ? strip->canvas.get() : nullptr;
  if (auto* hudRect = hud ? hud->GetComponent<eng::RectTransform>() : nullptr) {
    eng::Vec2 icon = gold ? strip->GetCurrencyGoldPosition() : strip->GetCurrencyDiamondPosition();
    canvasRect->ScreenPointToLocalPoint(eng::UiApply(hudRect->localToScreen(), icon), end);
  }

  eng::GameObject* go = eng::Instantiate(*effect, &transform());
  if (!go) return;
  go->SetActive(true);
  if (auto* burst = go->GetComponent<UICurrencyBurstVFX>()) burst->ShowVFXBurst(start, end, canvasRect);
}
