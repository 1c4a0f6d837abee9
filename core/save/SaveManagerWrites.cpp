// The save side of the save manager: each area's save operation with the
// auto-save switch and the throttles, the save-all, the writes that go past
// both (a purchase's goods, a claim's mark and reward), and writing what
// changed when the game quits or goes to the background.
#include <utility>

#include "core/save/SaveKeys.h"
#include "core/save/SaveManager.h"

using namespace SaveKeys;

// ---- asks, claims and changes not yet written -------------------------------

bool SaveManager::Admit(SaveAreaId area, bool isAutoSave) {
  // Noted before the decision, so a save refused by the switch or held by a window is not
  // forgotten: WriteChangedAndFlush still finds it when the game is left.
  changed_[static_cast<size_t>(area)] = true;
  // Nothing a claim asks for is automatic: its mark and its reward must
  // both be in this frame's write.
  return claimDepth_ > 0 || !isAutoSave || enableAutoSave;
}

void SaveManager::BeforeWrite(SaveAreaId area) {
  // Must run before the caller's first Save of the area, which would overwrite the stored value
  // that is to be copied. Callers come here after finding the owner, so without one the backup
  // stays due and the area stays marked as changed.
  KeepFailedAreaAside(area);
  changed_[static_cast<size_t>(area)] = false;
}

void SaveManager::MarkChanged(SaveAreaId area) {
  // Count is the size of the array, so using it as an index would write past the end.
  if (area != SaveAreaId::Count) changed_[static_cast<size_t>(area)] = true;
}

void SaveManager::BeginClaim(std::initializer_list<SaveAreaId> marks) {
  // Claims may nest. The marks of inner and outer claims gather in one set, so an area named twice
  // is written once when the outermost claim closes.
  ++claimDepth_;
  for (SaveAreaId area : marks)
    if (area != SaveAreaId::Count) claimMarks_[static_cast<size_t>(area)] = true;
}

void SaveManager::EndClaim() {
  // An EndClaim without a matching BeginClaim returns before the decrement, so the depth cannot go
  // below zero. With two claims open, the first close takes the depth from 2 to 1 and returns; the
  // second reaches 0 and goes on to write.
  if (claimDepth_ == 0 || --claimDepth_ > 0) return;
  // Taken and emptied before the writes, so the next claim starts with no marks. The areas are
  // written in enum order, not in the order they were named. The depth is already 0 here, which
  // does not matter, as WriteAreaNow needs no open claim to get past the switch and the windows.
  const auto areas = std::exchange(claimMarks_, {});
  for (size_t i = 0; i < areas.size(); ++i)
    if (areas[i]) WriteAreaNow(static_cast<SaveAreaId>(i));
}

// ---- throttles and per-area saves -------------------------------------------

bool SaveManager::IsThrottled(SaveAreaId area) {
  // Must name the same areas as ThrottleOf, which gives the inventory's entry for any other area.
  return area == SaveAreaId::Inventory || area == SaveAreaId::PlayerDino || area == SaveAreaId::Quest ||
         area == SaveAreaId::Achievement;
}

const SaveManager::Throttle& SaveManager::ThrottleOf(SaveAreaId area) {
  // Pointers to members let one routine serve all four areas with their own flags, window, write
  // and save. The entries are static, so a reference to one stays valid while ThrottleWindow is
  // suspended.
  static const Throttle inventory{&SaveManager::flagInventorySaving, &SaveManager::isAnyInventorySavingQueue,
                                  kInventoryWindow, &SaveManager::WriteInventory, &SaveManager::SaveInventory};
  static const Throttle dino{&SaveManager::flagSavePlayerDino, &SaveManager::isAnyPlayerDinoSavingQueue,
                             kPlayerDinoWindow, &SaveManager::WritePlayerDino, &SaveManager::SavePlayerDino};
  static const Throttle quest{&SaveManager::flagQuestSaving, &SaveManager::anySaveQuestSavingQueue, kQuestWindow,
                              &SaveManager::WriteQuest, &SaveManager::SaveQuest};
  static const Throttle achievement{&SaveManager::flagAchievementSaving, &SaveManager::anySaveAchievementSavingQueue,
                                    kAchievementWindow, &SaveManager::WriteAchievement, &SaveManager::SaveAchievement};
  switch (area) {
    case SaveAreaId::PlayerDino:
      return dino;
    case SaveAreaId::Quest:
      return quest;
    case SaveAreaId::Achievement:
      return achievement;
    // Inventory itself arrives here. An area without a throttle would also get the inventory's
    // flags, so callers must pass a throttled area, as WriteChangedAndFlush makes sure with
    // IsThrottled.
    default:
      return inventory;
  }
}

