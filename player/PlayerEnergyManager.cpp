/*
 * Changes the energy points in memory, invokes OnEnergyChanged with the new amount, then asks the
 * save manager, if there is one, to store them. Loading takes both values as given and invokes the
 * event, but saves nothing.
 */
#include "player/PlayerEnergyManager.h"

#include <algorithm>

#include "core/save/SaveManager.h"
#include "economy/CurrencyManager.h"

void PlayerEnergyManager::Reflect(eng::FieldList<PlayerEnergyManager>& f) {
  f.Field("currentEnergy", &PlayerEnergyManager::currentEnergy).Field("maxEnergy", &PlayerEnergyManager::maxEnergy);
}

void PlayerEnergyManager::Awake() { eng::ClaimPersistentSingleton(this, instance); }

void PlayerEnergyManager::AddEnergy(int amount) {
  currentEnergy = std::min(maxEnergy, CurrencyManager::SaturatingAdd(currentEnergy, amount));
  OnEnergyChanged.Invoke(currentEnergy);
  if (SaveManager* save = SaveManager::Instance.get()) save->SavePlayerEnergy(true);
}

void PlayerEnergyManager::DecreaseEnergy(int amount) {
  // Widened before the minus sign, because negating the lowest int would overflow in int
  // arithmetic.
  currentEnergy = CurrencyManager::SaturatingAdd(currentEnergy, -static_cast<long long>(amount));
  OnEnergyChanged.Invoke(currentEnergy);
  if (SaveManager* save = SaveManager::Instance.get()) save->SavePlayerEnergy(true);
}

void PlayerEnergyManager::Load(int currEnergy, int maxEnergyLoaded) {
  currentEnergy = currEnergy;
  maxEnergy = maxEnergyLoaded;
  OnEnergyChanged.Invoke(currentEnergy);
}
