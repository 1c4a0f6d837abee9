/*
 * Shows one pen's skin, rates, dinos and gold, and keeps the gold figures moving while the tab is
 * up. Set switches pens: it stores the slot, skin and record, drops the old subscription, writes
 * the labels and cards, then subscribes to the new record's gold event. From then on each event
 * rewrites the amount, the estimate and the rate, but not the dino cards. shelterStatus is the
 * record on show and heard_ the one subscribed to; they can differ for a moment inside Set.
 */
#include "panels/UIShelter_ProductionTab.h"

#include "core/helpers/TimeConverter.h"
#include "panels/PanelText.h"
#include "player/PlayerDataManager.h"
#include "ranch/ShelterEntityManager.h"
#include "ui/cards/UIDinoCardStatus.h"

void UIShelter_ProductionTab::Reflect(eng::FieldList<UIShelter_ProductionTab>& f) {
  using C = UIShelter_ProductionTab;
  f.Field("btnClaim", &C::btnClaim)
      .Field("textSkinName", &C::textSkinName)
      .Field("imgSkinIcon", &C::imgSkinIcon)
      .Field("imgStar", &C::imgStar)
      .Field("textBaseSkinProduce", &C::textBaseSkinProduce)
      .Field("textProductionRate", &C::textProductionRate)
      .Field("textProductionMaxAmount", &C::textProductionMaxAmount)
      .Field("uiDinoCards", &C::uiDinoCards)
      .Field("textDinoGoldProduction", &C::textDinoGoldProduction)
      .Field("warningHealthOrHungerZero", &C::warningHealthOrHungerZero)
      .Field("textCurrentCapacitySize", &C::textCurrentCapacitySize)
      .Field("textCurrentProduced", &C::textCurrentProduced)
      .Field("textEstimateMaxProduction", &C::textEstimateMaxProduction)
      .Callable("Claim", &C::Claim);
}

namespace {
// A label that is not wired up is passed over, so callers need no check of their own.
void Write(const eng::Handle<eng::Label>& label, const std::string& text) {
  if (eng::Label* l = label.get()) l->SetText(text);
}
const char* Word(bool b) { return b ? "True" : "False"; }
// A rarity without an icon shows no star rather than a blank box.
void ShowRarity(eng::Image& star, ITEM_RARITY rarity) {
  PlayerDataManager* data = PlayerDataManager::instance.get();
  star.sprite = data ? data->GetIconRarity(rarity) : std::string();
  star.gameObject()->SetActive(!star.sprite.empty());
}
}  // namespace

// Compares addresses and never follows heard_, so a record no longer in the list is simply
// forgotten. heard_ is cleared even when nothing was found, which makes a second call, such as
// OnDestroy after OnDisable, do nothing.
void UIShelter_ProductionTab::LetGoOfRecord() {
  // The records live in the pen manager; touch ours only while it is still one of them.
  if (ShelterEntityManager* pens = ShelterEntityManager::instance.get())
    for (ShelterRecord& record : pens->shelterStatuses)
      if (&record == heard_) record.OnGoldProduceChanged.UnsubscribeOwner(this);
  heard_ = nullptr;
}

void UIShelter_ProductionTab::Set(const ShopItemDataSO_ShelterSlot* slot) {
  ShelterEntityManager* pens = ShelterEntityManager::instance.get();
  shelterIndex = eng::AssetRef<ShopItemDataSO_ShelterSlot>(slot);
  shelterSkin = eng::AssetRef<SkinDataSO_Shelter>(pens ? pens->GetCurrentSkin(slot) : nullptr);
  shelterStatus = pens ? pens->GetShelterStatus(slot) : nullptr;
  // One subscription at most, and never to a pen this tab no longer shows.
  LetGoOfRecord();
  if (const SkinDataSO_Shelter* skin = shelterSkin.get()) {
    if (eng::Image* i = imgSkinIcon.get()) i->sprite = skin->skinIcon;
    if (eng::Image* i = imgStar.get()) ShowRarity(*i, skin->rarity);
    Write(textSkinName, skin->GetSkinName());
    Write(textBaseSkinProduce, "Base: " + panel_text::Shortest(skin->baseGoldPerSecond) + "TQ/sec");
  }
  if (shelterStatus && slot)
    Write(textCurrentCapacitySize, std::to_string(shelterStatus->currentDinoCapacity) + "/" +
                                       std::to_string(slot->dinoMaxCapacity) + " Capacity");
  UpdateEstimasiMax();
  SetDinoActiveCards();
  UpdateProductionRate();
  if (!shelterStatus) return;
  // Called by hand so that the amount is on screen at once and does not wait for the next change
  // in gold.
  OnGoldProduceChanged(shelterStatus->amountProduced);
  shelterStatus->OnGoldProduceChanged.Subscribe([this](float amount) { OnGoldProduceChanged(amount); }, this);
  // Remembered apart from shelterStatus, because the next Set overwrites that field before
  // LetGoOfRecord runs.
  heard_ = shelterStatus;
}