void SaveManager::ThrottledSave(SaveAreaId area, bool isAutoSave) {
  // The first ask writes at once and opens a window; asks during it are merged into one write at
  // its end. For quests, with a 2.5 second window, asks at 0, 0.4 and 1.9 seconds give a write at
  // 0 and one at about 2.5, which opens the next window.
  if (!Admit(area, isAutoSave)) return;
  const Throttle& t = ThrottleOf(area);
  // The busy and queued flags are left as they are, so a write already queued still comes when its
  // window ends.
  if (claimDepth_ > 0) return (this->*t.write)();  // past an open window, opening none
  if (this->*t.busy) {
    // Just the wish is kept, not the values: the later write reads what the owner holds by then.
    this->*t.queued = true;
    return;
  }
  // This write covers whatever was queued before. The busy flag is set after it, so if the write
  // throws, no window is open and the next ask tries again.
  this->*t.queued = false;
  (this->*t.write)();
  this->*t.busy = true;
  StartCoroutine(ThrottleWindow(area, isAutoSave));
}

eng::Routine SaveManager::ThrottleWindow(SaveAreaId area, bool isAutoSave) {
  const Throttle& t = ThrottleOf(area);
  co_await eng::WaitForSeconds{t.window};
  bool queued = this->*t.queued;
  // Has to be cleared before the save below, which would otherwise find the window still open and
  // merely queue itself again.
  this->*t.busy = false;
  // Goes through the public save, so Admit is asked again with the flag of the ask that opened the
  // window, and a write that passes opens a new window. If auto-save was turned off meanwhile, an
  // automatic one is refused here and the area stays marked as changed.
  if (queued) (this->*t.save)(isAutoSave);
}

void SaveManager::WriteAreaNow(SaveAreaId area) {
  // The four throttled areas call their write directly, since their save would stop at an open
  // window. The others pass false, which Admit lets through with the switch off. With no default
  // label, a compiler can warn when a new area is not handled.
  switch (area) {
    case SaveAreaId::Inventory:
      return WriteInventory();
    case SaveAreaId::PlayerDino:
      return WritePlayerDino();
    case SaveAreaId::Quest:
      return WriteQuest();
    case SaveAreaId::Achievement:
      return WriteAchievement();
    case SaveAreaId::DinoDex:
      return SaveDinoDexStatus(false);
    case SaveAreaId::PlayerData:
      return SavePlayerData(false);
    case SaveAreaId::Currency:
      return SaveCurrency(false);
    case SaveAreaId::ExpeditionProgress:
      return SaveExpeditionProgress(false);
    case SaveAreaId::PlayerProgress:
      return SavePlayerProgress(false);
    case SaveAreaId::PlayerHunger:
      return SavePlayerHunger();
    case SaveAreaId::PlayerEnergy:
      return SavePlayerEnergy(false);
    case SaveAreaId::BattlePass:
      return SaveBattlePassManager(false);
    case SaveAreaId::Farm:
      return SaveFarms(false);
    case SaveAreaId::Shelter:
      return SaveShelters(false);
    case SaveAreaId::RedeemCode:
      return SaveRedeemCodeStatus();
    case SaveAreaId::Locale:
      return SaveLocale();
    case SaveAreaId::Count:
      return;
  }
}

void SaveManager::SaveInventory(bool isAutoSave) { ThrottledSave(SaveAreaId::Inventory, isAutoSave); }
void SaveManager::SavePlayerDino(bool isAutoSave) { ThrottledSave(SaveAreaId::PlayerDino, isAutoSave); }
void SaveManager::SaveQuest(bool isAutoSave) { ThrottledSave(SaveAreaId::Quest, isAutoSave); }
void SaveManager::SaveAchievement(bool isAutoSave) { ThrottledSave(SaveAreaId::Achievement, isAutoSave); }

void SaveManager::SaveQuestNow(bool isAutoSave) {
  // Skips the window but not the switch: outside a claim, an automatic call with auto-save off
  // writes nothing and leaves the area marked as changed. The throttle flags are not touched, so
  // an open window runs on.
  if (!Admit(SaveAreaId::Quest, isAutoSave)) return;
  WriteQuest();
}

void SaveManager::SaveAchievementNow(bool isAutoSave) {
  if (!Admit(SaveAreaId::Achievement, isAutoSave)) return;
  WriteAchievement();
}

