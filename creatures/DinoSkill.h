#pragma once
// A field dino's skill runner: one SkillItem per species skill, and at most
// one skill running at a time, during which the dino's AI is paused.
#include <vector>

#include "core/data/DinoSkillSO.h"
#include "engine/runtime/Runtime.h"

class DinoBase;
class SkillItem;

class DinoSkill : public eng::Component {
 public:
  eng::Handle<DinoBase> dinoBase;
  eng::Handle<eng::GameObject> parentSkillItem;
  eng::TemplateRef prefabSkillBase;
  eng::Handle<eng::GameObject> targetSkill;
  bool isRunningSkill = false;
  eng::Handle<SkillItem> runningSkill;
  std::vector<const DinoSkillSO*> skillData;
  std::vector<eng::Handle<SkillItem>> skillItems;
  eng::Event<SkillItem*> OnStartRunningSkill;
  eng::Event<> OnFinishRunningSkill;

  eng::GameObject* GetTargetSkill() const { return targetSkill.get(); }
  bool IsRunningSkill() const { return isRunningSkill; }
  SkillItem* GetCurrentRunningSkill() const { return runningSkill.get(); }
  // No skill running, the AI is after an enemy, no basic attack under way,
  // and the dino is not in a lasso.
  bool IsAbleToRunSkill() const;

  void SetSkillData(const std::vector<DinoSkillData>& list);
  void OnSkillRuns(SkillItem* item);
  void StartSkill(SkillItem* item);
  void DoingSkill();
  void SkillFinish();

  // A dino in the lasso uses no skill: a running one is cut short without
  // waking the AI (the capture holds it). A catch ends the skills for good.
  void HoldForCapture();
  void ReleaseFromCapture();
  void EndForCatch();

  void Awake() override;
  void Start() override;
  static void Reflect(eng::FieldList<DinoSkill>& f);

 private:
  eng::Routine FinishAfter(float seconds);
  void StopRunningSkill();
  eng::RoutineHandle finishRoutine_{};
  bool held_ = false;
  bool ended_ = false;
};
