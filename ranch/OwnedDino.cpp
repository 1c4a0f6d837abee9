/*
 * Holds the growth, hunger and health rules of one owned dino. Experience from feeding and
 * production goes through AddExp, which levels up as often as the total allows; each level
 * recomputes the limits and may mark the dino ready to evolve, which blocks further levels.
 * Changes to hunger and health are clamped and mostly announced by events for the display. Only
 * some of the methods save, so callers of the others must see to that themselves.
 */
#include "ranch/OwnedDino.h"

#include <algorithm>
#include <cmath>

#include "core/databases/DinoDatabase.h"
#include "core/notifications/NotificationManager.h"
#include "core/save/SaveManager.h"
#include "engine/runtime/Runtime.h"
#include "player/InventoryManager.h"
#include "ranch/PlayerDinoManager.h"

namespace {
void AutoSaveOwnedDinos() {
  if (SaveManager* save = SaveManager::Instance.get()) save->SavePlayerDino(true);
}

// Takes the message getter as a member pointer, so the text is read only when both the registry
// and the notifications exist.
void WarnPlayer(std::string (PlayerDinoManager::*message)() const) {
  PlayerDinoManager* registry = PlayerDinoManager::instance.get();
  NotificationManager* toasts = NotificationManager::instance.get();
  if (registry && toasts) toasts->AddWarningToQueue((registry->*message)());
}
}  // namespace

void OwnedDino::AddExp(int amount) {
  // Ends in every case: LevelUp either spends maxExp or, when the dino can't grow, sets the total
  // just below it.
  currentExp += amount;
  while (currentExp >= maxExp) LevelUp();
  AutoSaveOwnedDinos();
}

void OwnedDino::AddExpMany(long long amount) {
  // Adding in parts of 1,048,576 keeps the int total from overflowing on huge amounts; 3,000,000
  // takes three passes, with levels paid out after each.
  constexpr long long kPart = 1 << 20;
  while (amount > 0) {
    const long long part = std::min(amount, kPart);
    currentExp += static_cast<int>(part);
    amount -= part;
    while (currentExp >= maxExp) LevelUp();
    // A dino that can't grow stays one short of its next level whatever
    // more it gets.
    if (!CanLevelUp()) {
      currentExp = static_cast<int>(std::min<long long>(currentExp + amount, maxExp - 1));
      break;
    }
  }
  AutoSaveOwnedDinos();
}

bool OwnedDino::CanLevelUp() const {
  const DinoDatabase* database = DinoDatabase::instance.get();
  // Without the database the cap is 0, so no dino at level 1 or above can grow.
  int levelCap = database ? database->dinoMaxLevel : 0;
  return data && level < levelCap && !isReadyToEvolution;
}

void OwnedDino::LevelUp() {
  // Without its species the record can't grow (no health or hunger rules),
  // so it is treated like a dino at the level cap.
  if (CanLevelUp()) {
    level += 1;
    OnLevelUp.Invoke();
    // The old maxExp must be spent before the new one is computed. With 250 of 100 at level 1, 150
    // carry over; at baseExp 100 and exponent 1.4 level 2 then needs 264.
    currentExp -= maxExp;
    maxExp = CalculateExpForLevel(level);
    maxHunger = data->baseHunger;
    maxHealth = CalculateMaxHealthForLevel(level);
    CheckLevelExceedEvolution();
  } else {
    currentExp = maxExp - 1;
  }
}

void OwnedDino::CheckExpExceedLevel() {
  while (currentExp >= maxExp) LevelUp();
}

int OwnedDino::CalculateExpForLevel(int forLevel) const {
  return eng::Mathf::RoundToInt(std::pow(static_cast<float>(forLevel), expExponent) * static_cast<float>(baseExp));
}

int OwnedDino::CalculateMaxHealthForLevel(int forLevel) const {
  if (!data) return maxHealth;
  // Health grows linearly, as healthExponent is a plain factor: 1.2 at level 5 with a baseHP of
  // 100 gives 600.
  return eng::Mathf::RoundToInt(data->healthExponent * static_cast<float>(forLevel * data->baseHP));
}

float OwnedDino::CalculateMaxHungerForLevel(int /*forLevel*/) const { return data ? data->baseHunger : maxHunger; }

void OwnedDino::CheckLevelExceedEvolution() {
  // A species with no evolution clears the flag, so it can level up to the cap. Below the required
  // level the flag is left as it was.
  if (!data || !data->evolutionDino) {
    isReadyToEvolution = false;
    return;
  }
  if (level >= data->levelReadyToEvo) {
    isReadyToEvolution = true;
    OnReadyToEvolution.Invoke();
  }
}