void SaveManager::WriteInventory() {
  InventorySaveArea* m = inventoryManager_.get();
  // Without an owner the stored value is left as it is, and the changed mark stays for a later
  // try. The other areas' writes return early for the same reason.
  if (!m) return eng::Log::DebugWarning("CANNOT SAVE Inventory, THERE IS NO INVENTORY MANAGER");
  BeforeWrite(SaveAreaId::Inventory);
  store().Save(kInventory, m->GetItemsToSave());
  eng::Log::Debug("SAVE Inventory");
}

void SaveManager::WritePlayerDino() {
  PlayerDinoSaveArea* m = playerDinoManager_.get();
  if (!m) return eng::Log::DebugWarning("CANNOT SAVE Player Dino, THERE IS NO PLAYER DINO MANAGER");
  BeforeWrite(SaveAreaId::PlayerDino);
  // When the owner can lend its list in place, it is saved straight from there; otherwise the list
  // from GetDinosToSave is used. Quests and achievements choose the same way.
  if (auto dinos = m->DinosInPlace())
    store().Save(kPlayerDinos, *dinos);
  else
    store().Save(kPlayerDinos, m->GetDinosToSave());
  eng::Log::Debug("SAVE Player Dino");
}

void SaveManager::WriteQuest() {
  QuestSaveArea* m = questManager_.get();
  if (!m) return eng::Log::DebugWarning("CANNOT SAVE Quest, THERE IS NO QUEST MANAGER");
  BeforeWrite(SaveAreaId::Quest);
  // Both lists come from the same view or the same copy, so the two keys describe one state of the
  // quests.
  if (auto views = m->QuestsInPlace()) {
    store().Save(kAllQuest, views->allQuest);
    store().Save(kActiveQuest, views->allActiveQuest);
  } else {
    QuestValues v = m->GetQuestsToSave();
    store().Save(kAllQuest, v.allQuest);
    store().Save(kActiveQuest, v.allActiveQuest);
  }
  eng::Log::Debug("SAVE Quest");
}

// The achievement, redeem code and locale owners may come after the load:
// looked for again while the one found is gone (a search of the whole world
// on every save would cost more than the save itself).
void SaveManager::WriteAchievement() {
  if (!achievementManager_.get()) achievementManager_.Find(world());
  AchievementSaveArea* m = achievementManager_.get();
  if (!m) return eng::Log::DebugWarning("CANNOT SAVE Achievement, THERE IS NO ACHIEVEMENT MANAGER");
  BeforeWrite(SaveAreaId::Achievement);
  if (auto views = m->AchievementsInPlace())
    WriteAchievementValues(*views);
  else
    WriteAchievementValues(m->GetAchievementsToSave());
  eng::Log::Debug("SAVE Achievement");
}

// The copied values or the views of them: the same keys either way.
template <class V>
void SaveManager::WriteAchievementValues(const V& v) {
  // Both types used for V must have these ten fields under the same names. A new field also needs
  // its key in KeysOf, or it would not be kept aside when unreadable, and a Read in
  // LoadAchievementArea.
  eng::SaveStore& s = store();
  s.Save(kDinoBuyTotal, v.dinoBuyTotal);
  s.Save(kEarnGoldTotal, v.earnGoldTotal);
  s.Save(kEarnDiamondTotal, v.earnDiamondTotal);
  s.Save(kButchDinoTotal, v.butchDinoTotal);
  s.Save(kAchievementAllDinoKilled, v.allDinoKill);
  s.Save(kAchievementAllDinoCaptured, v.allDinoCapture);
  s.Save(kDinoAchievementStatus, v.specificDinoStatuses);
  s.Save(kItemAchievementStatus, v.specificItemStatuses);
  s.Save(kAllAchievementStatus, v.allStatus);
  s.Save(kActiveAchievementStatus, v.activeStatus);
}

void SaveManager::SaveDinoDexStatus(bool isAutoSave) {
  // Asked before the owner is looked up, so the change is noted even when there is nobody to read
  // it from yet.
  if (!Admit(SaveAreaId::DinoDex, isAutoSave)) return;
  DinoDexSaveArea* m = dinoDexManager_.get();
  if (!m) return eng::Log::DebugWarning("CANNOT SAVE DINO DEX, THERE IS NO DINO DEX MANAGER");
  BeforeWrite(SaveAreaId::DinoDex);
  store().Save(kDinoDex, m->GetDexToSave());
  eng::Log::Debug("SAVE DINO DEX");
}

