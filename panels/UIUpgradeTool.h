#pragma once
// One tool section of the tool panel (slingshot or lasso): level, power,
// durability, and the priced level-up and repair buttons. Both actions wait
// for the section's chapter checkpoint and are paid through the player-data
// manager's transactions; the labels follow the manager's events while the
// section is shown.
#include <string>

#include "core/data/ChapterCheckpoint.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/UIButtonCost.h"
#include "ui/UIProgressBar.h"

class PlayerDataManager;

class UIUpgradeTool : public eng::Component {
 public:
  enum class TOOL_TYPE { SLINGSHOT = 0, LASSO = 1 };

  eng::Handle<PlayerDataManager> playerDataManager;
  TOOL_TYPE toolType = TOOL_TYPE::SLINGSHOT;
  eng::Handle<eng::Image> imgEquippedSkinTool;
  eng::AssetRef<ChapterCheckpoint> checkpointRequirement;
  std::string preLevelText = "Lvl: ";
  std::string prePowerText = "Power: ";
  eng::Handle<eng::Label> textLevel, textBaseAmountLevel;
  eng::Handle<UIButtonCost> btnCostUpgrade, buttonCostRepair;
  eng::Handle<UIProgressBar> toolHealthBar;

  void LevelUp();
  void Repair();
  void UpdateText(int level);
  void UpdateToolHealth();
  void OnSlingshotRepaired();
  void OnLassoRepaired();
  void OnSlingshotUpgraded(int level);
  void OnLassoLevelUpgraded(int level);

  void OnEnable() override;
  void OnDisable() override;
  static void Reflect(eng::FieldList<UIUpgradeTool>& f);

 private:
  bool IsSlingshot() const { return toolType == TOOL_TYPE::SLINGSHOT; }
  PlayerDataManager* Data();
  bool CheckpointPassed() const;
  // The upgrade button at the tool's last level: no price to show.
  void ShowLastLevel();
};
