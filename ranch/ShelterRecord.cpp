#include "ranch/ShelterRecord.h"

#include <algorithm>

#include "core/hub/CurrencyBurst.h"
#include "core/save/ClaimSave.h"
#include "core/save/SaveManager.h"
#include "economy/RewardClass.h"
#include "player/PlayerProgressionManager.h"
#include "quests/QuestClass.h"
#include "ranch/ShelterEntity.h"
#include "ranch/ShelterEntityManager.h"
#include "ranch/ShelterHandler.h"

namespace {
void SavePens(bool isAutoSave) {
  if (SaveManager* save = SaveManager::Instance.get()) save->SaveShelters(isAutoSave);
}
}  // namespace

ShelterEntity* ShelterRecord::GetShelterEntity() const {
  ShelterHandler* handler = ShelterHandler::instance.get();
  return handler ? handler->GetShelterEntity(shelterIndex.get()) : nullptr;
}

// Without a skin there is no cap to reach, so the pen never counts as full.
bool ShelterRecord::GetIsMaxProduce() const {
  return skin() && amountProduced >= static_cast<float>(skin()->maxCapGold);
}

void ShelterRecord::LoadData(bool isUnlock, const std::string& shelterIndexID, const std::string& skinID,
                             std::vector<std::string> activeDinosIDs, float goldRate, float goldProduced) {
  isUnlocked = isUnlock;
  shelterIndexId = shelterIndexID;
  skinShelterID = skinID;
  activeDinoIDs = std::move(activeDinosIDs);
  currentGoldProductionRate = goldRate;
  amountProduced = goldProduced;
}

void ShelterRecord::Unlock() {
  if (ShelterEntity* pen = GetShelterEntity()) pen->UnlockShelter();
  // Set before the event, so listeners already find the record unlocked.
  isUnlocked = true;
  OnUnlocked.Invoke();
  SavePens(false);
}

void ShelterRecord::SetSkin(const SkinDataSO_Shelter* newSkin) {
  if (ShelterEntity* pen = GetShelterEntity()) pen->SetSkin(newSkin);
  currentSkinShelter = eng::AssetRef<SkinDataSO_Shelter>(newSkin);
  skinShelterID = newSkin ? newSkin->skinID : std::string();
  // The capacity belongs to the slot, whatever the skin.
  maxDinoCapacity = shelterIndex ? shelterIndex->dinoMaxCapacity : 0;
  // Must follow the new skin and capacity, since the rate is computed from the skin.
  UpdateStatus();
  SavePens(true);
}

void ShelterRecord::UpdateStatus() {
  if (!isUnlocked) return;
  UpdateCurrentDinoCapacity();
  UpdateGoldProductionRate();
}

void ShelterRecord::AddDinoToShelter(const OwnedDinoPtr& dino) {
  if (!dino) return;
  dino->SetToShelter();
  // The feed box of this pen feeds the dinos with this pen number.
  if (shelterIndex) dino->kandangIndex = shelterIndex->shelterEntityIndex;
  activeDinoStatuses.push_back(dino);
  activeDinoIDs.push_back(dino->dinoOwnID);
  UpdateStatus();
  SavePens(true);
}

// Objects are removed by pointer, the saved list by id, and there only the first match goes. A
// dino that is not kept here still gets its RemoveFromShelter call.
void ShelterRecord::RemoveDinoFromShelter(const OwnedDinoPtr& dino) {
  if (!dino) return;
  dino->RemoveFromShelter();
  std::erase(activeDinoStatuses, dino);
  auto id = std::find(activeDinoIDs.begin(), activeDinoIDs.end(), dino->dinoOwnID);
  if (id != activeDinoIDs.end()) activeDinoIDs.erase(id);
  UpdateStatus();
  SavePens(true);
}

void ShelterRecord::UpdateCurrentDinoCapacity() {
  currentDinoCapacity = 0;
  for (const auto& d : activeDinoStatuses)
    if (d && d->data) currentDinoCapacity += d->data->dinoSize;
}

// The bonus is used as a plain factor, not divided by 100: a base of 2 gold per second and a bonus
// of 1.5 give 3. A dino that cannot produce adds nothing.
float ShelterRecord::RateOf(const OwnedDino& dino) const {
  if (!skin() || !dino.data || !CanProduce(dino)) return 0;
  return skin()->baseGoldPerSecond * dino.data->workSpeedBonusPercent;
}

void ShelterRecord::UpdateGoldProductionRate() {
  if (!isUnlocked) return;
  CheckEmptySkinSetDefault();
  float rate = 0;
  for (const auto& d : activeDinoStatuses)
    if (d) rate += RateOf(*d);
  currentGoldProductionRate = rate;
}

void ShelterRecord::AddGoldProducedAmount() {
  CheckEmptySkinSetDefault();
  amountProduced += currentGoldProductionRate;
  const float cap = skin() ? static_cast<float>(skin()->maxCapGold) : 0.0f;
  if (amountProduced >= cap) amountProduced = cap;
  OnGoldProduceChanged.Invoke(amountProduced);
  // The ticks ask for no save; quitting writes the gold made since the last.
  if (SaveManager* save = SaveManager::Instance.get()) save->MarkChanged(SaveAreaId::Shelter);
}

