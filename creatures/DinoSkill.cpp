/*
 * Turns a skill item's request into one timed skill run. OnSkillRuns checks that a skill may
 * start, records the item and its target, and raises OnStartRunningSkill, which plays the
 * animation, starts the action and pauses the AI. A coroutine ends the run after the skill's
 * duration and raises OnFinishRunningSkill, which resumes the AI. Capture takes a shorter path
 * that stops the run without that event.
 */
#include "creatures/DinoSkill.h"

#include "creatures/DinoAI.h"
#include "creatures/DinoAnimation.h"
#include "creatures/DinoAttack.h"
#include "creatures/DinoBase.h"
#include "creatures/SkillItem.h"
#include "engine/anim/AnimatorSystem.h"

void DinoSkill::Reflect(eng::FieldList<DinoSkill>& f) {
  f.Field("parentSkillItem", &DinoSkill::parentSkillItem).Field("prefabSkillBase", &DinoSkill::prefabSkillBase);
}

void DinoSkill::Awake() {
  if (!dinoBase) dinoBase = GetComponent<DinoBase>();
}

void DinoSkill::Start() {
  OnStartRunningSkill.Subscribe([this](SkillItem* item) { StartSkill(item); }, this);
  // The AI pauses for the skill and resumes after it.
  if (DinoBase* body = dinoBase.get())
    if (DinoAI* ai = body->dinoAI.get()) {
      // The callbacks hold a handle instead of the raw pointer, so an AI destroyed in the meantime
      // is skipped.
      eng::Handle<DinoAI> aiHandle = ai;
      OnStartRunningSkill.Subscribe(
          [aiHandle](SkillItem*) {
            if (DinoAI* a = aiHandle.get()) a->OnStartRunningSkill();
          },
          this);
      OnFinishRunningSkill.Subscribe(
          [aiHandle] {
            if (DinoAI* a = aiHandle.get()) a->OnFinishRunningSKill();
          },
          this);
    }
}

// A dead body or a missing AI also refuses, while a missing attack component does not.
bool DinoSkill::IsAbleToRunSkill() const {
  if (isRunningSkill || held_ || ended_) return false;
  const DinoBase* body = dinoBase.get();
  if (!body || body->IsDead()) return false;
  const DinoAI* ai = body->dinoAI.get();
  const DinoAttack* attack = body->attack.get();
  return ai && ai->IsTargettingEnemy() && !(attack && attack->IsAttacking());
}

void DinoSkill::SetSkillData(const std::vector<DinoSkillData>& list) {
  skillData.clear();
  // A null skill still takes a slot in skillData but gets no SkillItem. Three entries with the
  // second one null give three skillData slots and at most two items, so the two lists cannot be
  // matched by index.
  for (const DinoSkillData& entry : list) skillData.push_back(entry.skillSO.get());
  eng::Transform* parent = parentSkillItem ? &parentSkillItem->transform() : &transform();
  for (const DinoSkillData& entry : list) {
    if (!entry.skillSO || prefabSkillBase.empty()) continue;
    eng::GameObject* go = eng::Instantiate(prefabSkillBase, parent);
    SkillItem* item = go ? go->GetComponent<SkillItem>() : nullptr;
    if (!item) continue;
    item->Set(entry.skillSO.get(), dinoBase.get(), entry.skillChance);
    skillItems.emplace_back(item);
    item->OnRunSkill.Subscribe([this](SkillItem* running) { OnSkillRuns(running); }, this);
  }
}

// A request that comes at a bad moment is dropped, not queued. The running state is set before the
// event because DoingSkill, reached through it, reads runningSkill.
void DinoSkill::OnSkillRuns(SkillItem* item) {
  if (!item || !IsAbleToRunSkill()) return;
  runningSkill = item;
  isRunningSkill = true;
  targetSkill = item->skillTarget;
  OnStartRunningSkill.Invoke(item);
}

void DinoSkill::StartSkill(SkillItem* item) {
  if (!item || !item->data) return;
  if (DinoBase* body = dinoBase.get())
    if (DinoAnimation* anim = body->dinoAnimation.get()) {
      const eng::AnimationClip* clip = item->data->animationClip.empty()
                                           ? nullptr
                                           : world().Service<eng::AnimatorSystem>().FindClip(item->data->animationClip);
      anim->SetSkillAnimationState(clip);
      anim->SetSkillTrigger();
    }
  DoingSkill();
}

// The routine handle is kept so that a capture can cancel the timed finish.
void DinoSkill::DoingSkill() {
  SkillItem* item = runningSkill.get();
  if (!item) return;
  item->DoingSkill();
  finishRoutine_ = StartCoroutine(FinishAfter(item->data ? item->data->skillTimeDuration : 0));
}

eng::Routine DinoSkill::FinishAfter(float seconds) {
  co_await eng::WaitForSeconds{seconds};
  // The handle is cleared first so that StopRunningSkill, called through SkillFinish, does not try
  // to stop the coroutine it is running in.
  finishRoutine_ = {};
  SkillFinish();
}

// Raises no event, which lets the capture paths end a skill without resuming the AI; SkillFinish
// adds the event for a normal end.
void DinoSkill::StopRunningSkill() {
  if (finishRoutine_) StopCoroutine(finishRoutine_);
  finishRoutine_ = {};
  if (SkillItem* item = runningSkill.get()) item->SkillFinish();
  isRunningSkill = false;
  runningSkill = nullptr;
  targetSkill = nullptr;
}

void DinoSkill::SkillFinish() {
  StopRunningSkill();
  OnFinishRunningSkill.Invoke();
}

void DinoSkill::HoldForCapture() {
  held_ = true;
  if (isRunningSkill) StopRunningSkill();
}

void DinoSkill::ReleaseFromCapture() { held_ = false; }

void DinoSkill::EndForCatch() {
  ended_ = true;
  if (isRunningSkill) StopRunningSkill();
}
