/*
 * Drives a dialogue from its first line to its end event, with typing done in coroutines.
 * TriggerOneTimeDialogue sets currentDialogue, StartDialogue queues the active model's lines, and
 * DisplayNextSentence is the single step behind each tap: complete the line, type the next, or
 * end. It chooses by comparing visibleCount with totalVisibleCharacter, so the coroutines must
 * leave those two equal once a line is fully shown. While isChoice is set taps do nothing, until
 * DoReset clears it. LocaleManager is separate and shares no state with the dialogue code.
 */
#include "devtools/Dialogue_Manager.h"

#include "engine/i18n/Localization.h"
#include "engine/input/Input.h"

void Dialogue_Manager::Awake() { instance.Reset(this); }

void Dialogue_Manager::OnDestroy() {
  // A newer manager may have taken the slot in its own Awake; it must not be cleared by an older
  // one going away.
  if (instance.get() == this) instance.Reset(nullptr);
}

void Dialogue_Manager::Update() {
  if (eng::Input::Get().GetMouseButtonDown(0) && currentDialogue && !isChoice) {
    eng::Log::DebugWarning("KEHITUNG");
    Next();
  }
}

void Dialogue_Manager::TriggerOneTimeDialogue(Dialogue* dialogue) {
  // Must be set before StartDialogue, because DisplayNextSentence reads currentDialogue and
  // returns at once when it is null.
  currentDialogue.Reset(dialogue);
  StartDialogue(dialogue);
}

// Both events are emptied before anything is added, so passing an empty function also drops the
// listeners that event had.
void Dialogue_Manager::AddEventListener(std::function<void()> dialogEndEvent,
                                        std::function<void()> dialogContinueEvent) {
  onDialogueContinue.RemoveAllListeners();
  onDialogueEnd.RemoveAllListeners();
  if (dialogEndEvent) onDialogueEnd.AddListener(std::move(dialogEndEvent));
  if (dialogContinueEvent) onDialogueContinue.AddListener(std::move(dialogContinueEvent));
}

// Fires the continue event for the first model as well as for each later one that NarrationOff
// starts. Lines are queued as plain text in the current locale, so a later locale switch does not
// change those already waiting.
void Dialogue_Manager::StartDialogue(Dialogue* dialogue) {
  onDialogueContinue.Invoke();
  if (dialogueBoard) dialogueBoard->SetActive(true);
  sentences.clear();
  if (dialogue)
    if (DialogueModel* m = dialogue->activeModel())
      for (const LocalizedStrings& s : m->sentences) sentences.push_back(s.Current());
  DisplayNextSentence();
}

void Dialogue_Manager::DisplayNextSentence() {
  Dialogue* dialogue = currentDialogue.get();
  if (!dialogue) return;
  if (DialogueModel* m = dialogue->activeModel()) {
    if (dialogueNameText) dialogueNameText->SetText(m->userDialogue.name);
    if (imagePotrait) {
      imagePotrait->sprite = m->userDialogue.userPotrait;
      // Hidden when the speaker has no portrait, so the image does not stay on screen without a
      // sprite.
      imagePotrait->gameObject()->SetActive(!m->userDialogue.userPotrait.empty());
    }
  }
  // Fewer characters visible than the line holds means it is still typing, so this tap only
  // completes it and takes nothing from the queue.
  if (visibleCount < totalVisibleCharacter) {
    StopTyping();
    typing_ = StartCoroutine(ShowAll());
    return;
  }
  if (sentences.empty()) {
    EndDialogue();
    return;
  }
  std::string next = std::move(sentences.front());
  sentences.pop_front();
  StopTyping();
  typing_ = StartCoroutine(TypeSentence(std::move(next)));
}

void Dialogue_Manager::Next() {
  if (dialogueBoard && dialogueBoard->activeSelf() && !isChoice) DisplayNextSentence();
}

void Dialogue_Manager::SetVisible(int count) {
  if (dialogueText) dialogueText->maxVisibleCharacters = count;
}

void Dialogue_Manager::StopTyping() {
  if (typing_) StopCoroutine(typing_);
  typing_ = {};
}

