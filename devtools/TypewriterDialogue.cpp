/*
 * Keeps the state of one conversation and passes control to the scene's Dialogue_Manager.
 * StartDialogue selects a model and registers this dialogue as the current one; NextDialogue moves
 * activeIndex on. A Choice forwards its index to Select, which records the pick, raises its events
 * and resets the manager.
 */
#include "devtools/TypewriterDialogue.h"

#include "devtools/Dialogue_Manager.h"
#include "engine/input/Input.h"
#include "engine/input/Keys.h"

const std::string& LocalizedStrings::Current() const {
  // Returned by reference, so the fallback must outlive the call; a plain local string would
  // dangle.
  static const std::string empty;
  const int i = LocaleManager::currentLocaleID;
  return i >= 0 && i < static_cast<int>(contents.size()) ? contents[i] : empty;
}

// Null when activeIndex is out of range, as after NextDialogue has passed the last model. The
// pointer goes stale if model is resized.
DialogueModel* Dialogue::activeModel() {
  return activeIndex >= 0 && activeIndex < static_cast<int>(model.size()) ? &model[activeIndex] : nullptr;
}

void Dialogue::StartDialogue(int index) {
  activeIndex = index;
  Dialogue_Manager* manager = Dialogue_Manager::instance.get();
  if (!manager) {
    eng::Log::Warning("Dialogue '" + gameObject()->name() + "': no dialogue manager in the scene");
    return;
  }
  manager->currentDialogue.Reset(this);
  manager->StartDialogue(this);
}

eng::Routine Dialogue::startDialogueDelay(float delay) {
  co_await eng::WaitForSeconds{delay};
  StartDialogue(0);
}

bool Dialogue::NextDialogue() {
  // The index moves even past the end: with two models, 0 to 1 gives true and 1 to 2 gives false.
  activeIndex += 1;
  return activeIndex < static_cast<int>(model.size());
}

void Dialogue::StopDialogue() {
  if (Dialogue_Manager* manager = Dialogue_Manager::instance.get()) manager->ForceEndDialogue();
}

void Dialogue::Select(int choiceIndex) {
  // Recorded before the events run, so handlers already see the pick. An out-of-range index raises
  // no event but still resets the manager.
  choosenChoiceIndex = choiceIndex;
  choiceChoosen = true;
  if (DialogueModel* m = activeModel()) {
    if (choiceIndex >= 0 && choiceIndex < static_cast<int>(m->choice.size())) {
      const ChoiceModel& c = m->choice[choiceIndex];
      c.onPickedAuthored.Invoke();
      c.onPicked.Invoke(choiceIndex);
    }
  }
  if (Dialogue_Manager* manager = Dialogue_Manager::instance.get()) manager->DoReset();
}

void Dialogue::Update() {
  // A debug trigger kept from the prototype: O starts the first model.
  if (eng::Input::Get().GetKeyDown(eng::keys::O)) StartDialogue(0);
}

void Dialogue::Reflect(eng::FieldList<Dialogue>& f) {
  f.Field("model", &Dialogue::model)
      .Field("activeIndex", &Dialogue::activeIndex)
      .Field("CanBeTouchedEverytime", &Dialogue::CanBeTouchedEverytime)
      .Callable("StartDialogue", &Dialogue::StartFromFirst)
      .Callable("StopDialogue", &Dialogue::StopDialogue);
}

void Choice::Select() {
  if (dialogue) dialogue->Select(choiceIndex);
}

void Choice::Reflect(eng::FieldList<Choice>& f) {
  f.Field("dialogue", &Choice::dialogue)
      .Field("choiceIndex", &Choice::choiceIndex)
      .Field("nameChoice", &Choice::nameChoice)
      .Callable("Select", &Choice::Select);
}
