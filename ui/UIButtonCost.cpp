/*
 * Fills a price button from a cost or a plain text and switches whether it can be pressed,
 * skipping an icon, label or button that is not there.
 */
#include "ui/UIButtonCost.h"

#include "economy/CurrencyClass.h"

void UIButtonCost::Awake() { btn = GetComponent<eng::Button>(); }

void UIButtonCost::SetCost(Cost cost) {
  if (eng::Image* icon = imgIconCurrency.get()) {
    // An earlier text price may have hidden the icon.
    icon->gameObject()->SetActive(true);
    icon->sprite = CurrencyClass::GetCurrencyIcon(cost);
  }
  if (eng::Label* l = textCost.get()) l->SetText(CurrencyClass::GetCurrencyString(cost));
}

void UIButtonCost::SetCost(const std::string& costString) {
  if (eng::Image* icon = imgIconCurrency.get()) icon->gameObject()->SetActive(false);
  if (eng::Label* l = textCost.get()) l->SetText(costString);
}

void UIButtonCost::SetClickable() { SetInteractable(true); }
void UIButtonCost::SetUnClickable() { SetInteractable(false); }

void UIButtonCost::SetInteractable(bool on) {
  // Looked up on each call, so this does not depend on Awake having run.
  btn = GetComponent<eng::Button>();
  if (eng::Button* b = btn.get()) b->interactable = on;
}
