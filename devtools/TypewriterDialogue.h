#pragma once
// The older typewriter dialogue: a Dialogue holds models (a speaker, its
// sentences, optional choices), and the scene's Dialogue_Manager types the
// sentences onto a board one character at a time. Texts hold one entry per
// locale, picked by LocaleManager::currentLocaleID.
#include <string>
#include <vector>

#include "engine/runtime/Runtime.h"
#include "engine/ui/Label.h"

struct LocalizedStrings {
  std::vector<std::string> contents;
  // The entry of the current locale; empty when the text has none for it.
  const std::string& Current() const;
  static void Reflect(eng::FieldList<LocalizedStrings>& f) { f.Field("contents", &LocalizedStrings::contents); }
};

struct UserDialogue {
  std::string name;
  std::string userPotrait;  // sprite path, may be empty
  static void Reflect(eng::FieldList<UserDialogue>& f) {
    f.Field("name", &UserDialogue::name).Field("userPotrait", &UserDialogue::userPotrait);
  }
};

struct ChoiceModel {
  LocalizedStrings choiceName;
  // Raised with the chosen index; the authored bindings run first.
  eng::Event<int> onPicked;
  eng::SceneEvent onPickedAuthored;  // "onPicked" in content
  static void Reflect(eng::FieldList<ChoiceModel>& f) {
    f.Field("choiceName", &ChoiceModel::choiceName).Field("onPicked", &ChoiceModel::onPickedAuthored);
  }
};

struct DialogueModel {
  std::vector<LocalizedStrings> sentences;
  std::vector<ChoiceModel> choice;
  UserDialogue userDialogue;

  DialogueModel() { sentences.reserve(3); }
  explicit DialogueModel(const std::vector<LocalizedStrings>& s, const std::vector<ChoiceModel>& c = {})
      : DialogueModel() {
    Sentences(s);
    Choice(c);
  }
  DialogueModel& Sentences(const std::vector<LocalizedStrings>& s) {
    sentences.insert(sentences.end(), s.begin(), s.end());
    return *this;
  }
  DialogueModel& Choice(const std::vector<ChoiceModel>& c) {
    choice.insert(choice.end(), c.begin(), c.end());
    return *this;
  }
  DialogueModel& User(const UserDialogue& u) {
    userDialogue = u;
    return *this;
  }
  static void Reflect(eng::FieldList<DialogueModel>& f) {
    f.Field("sentences", &DialogueModel::sentences)
        .Field("choice", &DialogueModel::choice)
        .Field("userDialogue", &DialogueModel::userDialogue);
  }
};

class Dialogue : public eng::Component {
 public:
  std::vector<DialogueModel> model;
  int activeIndex = 0;
  bool choiceChoosen = false;
  int choosenChoiceIndex = 0;
  bool CanBeTouchedEverytime = true;

  DialogueModel* activeModel();
  static DialogueModel Construct() { return {}; }

  void StartDialogue(int index);
  eng::Routine startDialogueDelay(float delay);
  // True while there is a model at the new index.
  bool NextDialogue();
  void StopDialogue();
  void Select(int choiceIndex);
  static std::string FilterWords(const std::string& sentence) { return sentence; }

  void Update() override;
  static void Reflect(eng::FieldList<Dialogue>& f);

 private:
  void StartFromFirst() { StartDialogue(0); }
};

// One offered choice; its button calls Select.
class Choice : public eng::Component {
 public:
  eng::Handle<Dialogue> dialogue;
  int choiceIndex = 0;
  eng::Handle<eng::Label> nameChoice;

  void Select();
  static void Reflect(eng::FieldList<Choice>& f);
};

// A data asset holding one dialogue; nothing in the prototype reads it.
struct Dialogue_Scriptable {
  eng::Handle<Dialogue> dialogue;
};

// Present in the prototype's scenes without behaviour.
class DialogueTranslator : public eng::Component {
 public:
  static void Reflect(eng::FieldList<DialogueTranslator>&) {}
};
