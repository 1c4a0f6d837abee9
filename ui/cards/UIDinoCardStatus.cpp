#include "ui/cards/UIDinoCardStatus.h"

#include "core/databases/DinoDatabase.h"
#include "engine/i18n/SmartFormat.h"
#include "player/PlayerDataManager.h"
#include "ranch/DinoDexManager.h"
#include "ranch/PlayerDinoManager.h"
#include "ui/cards/CardTexts.h"

void UIDinoCardStatus::Reflect(eng::FieldList<UIDinoCardStatus>& f) {
  using C = UIDinoCardStatus;
  f.Field("textDinoCustomeName", &C::textDinoCustomeName)
      .Field("textDinoName", &C::textDinoName)
      .Field("imgDinoIcon", &C::imgDinoIcon)
      .Field("textDietType", &C::textDietType)
      .Field("uiRideableInfo", &C::uiRideableInfo)
      .Field("gameObjectRideableInfo", &C::gameObjectRideableInfo)
      .Field("imgIconRarity", &C::imgIconRarity)
      .Field("textWorkingBonusSpeed", &C::textWorkingBonusSpeed)
      .Field("textCapacityShortTextDinoSize", &C::textCapacityShortTextDinoSize)
      .Field("textCapacityFullTextDinoSize", &C::textCapacityFullTextDinoSize)
      .Field("textMeatDrop", &C::textMeatDrop)
      .Field("textBaseHunger", &C::textBaseHunger)
      .Field("textBaseHP", &C::textBaseHP)
      .Field("textBaseATK", &C::textBaseATK)
      .Field("textBaseDEF", &C::textBaseDEF)
      .Field("textDinoLevel", &C::textDinoLevel)
      .Field("dinoExpBar", &C::dinoExpBar)
      .Field("dinoHungerBar", &C::dinoHungerBar)
      .Field("dinoHealthBar", &C::dinoHealthBar)
      .Field("textOwnedStatus", &C::textOwnedStatus)
      .Field("highlightSelected", &C::highlightSelected)
      .Field("infoStatusInShelter", &C::infoStatusInShelter)
      .Field("infoStatusInFarm", &C::infoStatusInFarm)
      .Field("colorTintNeverHave", &C::colorTintNeverHave)
      .Field("colorTintEverHave", &C::colorTintEverHave)
      .Field("colorTintOwned", &C::colorTintOwned)
      .Field("debugDinoStatus", &C::debugDinoStatus)
      .Callable("ClickCard", &C::ClickCard)
      .Callable("DebugSet", &C::DebugSet);
}

namespace {

void Write(const eng::Handle<eng::Label>& label, const std::string& text) {
  if (eng::Label* l = label.get()) l->SetText(text);
}

void Tint(const eng::Handle<eng::Image>& image, eng::Color c) {
  if (eng::Image* i = image.get()) i->color = c;
}

void Show(const eng::Handle<eng::GameObject>& go, bool on) {
  if (eng::GameObject* g = go.get()) g->SetActive(on);
}

const char* kUnknownName = "???????";
// Split so the compiler does not read "??-" as a trigraph.
const char* kUnknownMeat = "??" "-??";

}  // namespace

DexState DexStateOf(const DinoDataSO* species, DinoDexManager* dex, PlayerDinoManager* owned) {
  if (!dex) dex = DinoDexManager::instance.get();
  if (!dex || !dex->IsEverHave(species)) return DexState::NeverMet;
  if (!owned) owned = PlayerDinoManager::instance.get();
  if (owned && owned->IsDinoHasOwned(species)) return DexState::Owned;
  return DexState::MetNotOwned;
}

std::string UIDinoCardStatus::WorkingSpeedText(float workSpeedBonusPercent) {
  std::string number;
  const float percent = workSpeedBonusPercent * 100.0f;  // single precision, as shown
  if (!eng::FormatNumber(percent, "0.#", number)) number = "0";
  return CardText("farm_speed", "+{0}% Farm Speed", number);
}

// ---- binding -------------------------------------------------------------------

void UIDinoCardStatus::RemoveSubUpdate() {
  if (subscribed_) {
    subscribed_->OnHungerChanged.UnsubscribeOwner(this);
    subscribed_->OnHealthChanged.UnsubscribeOwner(this);
    subscribed_->OnLevelUp.UnsubscribeOwner(this);
  }
  subscribed_.reset();
  flagSubUpdate = false;
}