void SaveManager::SavePlayerData(bool isAutoSave) {
  if (!Admit(SaveAreaId::PlayerData, isAutoSave)) return;
  PlayerDataSaveArea* m = playerDataManager_.get();
  if (!m) return eng::Log::DebugWarning("CANNOT SAVE Player Data, THERE IS NO PLAYER DATA MANAGER");
  // All eight keys are rewritten below, even if one value changed, so a key that failed to load
  // would be replaced by the owner's fallback; this call copies it aside first.
  BeforeWrite(SaveAreaId::PlayerData);
  PlayerDataValues v = m->GetPlayerDataToSave();
  eng::SaveStore& s = store();
  s.Save(kPlayerName, v.playerName);
  s.Save(kLassoLevel, v.lassoLevel);
  s.Save(kSlingshotLevel, v.slingshotLevel);
  s.Save(kLassoCurrHealth, v.lassoCurrHealth);
  s.Save(kSlingshotCurrHealth, v.slingshotCurrHealth);
  s.Save(kLassoMaxHealth, v.lassoMaxHealth);
  s.Save(kSlingshotMaxHealth, v.slingshotMaxHealth);
  s.Save(kSkins, v.skins);
  eng::Log::Debug("SAVE Player Data");
}

void SaveManager::SaveCurrency(bool isAutoSave) {
  if (!Admit(SaveAreaId::Currency, isAutoSave)) return;
  CurrencySaveArea* m = currencyManager_.get();
  if (!m) return eng::Log::DebugWarning("CANNOT SAVE Currency, THERE IS NO CURRENCY MANAGER");
  BeforeWrite(SaveAreaId::Currency);
  // Read at the moment of writing, so a save that was put off stores the newest amounts and not
  // those from when it was asked for.
  CurrencyValues v = m->GetCurrencyToSave();
  eng::SaveStore& s = store();
  s.Save(kGold, v.gold);
  s.Save(kDiamond, v.diamond);
  s.Save(kPlayerPoin, v.playerPoin);
  s.Save(kBattlePassPoin, v.battlePassPoin);
  eng::Log::Debug("SAVE Currency");
}

void SaveManager::SaveExpeditionProgress(bool isAutoSave) {
  if (!Admit(SaveAreaId::ExpeditionProgress, isAutoSave)) return;
  ExpeditionProgressSaveArea* m = expeditionProgressManager_.get();
  if (!m) return eng::Log::DebugWarning("CANNOT SAVE Expedition Progress, THERE IS NO EXPEDITION PROGRESS MANAGER");
  BeforeWrite(SaveAreaId::ExpeditionProgress);
  ExpeditionValues v = m->GetExpeditionToSave();
  eng::SaveStore& s = store();
  s.Save(kAllDinoKilled, v.dinoKill);
  s.Save(kAllDinoCaptured, v.dinoCaptured);
  s.Save(kSpecificDinoBeaten, v.specificDinoBeaten);
  eng::Log::Debug("SAVE Expedition Progress");
}

void SaveManager::SavePlayerProgress(bool isAutoSave) {
  if (!Admit(SaveAreaId::PlayerProgress, isAutoSave)) return;
  PlayerProgressSaveArea* m = playerProgressionManager_.get();
  if (!m) return eng::Log::DebugWarning("CANNOT SAVE Player Progress, THERE IS NO PLAYER PROGRESSION MANAGER");
  BeforeWrite(SaveAreaId::PlayerProgress);
  PlayerProgressValues v = m->GetProgressToSave();
  eng::SaveStore& s = store();
  s.Save(kPlayerLevel, v.level);
  s.Save(kCurrentExp, v.currentExp);
  s.Save(kMaxExp, v.maxExp);
  eng::Log::Debug("SAVE Player Progress");
}

void SaveManager::SavePlayerHunger() {
  // Takes no flag and does not pass through Admit, so the auto-save switch has no effect on it.
  // Hunger counts as changed just through MarkChanged, and a missing owner is passed over without
  // a log line.
  PlayerHungerSaveArea* m = playerHungerManager_.get();
  if (!m) return;
  BeforeWrite(SaveAreaId::PlayerHunger);
  PlayerHungerValues v = m->GetHungerToSave();
  store().Save(kCurrentHunger, v.currentHunger);
  store().Save(kMaxHunger, v.maxHunger);
}

void SaveManager::SavePlayerEnergy(bool isAutoSave) {
  if (!Admit(SaveAreaId::PlayerEnergy, isAutoSave)) return;
  PlayerEnergySaveArea* m = playerEnergyManager_.get();
  if (!m) return eng::Log::DebugWarning("CANNOT SAVE Energy, THERE IS NO PLAYER ENERGY MANAGER");
  BeforeWrite(SaveAreaId::PlayerEnergy);
  PlayerEnergyValues v = m->GetEnergyToSave();
  store().Save(kCurrentEnergy, v.currEnergy);
  store().Save(kMaxEnergy, v.maxEnergy);
  eng::Log::Debug("SAVE Energy");
}