// SetSkin leads back here through UpdateStatus, but by then the skin is set and the first test
// ends the recursion.
void ShelterRecord::CheckEmptySkinSetDefault() {
  if (skin() || !shelterIndex || !shelterIndex->defaultSkinToGetWhenFirstUnlocked) return;
  SetSkin(shelterIndex->defaultSkinToGetWhenFirstUnlocked.get());
}

long long ShelterRecord::SkipProductionTime(int skipTimeInSeconds) {
  if (skipTimeInSeconds == 0 || activeDinoStatuses.empty()) return 0;
  CheckEmptySkinSetDefault();
  if (!skin()) return 0;
  const float cap = static_cast<float>(skin()->maxCapGold);
  if (amountProduced >= cap) return 0;

  const float stepCost = StepCost();
  const int expEachStep = skin()->dinoExpAddedEachProduce;
  const size_t count = activeDinoStatuses.size();
  std::vector<long long> expGained(count, 0);
  long long ran = 0;
  long long left = skipTimeInSeconds > 0 ? skipTimeInSeconds : 0;
  // The ticks work on the records directly; each dino's events and its
  // experience (with its save) follow once at the end, so the pen dinos do
  // not recompute the rates in the middle of a tick.
  while (left > 0) {
    UpdateGoldProductionRate();
    bool hungerChanged = false;
    for (size_t i = 0; i < count; ++i) {
      OwnedDino* d = activeDinoStatuses[i].get();
      if (!d) continue;
      const float before = d->currentHunger;
      if (CanProduce(*d)) {
        expGained[i] += expEachStep;
        d->currentHunger = std::max(0.0f, d->currentHunger - stepCost);
      }
      if (d->currentHunger < stepCost) d->currentHunger = 0;
      if (d->currentHunger != before) hungerChanged = true;
    }
    amountProduced = std::min(cap, amountProduced + currentGoldProductionRate);
    ++ran;
    --left;
    if (amountProduced >= cap) break;
    if (hungerChanged) continue;
    // No hunger moved, so every later tick repeats this one: the same
    // producers at the same rate. Only the gold and the experience still
    // grow, and the gold only until it is full or too large to take the
    // rate; whatever is left adds experience alone.
    long long repeated = 0;
    while (left > 0) {
      const float next = std::min(cap, amountProduced + currentGoldProductionRate);
      if (next == amountProduced) break;
      amountProduced = next;
      ++repeated;
      --left;
      if (amountProduced >= cap) break;
    }
    if (amountProduced < cap) {
      repeated += left;
      left = 0;
    }
    ran += repeated;
    for (size_t i = 0; i < count; ++i)
      if (activeDinoStatuses[i] && CanProduce(*activeDinoStatuses[i])) expGained[i] += expEachStep * repeated;
    break;
  }
  for (size_t i = 0; i < count; ++i) {
    OwnedDino* d = activeDinoStatuses[i].get();
    if (!d || ran == 0) continue;
    if (expGained[i] > 0) d->AddExpMany(expGained[i]);
    d->OnHungerChanged.Invoke(d->currentHunger, d->maxHunger);
  }
  if (ran > 0) {
    OnGoldProduceChanged.Invoke(amountProduced);
    if (SaveManager* save = SaveManager::Instance.get()) save->MarkChanged(SaveAreaId::Shelter);
  }
  eng::Log::DebugWarning("Time Skip GOLD Production Result: " + std::to_string(ran > 0 ? ran - 1 : 0));
  return ran;
}

void ShelterRecord::Claim(eng::GameObject* btnSource) {
  if (!(amountProduced > 0)) return;
  ClaimSave claim;  // the gold, the experience and the emptied pen, together
  CheckEmptySkinSetDefault();
  Cost gold{CURRENCY_TYPE::GOLD, eng::Mathf::RoundToInt(amountProduced)};
  RewardClass::GetReward(gold, 1);
  if (CurrencyBurst* vfx = CurrencyBurst::Current()) vfx->ShowVFXBurst(gold, btnSource);
  if (skin() && skin()->maxCapGold > 0) {
    const float share = amountProduced / static_cast<float>(skin()->maxCapGold);
    const int exp = eng::Mathf::RoundToInt(share * static_cast<float>(skin()->baseExpEarn));
    if (PlayerProgressionManager* progression = PlayerProgressionManager::instance.get()) progression->AddExp(exp);
  }
  amountProduced = 0;
  OnGoldProduceChanged.Invoke(0.0f);
  if (ShelterEntityManager* manager = ShelterEntityManager::instance.get())
    QuestClass::ManualCompleteQuest(manager->misi12ClaimProduction.get());
  // Written with the gold, whatever the auto-save switch says: gold paid out
  // must never come back from an older pen save.
  SavePens(false);
}