void UIDinoCardStatus::SetAllDinoStatus(OwnedDinoPtr dinoStatus) {
  RemoveSubUpdate();
  currentDinoStatus = std::move(dinoStatus);
  OwnedDino* dino = currentDinoStatus.get();
  const DinoDataSO* data = dino ? dino->data.get() : nullptr;
  if (!data) {
    SetEmpty();
    return;
  }

  // Any of the three changes binds the same dino again, which leaves exactly
  // one subscription per event.
  subscribed_ = currentDinoStatus;
  auto refresh = [this, weak = std::weak_ptr<OwnedDino>(currentDinoStatus)] {
    if (OwnedDinoPtr again = weak.lock()) SetAllDinoStatus(again);
  };
  dino->OnHungerChanged.Subscribe([refresh](float, float) { refresh(); }, this);
  dino->OnHealthChanged.Subscribe([refresh](int, int) { refresh(); }, this);
  dino->OnLevelUp.Subscribe(refresh, this);
  flagSubUpdate = true;

  SetRideable(data);
  SetDinoIdentity(data);
  SetWorkingSpeedBonus(data);
  Write(textDinoLevel, "Lv." + std::to_string(dino->level));
  if (UIProgressBar* bar = dinoExpBar.get()) bar->SetProgress(dino->currentExp, dino->maxExp);
  if (UIProgressBar* bar = dinoHealthBar.get()) bar->SetProgress(dino->currentHealth, dino->maxHealth);
  if (UIProgressBar* bar = dinoHungerBar.get()) bar->SetProgress(dino->currentHunger, dino->maxHunger);
  SetRarity(data);
  SetDietType(data);
  SetWorkingDinoStatusInfo(dino);
}

void UIDinoCardStatus::SetDefaultEmpty() {
  DinoDatabase* database = DinoDatabase::instance.get();
  if (!database) {
    SetAllDinoStatus(nullptr);
    return;
  }
  // The placeholder record is a plain saved record; the card needs the
  // owned-dino form of it.
  auto placeholder = std::make_shared<OwnedDino>(database->defaultEmptyDinoStatus);
  if (!placeholder->data && !placeholder->dinoID.empty())
    placeholder->data = database->GetDinoDataSO(placeholder->dinoID);
  SetAllDinoStatus(std::move(placeholder));
}

void UIDinoCardStatus::SetEmpty() {
  Write(textDinoName, "???");
  Write(textDinoCustomeName, kUnknownName);
  if (eng::Image* icon = imgDinoIcon.get())
    if (DinoDatabase* database = DinoDatabase::instance.get()) icon->sprite = database->iconDinoGeneral;
  Write(textWorkingBonusSpeed, CardText("farm_speed", "+{0}% Farm Speed", "??"));
  eng::Log::DebugWarning("Emang EMPTRY?");
  Write(textBaseHP, "??");
  Write(textBaseATK, "??");
  Write(textBaseDEF, "??");
  Write(textDietType, kUnknownName);
  Write(textDinoLevel, "??");
  if (UIProgressBar* bar = dinoExpBar.get()) bar->SetProgress(0, 99);
  if (UIProgressBar* bar = dinoHungerBar.get()) bar->SetProgress(0, 99);
  if (UIProgressBar* bar = dinoHealthBar.get()) bar->SetProgress(0, 99);
  Write(textCapacityFullTextDinoSize, CardText("capacity", "Capacity: {0}", "??"));
  Write(textMeatDrop, kUnknownMeat);
  Write(textBaseHunger, "????");
}

// ---- species parts -------------------------------------------------------------

void UIDinoCardStatus::SetDinoIdentity(const DinoDataSO* data) {
  if (!data) {
    SetEmpty();
    return;
  }
  SetWorkingSpeedBonus(data);
  Write(textDinoName, data->dinoName);
  if (eng::Image* icon = imgDinoIcon.get()) icon->sprite = data->dinoIcon;
  Write(textCapacityShortTextDinoSize, std::to_string(data->dinoSize) + "c");
  Write(textCapacityFullTextDinoSize, CardText("capacity", "Capacity: {0}", std::to_string(data->dinoSize)));
  // A species without butcher drops keeps whatever the label showed.
  if (!data->butchDropItems.empty()) {
    const eng::Vec2 range = data->butchDropItems.front().amountRange;
    Write(textMeatDrop, eng::NumberText(range.x) + " - " + eng::NumberText(range.y));
  }
  Write(textBaseHunger, eng::NumberText(data->baseHunger));
  SetBaseStat(data);
}