// Sets the limits for the level directly: current health and hunger stay as they are, no event
// fires, and the evolution check is not run.
void OwnedDino::SetLevelForce(int targetLevel) {
  level = targetLevel;
  currentExp = 0;
  maxExp = CalculateExpForLevel(targetLevel);
  if (data) maxHunger = data->baseHunger;
  maxHealth = CalculateMaxHealthForLevel(targetLevel);
}

void OwnedDino::DecreaseHungerDino(float amount) {
  currentHunger -= amount;
  if (currentHunger <= 0) currentHunger = 0;
  OnHungerChanged.Invoke(currentHunger, maxHunger);
}

void OwnedDino::AddHungerDino(int amount) {
  currentHunger = std::min(maxHunger, currentHunger + static_cast<float>(amount));
  OnHungerChanged.Invoke(currentHunger, maxHunger);
  AutoSaveOwnedDinos();
}

void OwnedDino::TakeDamageHealth(int amount) {
  currentHealth = std::max(0, currentHealth - amount);
  OnHealthChanged.Invoke(currentHealth, maxHealth);
}

void OwnedDino::HealthRecover(int amount) {
  currentHealth = std::min(maxHealth, currentHealth + amount);
  OnHealthChanged.Invoke(currentHealth, maxHealth);
}

// Same clamp as HealthRecover but without the event, so a health display is not told.
void OwnedDino::AddHealthDino(int amount) { currentHealth = std::min(maxHealth, currentHealth + amount); }

void OwnedDino::SetHealth(int current, int max) {
  currentHealth = std::max(0, current);
  maxHealth = max;
  OnHealthChanged.Invoke(currentHealth, maxHealth);
}

// Shared by shelter and farm production: experience is added first, then hunger falls, stopping at
// zero.
void OwnedDino::ProduceStep(int expAdded, float hungerDecreased) {
  AddExp(expAdded);
  currentHunger -= hungerDecreased;
  if (currentHunger <= 0) currentHunger = 0;
  OnHungerChanged.Invoke(currentHunger, maxHunger);
}

void OwnedDino::DinoProduceGoldInShelter(const SkinDataSO_Shelter* skin) {
  if (skin) ProduceStep(skin->dinoExpAddedEachProduce, skin->dinoHungerDecreasedEachProduce);
}

void OwnedDino::DinoProduceSingelFarmFood(const SkinDataSO_FarmProduction* skin) {
  if (skin) ProduceStep(skin->dinoExpAddedEachProduce, skin->dinoHungerDecreasedEachProduce);
}

// The species in data must be set first, because the id and base values are taken from it; without
// one, fallbacks apply and health and hunger start at 0.
void OwnedDino::SetDefaultStat() {
  dinoOwnID = GenerateRandomString();
  dinoID = data ? data->dinoID : std::string();
  maxExp = 100;
  level = 1;
  currentExp = 0;
  maxHunger = currentHunger = data ? data->baseHunger : 0;
  baseExp = data ? data->baseExp : 100;
  expExponent = data ? data->expExponent : 1.4f;
  maxHealth = currentHealth = data ? data->baseHP : 0;
}

std::string OwnedDino::GenerateRandomString() const {
  std::string id;
  id.reserve(static_cast<size_t>(stringLength));
  // The bound of 62 is written out here, so it has to change together with the length of chars.
  for (int i = 0; i < stringLength; ++i) id.push_back(chars[eng::Random::Range(0, 62)]);
  return id;
}

void OwnedDino::SetIsTamed() {
  isEverKilled = true;
  isHaveTamed = true;
}

void OwnedDino::GetFeed(const FeedDataSO* food, bool& isSuccess) {
  isSuccess = false;
  if (!food || !data) return;
  if (data->dinoFeedType != food->dinoFeedType) {
    WarnPlayer(&PlayerDinoManager::GetDietTypeWrongMessage);
    return;
  }
  // Food is refused only when both health and hunger are full; one of them below its maximum is
  // enough to eat.
  if (currentHealth >= maxHealth && currentHunger >= maxHunger) {
    WarnPlayer(&PlayerDinoManager::GetFullHungerMessage);
    return;
  }
  // Experience comes first because a level gained here raises maxHealth, and the healing below is
  // capped by the new value. Every refusal returns earlier, so a refused food changes nothing and
  // stays in the bag.
  AddExp(food->feedPower);
  AddHungerDino(food->feedPower);
  currentHealth = std::min(maxHealth, currentHealth + food->feedPower);
  OnHealthChanged.Invoke(currentHealth, maxHealth);
  if (InventoryManager* bag = InventoryManager::Instance.get()) bag->DecreaseItem(food, 1);
  isSuccess = true;
}