// Types one line. For a line of 4 characters the loop shows 0, 1, 2, 3, then 4 and waits textSpeed
// after each, five waits in all. An empty line or a missing label gives a total of 0, which skips
// the loop and goes straight to TriggerChoice.
eng::Routine Dialogue_Manager::TypeSentence(std::string text) {
  sentence = text;
  if (dialogueText) dialogueText->SetText(text);
  // Each line types from its first character: the count left over from the
  // line before must not carry into this one.
  visibleCount = 0;
  SetVisible(0);
  co_await eng::WaitForEndOfFrame{};
  totalVisibleCharacter = dialogueText ? dialogueText->characterCount() : 0;
  counter = 0;
  co_await eng::WaitForEndOfFrame{};
  while (visibleCount < totalVisibleCharacter) {
    // counter runs from 0 to the total, so the remainder equals counter and the last pass makes
    // both counts equal, which ends the loop.
    visibleCount = counter % (totalVisibleCharacter + 1);
    SetVisible(visibleCount);
    counter += 1;
    co_await eng::WaitForSeconds{textSpeed};
  }
  typing_ = {};
  TriggerChoice();
}

eng::Routine Dialogue_Manager::ShowAll() {
  SetVisible(-1);
  TriggerChoice();
  co_await eng::WaitForEndOfFrame{};
  // Equal counts mark the line as finished, so the next tap moves on instead of completing it
  // again.
  visibleCount = totalVisibleCharacter = counter = 0;
  typing_ = {};
}

// An inactive button counts as free and is handed out again; a new one is made only when none is
// free. Returns null when the template cannot be instantiated or carries no Choice.
Choice* Dialogue_Manager::TakePooledChoice() {
  for (auto& h : choices)
    if (h && !h->gameObject()->activeSelf()) return h.get();
  eng::Transform* parent = choiceTransformParent ? &choiceTransformParent->transform() : &transform();
  eng::GameObject* made = eng::Instantiate(choicePrefab, parent);
  if (!made) return nullptr;
  Choice* c = made->GetComponent<Choice>();
  if (!c) {
    eng::Log::Error("Dialogue_Manager: the choice template has no Choice");
    // Without this the unusable copy would stay in the scene.
    eng::Destroy(made);
    return nullptr;
  }
  choices.emplace_back(c);
  return c;
}

// Called whenever a line is finished, whether typed out or completed by a tap; a model without
// choices leaves taps enabled.
void Dialogue_Manager::TriggerChoice() {
  if (isEnemy) {
    StartCoroutine(EnemyChoice());
    return;
  }
  Dialogue* dialogue = currentDialogue.get();
  DialogueModel* m = dialogue ? dialogue->activeModel() : nullptr;
  if (!m || m->choice.empty()) return;
  isChoice = true;
  if (choiceBoard) choiceBoard->SetActive(true);
  for (int i = 0; i < static_cast<int>(m->choice.size()); ++i) {
    Choice* c = TakePooledChoice();
    if (!c) break;
    eng::Transform* parent = choiceTransformParent ? &choiceTransformParent->transform() : &transform();
    // A button from the pool may still have its former parent and scale, so both are set on each
    // use.
    c->transform().SetParent(parent, false);
    c->transform().SetLocalScale(eng::Vec3(1));
    c->dialogue.Reset(dialogue);
    c->choiceIndex = i;
    if (c->nameChoice) c->nameChoice->SetText(m->choice[i].choiceName.Current());
    // Activated last, once its index and text are set. This also takes it out of the free ones
    // before the next pass asks for a button.
    c->gameObject()->SetActive(true);
  }
}

eng::Routine Dialogue_Manager::EnemyChoice() {
  Dialogue* dialogue = currentDialogue.get();
  DialogueModel* m = dialogue ? dialogue->activeModel() : nullptr;
  const int count = m ? static_cast<int>(m->choice.size()) : 0;
  for (int i = 0; i < count; ++i) {
    Choice* c = TakePooledChoice();
    if (!c) break;
    c->dialogue.Reset(dialogue);
    c->choiceIndex = i;
    c->gameObject()->SetActive(false);
  }
  // Holds back taps just as visible choices do, until DoReset.
  isChoice = true;
  co_await eng::WaitForSeconds{1.0f};
}