void UIShelter_ProductionTab::OnGoldProduceChanged(float amount) {
  Write(textCurrentProduced, std::to_string(panel_text::RoundHalfEven(amount)));
  UpdateEstimasiMax();
  UpdateProductionRate();
}

void UIShelter_ProductionTab::UpdateProductionRate() {
  if (shelterStatus) Write(textProductionRate, panel_text::OneDecimal(shelterStatus->currentGoldProductionRate));
  if (const SkinDataSO_Shelter* skin = shelterSkin.get())
    Write(textProductionMaxAmount, std::to_string(skin->maxCapGold));
}

void UIShelter_ProductionTab::UpdateEstimasiMax() {
  const SkinDataSO_Shelter* skin = shelterSkin.get();
  if (!skin || !shelterStatus) return;
  // The produced gold is rounded before the subtraction, so the estimate agrees with the amount on
  // the label. With a cap of 100, 40.2 produced and a rate of 0.5, 60 remain and the wait is 120
  // seconds.
  const int remaining = skin->maxCapGold - panel_text::RoundHalfEven(shelterStatus->amountProduced);
  // A rate of 0 gives an endless wait, which reads as "0 sec" like a full pen.
  const int seconds =
      panel_text::RoundHalfEven(static_cast<float>(remaining) / shelterStatus->currentGoldProductionRate);
  Write(textEstimateMaxProduction, "Estimasi " + TimeConverter::ConvertTime(seconds));
}

// Hides all the cards first, so a pen with fewer dinos than the last one leaves no old card
// showing.
void UIShelter_ProductionTab::SetDinoActiveCards() {
  for (auto& c : uiDinoCards)
    if (UIDinoCardStatus* card = c.get()) card->gameObject()->SetActive(false);
  activeDinos.clear();
  if (!shelterStatus) return;
  const SkinDataSO_Shelter* skin = shelterSkin.get();
  const auto& kept = shelterStatus->activeDinoStatuses;
  for (size_t i = 0; i < kept.size(); ++i) {
    const OwnedDinoPtr& dino = kept[i];
    // A missing dino still adds a null entry, which keeps the indexes of activeDinos in step with
    // the pen's own list.
    activeDinos.push_back(dino ? dino->data.get() : nullptr);
    // A dino without a card position gets no rate or warning either: with 3 dinos and 2 cards, the
    // third is only listed in activeDinos.
    if (!dino || i >= uiDinoCards.size()) continue;
    if (UIDinoCardStatus* card = uiDinoCards[i].get()) {
      card->gameObject()->SetActive(true);
      card->SetAllDinoStatus(dino);
    }
    // The bonus is a fraction of the skin's base rate, despite its name: a base of 2.0 and a bonus
    // of 0.15 give 0.3 per second. Without dino data or a skin the result is 0.
    const float bonus = dino->data ? dino->data->workSpeedBonusPercent : 0.0f;
    if (i < textDinoGoldProduction.size())
      Write(textDinoGoldProduction[i],
            panel_text::OneDecimal((skin ? skin->baseGoldPerSecond : 0.0f) * bonus) + "/sec");
    const bool down = dino->currentHealth <= 0, starving = dino->currentHunger <= 0;
    eng::Log::DebugWarning(std::string("Notif: ") + Word(down) + Word(starving));
    if (i < warningHealthOrHungerZero.size())
      if (eng::GameObject* w = warningHealthOrHungerZero[i].get()) w->SetActive(down || starving);
  }
}

// Leaves the claim to the record and changes no label itself; the figures here move when the
// record raises its gold event.
void UIShelter_ProductionTab::Claim() {
  if (shelterStatus) shelterStatus->Claim(btnClaim.get());
}