void UIDinoCardStatus::SetDinoDexInfo(const DinoDataSO* data) {
  SetDinoIdentity(data);
  if (!data) return;
  SetDietType(data);
  SetBaseStat(data);
  SetRideable(data);
  SetRarity(data);
}

void UIDinoCardStatus::SetDinoCustomeName(const OwnedDino* status) {
  if (status) Write(textDinoCustomeName, status->playerRenameDino);
}

void UIDinoCardStatus::SetBaseStat(const DinoDataSO* data) {
  if (!data) return;
  Write(textBaseHP, std::to_string(data->baseHP));
  Write(textBaseATK, std::to_string(data->baseATK));
  Write(textBaseDEF, std::to_string(data->baseDEF));
}

void UIDinoCardStatus::SetDietType(const DinoDataSO* data) {
  if (data) Write(textDietType, data->GetDinoDietString());
}

void UIDinoCardStatus::SetRideable(const DinoDataSO* data) {
  if (!data) return;
  Show(gameObjectRideableInfo, data->isRideable);
  if (UIDinoRideableInfo* badge = uiRideableInfo.get()) badge->SetRideable(data->isRideable);
}

void UIDinoCardStatus::SetRarity(const DinoDataSO* data) {
  eng::Image* icon = imgIconRarity.get();
  PlayerDataManager* player = PlayerDataManager::instance.get();
  if (icon && data && player) icon->sprite = player->GetIconRarity(data->rarity);
}

void UIDinoCardStatus::SetWorkingSpeedBonus(const DinoDataSO* data) {
  if (data) Write(textWorkingBonusSpeed, WorkingSpeedText(data->workSpeedBonusPercent));
}

void UIDinoCardStatus::SetWorkingDinoStatusInfo(const OwnedDino* dinoStatus) {
  if (!dinoStatus) {
    Show(infoStatusInShelter, false);
    Show(infoStatusInFarm, false);
    return;
  }
  Show(infoStatusInShelter, dinoStatus->isInShelter);
  Show(infoStatusInFarm, dinoStatus->isWorking);
}

void UIDinoCardStatus::SetHighlighted(bool isHighlighted) { Show(highlightSelected, isHighlighted); }

void UIDinoCardStatus::ClickCard() {
  if (OnCardClicked.HasListeners()) OnCardClicked.Invoke(this);
}

void UIDinoCardStatus::OverrideHaveStatusDinoDex(const DinoDataSO* data) {
  if (!data) return;
  switch (DexStateOf(data)) {
    case DexState::NeverMet:
      Write(textDinoCustomeName, kUnknownName);
      Write(textDinoName, kUnknownName);
      Tint(imgDinoIcon, colorTintNeverHave);
      Write(textOwnedStatus, CardText("not_owned", "Not Owned"));
      Write(textBaseHP, "??");
      Write(textBaseATK, "??");
      Write(textBaseDEF, "??");
      Write(textDietType, kUnknownName);
      Write(textWorkingBonusSpeed, CardText("farm_speed", "+{0}% Farm Speed", "??"));
      Write(textCapacityFullTextDinoSize, CardText("capacity", "Capacity: {0}", "??"));
      Write(textMeatDrop, kUnknownMeat);
      Write(textBaseHunger, "????");
      break;
    case DexState::Owned:
      Write(textDinoName, data->dinoName);
      Tint(imgDinoIcon, colorTintOwned);
      Write(textOwnedStatus, CardText("owned", "Owned"));
      break;
    case DexState::MetNotOwned:
      Write(textDinoName, data->dinoName);
      Tint(imgDinoIcon, colorTintEverHave);
      Write(textOwnedStatus, CardText("not_owned", "Not Owned"));
      break;
  }
}

void UIDinoCardStatus::DebugSet() {
  auto dino = std::make_shared<OwnedDino>(debugDinoStatus);
  if (!dino->data && !dino->dinoID.empty())
    if (DinoDatabase* database = DinoDatabase::instance.get()) dino->data = database->GetDinoDataSO(dino->dinoID);
  SetDinoIdentity(dino->data.get());
  SetAllDinoStatus(dino);
  SetBaseStat(dino->data.get());
}
