/*
 * Drives one tool section from the player-data manager's values, with toolType picking the
 * slingshot or the lasso half of each step. Enabling the section subscribes to that tool's level
 * and repair events and paints everything once. Button presses pass the checkpoint test, then run
 * a manager transaction; the events refresh the texts and prices, while the health bar is redrawn
 * directly after the transaction. Disabling drops the subscriptions, and must pair with enabling
 * so that a reopened section does not react twice.
 */
#include "panels/UIUpgradeTool.h"

#include <sstream>

#include "core/data/SkinDataSO.h"
#include "core/databases/CheckpointChecker.h"
#include "core/notifications/NotificationManager.h"
#include "player/PlayerDataManager.h"

DINO_ENUM_NAMES(UIUpgradeTool::TOOL_TYPE, "SLINGSHOT", "LASSO")

void UIUpgradeTool::Reflect(eng::FieldList<UIUpgradeTool>& f) {
  using U = UIUpgradeTool;
  f.Field("toolType", &U::toolType)
      .Field("imgEquippedSkinTool", &U::imgEquippedSkinTool)
      .Field("checkpointRequirement", &U::checkpointRequirement)
      .Field("preLevelText", &U::preLevelText)
      .Field("prePowerText", &U::prePowerText)
      .Field("textLevel", &U::textLevel)
      .Field("textBaseAmountLevel", &U::textBaseAmountLevel)
      .Field("btnCostUpgrade", &U::btnCostUpgrade)
      .Field("buttonCostRepair", &U::buttonCostRepair)
      .Field("toolHealthBar", &U::toolHealthBar)
      .Callable("LevelUp", &U::LevelUp)
      .Callable("Repair", &U::Repair);
}

// Looks the manager up again whenever the handle is empty. The result can still be null, so
// callers check it.
PlayerDataManager* UIUpgradeTool::Data() {
  if (!playerDataManager) playerDataManager = PlayerDataManager::instance;
  return playerDataManager.get();
}

void UIUpgradeTool::OnEnable() {
  PlayerDataManager* data = Data();
  if (!data) return;
  SkinOwned* skin = IsSlingshot() ? data->GetEquipSlingshotSkin() : data->GetEquipLassoSkin();
  if (skin && skin->skinData)
    if (eng::Image* icon = imgEquippedSkinTool.get()) icon->sprite = skin->skinData->skinIcon;
  if (IsSlingshot()) {
    data->OnSlingshotLevelUpgraded.Subscribe([this](int level) { OnSlingshotUpgraded(level); }, this);
    UpdateText(data->slingshotLevel);
    data->OnSlingshotRepaired.Subscribe([this] { OnSlingshotRepaired(); }, this);
    // Called by hand because subscribing alone would leave the repair button's cost and state
    // unset until the next event.
    OnSlingshotRepaired();
  } else {
    data->OnLassoLevelUpgraded.Subscribe([this](int level) { OnLassoLevelUpgraded(level); }, this);
    UpdateText(data->lassoLevel);
    data->OnLassoRepaired.Subscribe([this] { OnLassoRepaired(); }, this);
    OnLassoRepaired();
  }
  UpdateToolHealth();
}

void UIUpgradeTool::OnDisable() {
  // Reads the cached handle instead of Data(), since a manager this section never looked up holds
  // no subscription of it. Both tools' events are released below, so the cleanup does not depend
  // on toolType.
  PlayerDataManager* data = playerDataManager.get();
  if (!data) return;
  data->OnSlingshotLevelUpgraded.UnsubscribeOwner(this);
  data->OnSlingshotRepaired.UnsubscribeOwner(this);
  data->OnLassoLevelUpgraded.UnsubscribeOwner(this);
  data->OnLassoRepaired.UnsubscribeOwner(this);
}

void UIUpgradeTool::ShowLastLevel() {
  if (eng::Label* l = textLevel.get()) l->SetText("MAX");
  if (UIButtonCost* b = btnCostUpgrade.get()) {
    b->SetCost("MAX");
    b->SetUnClickable();
  }
}

