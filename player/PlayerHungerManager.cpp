/*
 * Moves the hunger meter up and down, and each change made in play is announced to listeners and
 * then saved. Draining past zero sets the empty flag, which turns later ticks into health damage
 * until the meter rises above zero again. Loading announces the value but doesn't save it back.
 */
#include "player/PlayerHungerManager.h"

#include <algorithm>
#include <cmath>

#include "core/save/SaveManager.h"
#include "creatures/HealthClass.h"
#include "player/PlayerManager.h"

void PlayerHungerManager::Reflect(eng::FieldList<PlayerHungerManager>& f) {
  f.Field("maxHunger", &PlayerHungerManager::maxHunger)
      .Field("currentHunger", &PlayerHungerManager::currentHunger)
      .Field("hungerDecreasePerSecond", &PlayerHungerManager::hungerDecreasePerSecond)
      .Field("hungerEmptyDamagePerSecond", &PlayerHungerManager::hungerEmptyDamagePerSecond)
      .Callable("DecreaseHungerPerSecond", &PlayerHungerManager::DecreaseHungerPerSecond)
      .Callable("DebugEmptyHunger", &PlayerHungerManager::DebugEmptyHunger);
}

void PlayerHungerManager::Awake() { eng::ClaimPersistentSingleton(this, instance); }

void PlayerHungerManager::Save() {
  if (SaveManager* save = SaveManager::Instance.get()) save->SavePlayerHunger();
}

void PlayerHungerManager::AddHunger(float addedAmount) {
  currentHunger = std::min(maxHunger, currentHunger + addedAmount);
  if (currentHunger > 0) isHungerEmpty = false;
  OnHungerChanged.Invoke(currentHunger);
  Save();
}

void PlayerHungerManager::DecreaseHunger(float decreaseAmount) {
  currentHunger -= decreaseAmount;
  // The flag is set only when a drain goes below 0. From 1, a drain of 1 lands on 0 without
  // setting it, and the next drain does.
  if (currentHunger < 0) {
    currentHunger = 0;
    isHungerEmpty = true;
  }
  OnHungerChanged.Invoke(currentHunger);
  Save();
}

void PlayerHungerManager::DecreaseHungerPerSecond() {
  DecreaseHunger(hungerDecreasePerSecond);
  if (!isHungerEmpty) return;
  // Health loss is a whole number, so a rate of 1.9 costs 1 and 0.5 costs nothing. A negative rate
  // counts as 0.
  int damage = static_cast<int>(std::trunc(hungerEmptyDamagePerSecond));
  if (damage < 0) damage = 0;
  PlayerManager* player = PlayerManager::instance.get();
  if (player && player->health) player->health->DecreaseHealth(damage);
}

// Leaves 0.2 on a fuller meter, so the next tick at the default rate goes below 0 and starvation
// starts.
void PlayerHungerManager::DebugEmptyHunger() { DecreaseHunger(currentHunger - 0.2f); }

// A loaded meter lies between empty and full: a tampered or damaged save
// can't overfill it or leave it below empty. A number that is not one keeps
// the meter's value.
void PlayerHungerManager::Load(float current, float max) {
  // The maximum is settled first because the current value is clamped against it. Keeping it at 0
  // or above also meets clamp's rule that the lower bound must not exceed the upper.
  if (std::isfinite(max) && max >= 0) {
    maxHunger = max;
  } else {
    eng::Log::Warning("LOAD Player Hunger: maximum hunger " + std::to_string(max) + " is not a meter; it keeps " +
                      std::to_string(maxHunger));
  }
  // This has to come before the clamp, which would let a NaN through. With a maximum of 100, a
  // loaded 140 then becomes 100 and -5 becomes 0.
  if (!std::isfinite(current)) current = currentHunger;
  const float kept = std::clamp(current, 0.0f, maxHunger);
  if (kept != current)
    eng::Log::Warning("LOAD Player Hunger: hunger " + std::to_string(current) + " is outside 0 to " +
                      std::to_string(maxHunger) + "; it takes " + std::to_string(kept));
  currentHunger = kept;
  if (currentHunger > 0) isHungerEmpty = false;
  OnHungerChanged.Invoke(currentHunger);
}