void SaveManager::SaveBattlePassManager(bool isAutoSave) {
  if (!Admit(SaveAreaId::BattlePass, isAutoSave)) return;
  BattlePassSaveArea* m = battlePassManager_.get();
  if (!m) return eng::Log::DebugWarning("CANNOT SAVE Battle Pass, THERE IS NO BATTLE PASS MANAGER");
  BeforeWrite(SaveAreaId::BattlePass);
  store().Save(kBattlePassClaim, m->GetClaimsToSave());
  eng::Log::Debug("SAVE Battle Pass");
}

void SaveManager::SaveFarms(bool isAutoSave) {
  if (!Admit(SaveAreaId::Farm, isAutoSave)) return;
  // The farm owner is searched for on each save, as in LoadFarms. Away from the farm there may be
  // none; the farms already stored then stay as they are and the area remains marked as changed.
  SaveAreaRef<FarmSaveArea> farms;
  farms.Find(world());
  FarmSaveArea* m = farms.get();
  if (!m) return eng::Log::DebugWarning("WAH BEARTI GA BISA SAVE DARI SCENE LAIN");
  BeforeWrite(SaveAreaId::Farm);
  store().Save(kFarms, m->GetFarmsToSave());
  eng::Log::Debug("SAVE FARMS");
}

void SaveManager::SaveShelters(bool isAutoSave) {
  if (!Admit(SaveAreaId::Shelter, isAutoSave)) return;
  // Uses the reference found by CacheManagers or refreshed by LoadShelters; no search is made
  // here.
  ShelterSaveArea* m = shelterEntityManager_.get();
  if (!m) return eng::Log::DebugWarning("CANNOT SAVE SHELTER, THERE IS NO SHELTER MANAGER");
  BeforeWrite(SaveAreaId::Shelter);
  store().Save(kShelters, m->GetSheltersToSave());
  eng::Log::Debug("SAVE SHELTER");
}

void SaveManager::SaveRedeemCodeStatus() {
  // The search runs only while no live owner is held, so once one is found, later saves go
  // straight to it. SaveLocale does the same.
  if (!redeemCodeManager_.get()) redeemCodeManager_.Find(world());
  RedeemCodeSaveArea* m = redeemCodeManager_.get();
  if (!m) return;
  BeforeWrite(SaveAreaId::RedeemCode);
  store().Save(kRedeemCodes, m->GetCodesToSave());
}

void SaveManager::SaveLocale() {
  if (!localizationManager_.get()) localizationManager_.Find(world());
  LocaleSaveArea* m = localizationManager_.get();
  if (!m) return;
  BeforeWrite(SaveAreaId::Locale);
  store().Save(kLocale, m->GetCurrentLocale());
}

void SaveManager::Save(bool silentSave) {
  // Raised before the first area is read, so what listeners change in the owners is part of this
  // save.
  if (!silentSave) OnSaveAll.Invoke();
  // Passing false gets past the auto-save switch but not past an open window. If the inventory was
  // written one second ago, this call just queues it, and it reaches the store about two seconds
  // later; dinos, quests and achievements behave alike.
  SaveInventory(false);
  SavePlayerDino(false);
  SavePlayerData(false);
  SaveCurrency(false);
  SaveExpeditionProgress(false);
  SavePlayerProgress(false);
  SavePlayerEnergy(false);
  SaveBattlePassManager(false);
  SaveQuest(false);
  SaveAchievement(false);
  SaveFarms(false);
  SaveShelters(false);
  SaveDinoDexStatus(false);
  // The last three take no flag, because their saves do not depend on the switch.
  SaveLocale();
  SaveRedeemCodeStatus();
  SavePlayerHunger();
  eng::Log::Debug("SAVED");
}

// ---- quitting ---------------------------------------------------------------

void SaveManager::OnApplicationPause(bool paused) {
  // Coming back from the background writes nothing.
  if (paused) WriteChangedAndFlush();
}

void SaveManager::OnApplicationQuit() { WriteChangedAndFlush(); }

void SaveManager::WriteChangedAndFlush() {
  for (size_t i = 0; i < changed_.size(); ++i) {
    // With just Currency and Quest changed, the loop writes those two in enum order and skips the
    // rest. An area whose owner is missing keeps its mark, and the loop moves on.
    if (!changed_[i]) continue;
    const auto area = static_cast<SaveAreaId>(i);
    // An open window then ends without writing the same values again.
    if (IsThrottled(area)) this->*ThrottleOf(area).queued = false;
    WriteAreaNow(area);
  }
  // Runs even when no area was changed, because values saved earlier may still be waiting in the
  // store to reach the disk.
  store().Flush();
}