void UIUpgradeTool::UpdateText(int level) {
  PlayerDataManager* data = Data();
  if (!data) return;
  // Written before the maximum test because ShowLastLevel replaces it: level 3 reads "Lvl: 3" with
  // the default prefix, while the last level ends up as "MAX".
  if (eng::Label* l = textLevel.get()) l->SetText(preLevelText + std::to_string(level));
  if (IsSlingshot()) {
    if (data->IsSlingshotLevelMax()) {
      ShowLastLevel();
    } else if (UIButtonCost* b = btnCostUpgrade.get()) {
      b->SetCost(data->GetSlingshotUpgradeCost());
      b->SetClickable();
    }
    if (eng::Label* l = textBaseAmountLevel.get())
      l->SetText(prePowerText + std::to_string(data->GetSlingshotBaseDamageLevel()));
  } else {
    // The lasso's table ends too: its last level reads "MAX" like the
    // slingshot's rather than a price past the end of the table.
    if (data->IsLassoLevelMax()) {
      ShowLastLevel();
    } else if (UIButtonCost* b = btnCostUpgrade.get()) {
      b->SetCost(data->GetLassoUpgradeCost());
      b->SetClickable();
    }
    // A stream drops trailing zeros: a fractional 12.5 prints as "12.5", where std::to_string
    // would give "12.500000".
    std::ostringstream power;
    power << data->GetLassoCaptureBasePercentageLevel();
    if (eng::Label* l = textBaseAmountLevel.get()) l->SetText(prePowerText + power.str());
  }
  UpdateToolHealth();
}

void UIUpgradeTool::OnSlingshotRepaired() {
  PlayerDataManager* data = Data();
  UIButtonCost* b = buttonCostRepair.get();
  if (!IsSlingshot() || !data || !b) return;
  b->SetCost(data->slingshotRepairingCost);
  // Full health leaves nothing to repair, so the button is blocked. Both states are set explicitly
  // because the same button is reused as health changes.
  data->IsSlingshotHealthMax() ? b->SetUnClickable() : b->SetClickable();
}

void UIUpgradeTool::OnLassoRepaired() {
  PlayerDataManager* data = Data();
  UIButtonCost* b = buttonCostRepair.get();
  if (IsSlingshot() || !data || !b) return;
  b->SetCost(data->lassoRepairingCost);
  data->IsLassoHealthMax() ? b->SetUnClickable() : b->SetClickable();
}

void UIUpgradeTool::UpdateToolHealth() {
  PlayerDataManager* data = Data();
  UIProgressBar* bar = toolHealthBar.get();
  if (!data || !bar) return;
  if (IsSlingshot())
    bar->SetProgress(data->GetSlingshotHealth(), data->GetSlingshotMaxHealth());
  else
    bar->SetProgress(data->GetLassoHealth(), data->GetLassoMaxHealth());
}

// A level-up also rereads the repair cost and the full-health test, so the repair button does not
// keep its state from the previous level.
void UIUpgradeTool::OnSlingshotUpgraded(int level) {
  UpdateText(level);
  OnSlingshotRepaired();
}

void UIUpgradeTool::OnLassoLevelUpgraded(int level) {
  UpdateText(level);
  OnLassoRepaired();
}

// Without a requirement the section is open. With one set, a missing checker counts as not passed,
// so both actions stay locked.
bool UIUpgradeTool::CheckpointPassed() const {
  if (!checkpointRequirement) return true;
  CheckpointChecker* checker = CheckpointChecker::instance.get();
  return checker && checker->CheckIfIncluded(checkpointRequirement.get());
}

void UIUpgradeTool::LevelUp() {
  if (!CheckpointPassed()) {
    if (NotificationManager* n = NotificationManager::instance.get()) n->NotificationFeatureLocked();
    return;
  }
  PlayerDataManager* data = Data();
  if (!data) return;
  IsSlingshot() ? data->TransactionUpgradeSlingshot() : data->TransactionUpgradeLasso();
  UpdateToolHealth();
}

void UIUpgradeTool::Repair() {
  if (!CheckpointPassed()) {
    if (NotificationManager* n = NotificationManager::instance.get()) n->NotificationFeatureLocked();
    return;
  }
  PlayerDataManager* data = Data();
  if (!data) return;
  IsSlingshot() ? data->TransactionRepairSlingshot() : data->TransactionRepairLasso();
  UpdateToolHealth();
}
