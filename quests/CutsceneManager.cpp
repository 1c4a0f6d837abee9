#include "quests/CutsceneManager.h"

#include "core/hub/PanelHub.h"
#include "player/PlayerManager.h"

void CutsceneManager::Reflect(eng::FieldList<CutsceneManager>& f) {
  f.Field("OnCutsceneFinished", &CutsceneManager::OnCutsceneFinished)
      .Callable("CutsceneFinish", &CutsceneManager::CutsceneFinish);
}

void CutsceneManager::Awake() { dialogueTree = GetComponent<eng::DialogueTreeController>(); }

void CutsceneManager::Start() {
  canvasManager = PanelHub::Current();
  if (PlayerManager* p = PlayerManager::instance.get()) p->ActivatePlayerHUD(false);
}

void CutsceneManager::OnDisable() {
  if (PlayerManager* p = PlayerManager::instance.get()) p->ActivatePlayerHUD(true);
}

eng::DialoguePanel* CutsceneManager::Panel() const { return world().FindObjectOfType<eng::DialoguePanel>(); }

void CutsceneManager::RunDialog(const std::string& treeKey) {
  if (eng::DialoguePanel* panel = Panel()) {
    panel->skipOnInput = false;
    panel->waitForInput = false;
  }
  eng::DialogueTreeController* d = dialogueTree.get();
  if (!d) return;
  d->SwitchTree(treeKey);
  // The callback may arrive after this component is destroyed, so it keeps the life record and
  // checks it before touching this.
  auto life = this->life();
  d->StartDialogue([this, life](bool ok) {
    if (life->alive) OnDialogueFinish(ok);
  });
}

void CutsceneManager::OnDialogueFinish(bool) {
  if (eng::DialoguePanel* panel = Panel()) {
    panel->skipOnInput = true;
    panel->waitForInput = true;
  }
}

void CutsceneManager::CutsceneFinish() {
  // Listeners are told first, while the object has not yet been switched off.
  OnCutsceneFinished.Invoke();
  if (PlayerManager* p = PlayerManager::instance.get()) p->ActivatePlayerHUD(true);
  gameObject()->SetActive(false);
}
