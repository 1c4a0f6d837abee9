#include "quests/NPCDialog.h"

#include "engine/tween/Tween.h"
#include "quests/QuestClass.h"

void NPCDialog::Reflect(eng::FieldList<NPCDialog>& f) {
  f.Inherit<InteractableObject>()
      .Field("player", &NPCDialog::player)
      .Field("dialogue", &NPCDialog::dialogue)
      .Field("npcData", &NPCDialog::npcData)
      .Field("isAutoStartDialogOnStart", &NPCDialog::isAutoStartDialogOnStart)
      .Field("modelRotateTowardPlayer", &NPCDialog::modelRotateTowardPlayer)
      .Field("focusCam", &NPCDialog::focusCam)
      .Field("parentModel", &NPCDialog::parentModel)
      .Field("anim", &NPCDialog::anim)
      .Callable("StartDialog", &NPCDialog::StartDialog)
      .Callable("StopAnimation", &NPCDialog::StopAnimation)
      .Callable("DisableNPC", &NPCDialog::DisableNPC)
      .Callable("Interact", &NPCDialog::Interact);
}

void NPCDialog::Awake() {
  if (!dialogue) dialogue = GetComponent<eng::DialogueTreeController>();
  if (eng::GameObject* cam = focusCam.get()) cam->SetActive(false);
}

void NPCDialog::Start() {
  if (!player)
    if (eng::GameObject* p = eng::GameObject::FindWithTag("Player")) player = p;
  // Must be read before an automatic dialogue below turns the model, or the turned pose would
  // become the one TurnBack restores.
  if (eng::GameObject* model = parentModel.get()) defaultParentModelRotation = model->transform().localRotation();
  if (isAutoStartDialogOnStart) StartDialog();
}

void NPCDialog::Interact() {
  InteractableObject::Interact();
  StartDialog();
  OnStartInteract.Invoke();
}

std::string NPCDialog::GetInteractName() { return npcData ? npcData->npcName : interactableName; }

void NPCDialog::StartDialog() {
  isDialogCompleted = false;
  // Set before StartDialogue in case the dialogue ends inside that call: the finish then clears
  // it, and the check at the bottom skips the camera step.
  talking_ = true;
  unsigned talk = ++talk_;
  if (eng::DialogueTreeController* d = dialogue.get()) {
    eng::DialogueActor* self = GetComponent<eng::DialogueActor>();
    auto life = this->life();
    d->StartDialogue(self, [this, life, talk](bool ok) {
      // Once talk 2 has begun, a late finish of talk 1 is dropped, as is one that arrives after
      // destruction.
      if (life->alive && talk == talk_) OnDialogFinish(ok);
    });
  }
  if (npcData) QuestClass::AnyDialogStart(npcData.get());
  eng::GameObject* model = parentModel.get();
  eng::GameObject* p = player.get();
  if (modelRotateTowardPlayer && model && p)
    eng::Tween::LookAt(model->transform(), p->transform().position(), kTurnSeconds, true);
  if (talking_) StartCoroutine(FocusAfterDelay(talk));
}

eng::Routine NPCDialog::FocusAfterDelay(unsigned talk) {
  co_await eng::WaitForSeconds{kFocusDelay};
  // Only the dialogue still going gets the camera: one that already ended,
  // however it ended, leaves the view with the player.
  eng::GameObject* cam = focusCam.get();
  if (!cam) co_return;
  // For talks begun at 0 s and 0.3 s, the first one's step at 0.6 s switches the camera off and
  // the second one's at 0.9 s switches it on.
  cam->SetActive(talking_ && talk == talk_);
}

void NPCDialog::OnDialogFinish(bool completed) {
  talking_ = false;
  ReleaseFocus();
  if (!completed) return;
  isDialogCompleted = true;
  StopAnimation();
  if (npcData) QuestClass::AnyDialogFinished(npcData.get());
  // Tested before the next line changes the flag: an automatic NPC with turning off does not turn
  // back after its first completed talk, yet does turn in later ones.
  if (gameObject()->activeInHierarchy() && modelRotateTowardPlayer) StartCoroutine(TurnBack());
  if (isAutoStartDialogOnStart) modelRotateTowardPlayer = true;
  OnFinishInteraction.Invoke();
}

void NPCDialog::ReleaseFocus() {
  if (eng::GameObject* cam = focusCam.get()) cam->SetActive(false);
}

eng::Routine NPCDialog::TurnBack() {
  co_await eng::WaitForSeconds{kTurnBackDelay};
  eng::GameObject* model = parentModel.get();
  if (!model || !model->activeInHierarchy()) co_return;
  eng::Vec3 euler = eng::EulerFromQuat(defaultParentModelRotation);
  eng::Quat target = defaultParentModelRotation;
  auto handle = eng::Handle<eng::GameObject>(model);
  eng::Tween::LocalRotate(model->transform(), euler, kTurnSeconds).OnComplete([handle, target] {
    if (eng::GameObject* m = handle.get()) m->transform().SetLocalRotation(target);
  });
  eng::Log::Debug("ROTATE NPC BALIK");
}

void NPCDialog::StopAnimation() {
  if (eng::Animator* a = anim.get()) a->SetTrigger("StopCustomeMotion");
}

void NPCDialog::PlayAnimation(const std::string& animationStateName) {
  if (eng::Animator* a = anim.get()) a->Play(animationStateName);
}

void NPCDialog::NpcGoOutFrame(bool goRight) {
  eng::Animator* a = anim.get();
  if (!a) return;
  eng::Transform& t = a->transform();
  auto handle = eng::Handle<eng::GameObject>(a->gameObject());
  // Going right is a yaw of -90 over 0.5 s, then a slide to local x -5 over 1 s, with y and z
  // kept.
  eng::Tween::LocalRotate(t, {0, goRight ? -90.0f : 90.0f, 0}, 0.5f).OnComplete([handle, goRight] {
    eng::GameObject* go = handle.get();
    if (!go) return;
    eng::Vec3 p = go->transform().localPosition();
    p.x = goRight ? -5.0f : 5.0f;
    eng::Tween::LocalMove(go->transform(), p, 1.0f);
  });
}

void NPCDialog::DisableNPC() { gameObject()->SetActive(false); }

void NPCDialog::OnDisable() {
  // A talk cut short by the NPC going away ends here, camera included.
  if (eng::DialogueTreeController* d = dialogue.get())
    if (d->isRunning()) d->StopDialogue(false);
  // Needed even after the stop above, since there may have been no running dialogue to report an
  // end.
  talking_ = false;
  ReleaseFocus();
}
