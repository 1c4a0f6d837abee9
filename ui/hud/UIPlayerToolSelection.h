#pragma once
// The tool wheel: one button per tool and one for the companion picker.
// A tool is picked only when its quest gate (and, for the lasso, its
// chapter checkpoint) allows; the wheel closes after a pick and stays open
// after a refusal.
#include "core/data/ChapterCheckpoint.h"
#include "core/data/QuestDataSO.h"
#include "engine/runtime/Runtime.h"

class PlayerManager;

class UIPlayerToolSelection : public eng::Component {
 public:
  eng::Handle<PlayerManager> playerManager;  // taken on the first frame
  eng::AssetRef<QuestDataSO> questRequirementToSlingshot;
  eng::AssetRef<QuestDataSO> questRequirementToLasso;
  eng::AssetRef<QuestDataSO> questRequirementToKnife;
  eng::AssetRef<QuestDataSO> questRequirementToShovel;
  eng::AssetRef<QuestDataSO> questRequirementToSelectDinoAssist;
  eng::AssetRef<ChapterCheckpoint> checkpointRequirementToLasso;

  void SelectTool(int toolIndex);
  // The wheel's buttons, one per tool index.
  void SelectHands();
  void SelectSlingshot();
  void SelectLasso();
  void SelectKnife();
  void SelectShovel();
  void SelectDinoAssistPanel();
  // Closes the wheel (its own close button too).
  void CloseWheel();

  void Start() override;
  static void Reflect(eng::FieldList<UIPlayerToolSelection>& f);

 private:
  PlayerManager* Player();
};
