#pragma once
// Types the sentences of the current dialogue onto the dialogue board, one
// character every textSpeed seconds; a tap completes the sentence being
// typed or shows the next one, and a model's choices are offered from a
// pool of choice buttons.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "devtools/TypewriterDialogue.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

class Dialogue_Manager : public eng::Component {
 public:
  static inline eng::Handle<Dialogue_Manager> instance;
  static constexpr const char* CHOICE_NAME = "{pokemon}";

  float textSpeed = 0.03f;
  eng::Handle<eng::GameObject> dialogueBoard;
  eng::Handle<eng::GameObject> choiceBoard;
  eng::Handle<eng::Label> dialogueText;
  eng::Handle<eng::Label> dialogueNameText;
  eng::Handle<eng::Image> imagePotrait;
  eng::TemplateRef choicePrefab;
  eng::Handle<eng::GameObject> choiceTransformParent;
  std::vector<eng::Handle<Choice>> choices;
  eng::Handle<Dialogue> currentDialogue;
  bool isChoice = false;
  bool isEnemy = false;
  std::deque<std::string> sentences;
  std::string sentence;
  int visibleCount = 0;
  int totalVisibleCharacter = 0;
  int counter = 0;
  eng::SceneEvent onDialogueEnd;
  eng::SceneEvent onDialogueContinue;
  std::vector<std::function<void()>> actions;

  void TriggerOneTimeDialogue(Dialogue* dialogue);
  void AddEventListener(std::function<void()> dialogEndEvent, std::function<void()> dialogContinueEvent);
  void StartDialogue(Dialogue* dialogue);
  void DisplayNextSentence();
  void Next();
  void ResetChoice() { DoReset(); }
  void DoReset();
  void EndDialogue();
  void NarrationOff();
  void ForceEndDialogue();
  void TriggerChoice();

  bool typing() const { return static_cast<bool>(typing_); }

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  static void Reflect(eng::FieldList<Dialogue_Manager>& f);

 private:
  eng::Routine TypeSentence(std::string text);
  eng::Routine ShowAll();
  eng::Routine EnemyChoice();
  Choice* TakePooledChoice();
  void SetVisible(int count);
  void StopTyping();

  eng::RoutineHandle typing_;
};

// Switches the locale that LocalizedStrings read, once the string tables
// are ready. A switch asked for while one runs is ignored.
class LocaleManager : public eng::Component {
 public:
  static inline int currentLocaleID = 0;
  static inline bool active = false;

  void ChangeLocale(int localeID);
  static void Reflect(eng::FieldList<LocaleManager>& f);

 private:
  eng::Routine Switch(int localeID);
  void ChangeToFirst() { ChangeLocale(0); }
  void ChangeToSecond() { ChangeLocale(1); }
};