// Deactivating the buttons is also what returns them to the pool.
void Dialogue_Manager::DoReset() {
  for (auto& h : choices)
    if (h) h->gameObject()->SetActive(false);
  isEnemy = false;
  isChoice = false;
  if (choiceBoard) choiceBoard->SetActive(false);
}

void Dialogue_Manager::EndDialogue() {
  if (isChoice) return;
  NarrationOff();
  visibleCount = totalVisibleCharacter;
  SetVisible(-1);
}

// When NextDialogue answers true, the same Dialogue is started again with whatever model is then
// active, and the end event does not fire.
void Dialogue_Manager::NarrationOff() {
  if (dialogueBoard) dialogueBoard->SetActive(false);
  Dialogue* dialogue = currentDialogue.get();
  if (dialogue && dialogue->NextDialogue()) {
    StartDialogue(dialogue);
    return;
  }
  // Cleared before the end event, so a listener that sets a new currentDialogue keeps it.
  currentDialogue.Reset(nullptr);
  actions.clear();
  onDialogueEnd.Invoke();
}

void Dialogue_Manager::ForceEndDialogue() {
  DoReset();
  // One past the last model, set before NarrationOff asks for a next dialogue.
  if (Dialogue* dialogue = currentDialogue.get()) dialogue->activeIndex = static_cast<int>(dialogue->model.size());
  // Stops the line in progress so it cannot go on typing, or offer choices, after the board is
  // closed.
  StopTyping();
  NarrationOff();
  visibleCount = totalVisibleCharacter;
  SetVisible(-1);
}

// Progress such as currentDialogue, isChoice and the counters is not listed; DoReset is exposed
// under the name ResetChoice.
void Dialogue_Manager::Reflect(eng::FieldList<Dialogue_Manager>& f) {
  f.Field("textSpeed", &Dialogue_Manager::textSpeed)
      .Field("dialogueBoard", &Dialogue_Manager::dialogueBoard)
      .Field("choiceBoard", &Dialogue_Manager::choiceBoard)
      .Field("dialogueText", &Dialogue_Manager::dialogueText)
      .Field("dialogueNameText", &Dialogue_Manager::dialogueNameText)
      .Field("imagePotrait", &Dialogue_Manager::imagePotrait)
      .Field("choicePrefab", &Dialogue_Manager::choicePrefab)
      .Field("choiceTransformParent", &Dialogue_Manager::choiceTransformParent)
      .Field("onDialogueEnd", &Dialogue_Manager::onDialogueEnd)
      .Field("onDialogueContinue", &Dialogue_Manager::onDialogueContinue)
      .Callable("Next", &Dialogue_Manager::Next)
      .Callable("ResetChoice", &Dialogue_Manager::ResetChoice);
}

// The active flag is static, so a running switch blocks requests made through any LocaleManager.
void LocaleManager::ChangeLocale(int localeID) {
  if (active) return;
  active = true;  // at once, so a second request in the same frame is ignored too
  StartCoroutine(Switch(localeID));
}

// localeID is a position in AvailableLocales, not a locale name. With two locales, 0 and 1 switch,
// while 2 or -1 logs a warning and leaves currentLocaleID unchanged.
eng::Routine LocaleManager::Switch(int localeID) {
  eng::Localization& loc = eng::Localization::Get();
  // The tables load on first use; the switch waits a frame for them.
  co_await eng::NextFrame{};
  const std::vector<std::string> locales = loc.AvailableLocales();
  if (localeID >= 0 && localeID < static_cast<int>(locales.size())) {
    loc.SetLocale(locales[localeID]);
    currentLocaleID = localeID;
  } else {
    eng::Log::Warning("LocaleManager: no locale at position " + std::to_string(localeID));
  }
  // Reached after a refused position too, so a bad request does not block later ones.
  active = false;
}

void LocaleManager::Reflect(eng::FieldList<LocaleManager>& f) {
  f.Callable("ChangeToFirst", &LocaleManager::ChangeToFirst).Callable("ChangeToSecond", &LocaleManager::ChangeToSecond);
}
