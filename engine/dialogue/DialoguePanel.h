#pragma once
// The on-screen face of dialogues: a subtitle box at the bottom with the
// speaker's name and the line, and the choices as buttons above its right
// end (clear of the speaker in the middle of the view) with a countdown
// when they have a time limit. It answers the requests of every
// dialogue controller while it is enabled.
//
// A line shows letter by letter (lettersPerSecond; 0 shows it at once).
// With waitForInput a tap on the box, Space or Return moves on; with
// skipOnInput that first shows the rest of a line still appearing. Without
// waitForInput a line moves on by itself once shown and holdSeconds more
// have passed. Texts are shown as plain text, never as markup: lines carry
// values typed by the player.
#include <string>
#include <vector>

#include "engine/dialogue/DialogueTreeController.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Fields.h"

namespace eng {

class Label;
class Image;
class Button;

class DialoguePanel : public Component {
 public:
  bool skipOnInput = true;
  bool waitForInput = true;
  float lettersPerSecond = 60;
  float holdSeconds = 1.5f;
  int sortingOrder = 40;

  // ---- what the panel shows now, for tests and tools ------------------
  bool showingSubtitles() const { return subtitles_.Continue != nullptr; }
  bool showingChoices() const { return choices_.SelectOption != nullptr; }
  const std::string& speaker() const { return subtitles_.actorName; }
  const std::string& line() const { return subtitles_.statement.text; }
  std::vector<std::string> choiceTexts() const;
  float secondsLeft() const { return timeLeft_; }
  // Acts as the player's tap on the box or Space; false with no line shown.
  bool ContinuePressed();
  // Acts as a tap on the shown choice at `position` (0 = top).
  bool Choose(int position);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  static void Reflect(FieldList<DialoguePanel>& f) {
    f.Field("skipOnInput", &DialoguePanel::skipOnInput)
        .Field("waitForInput", &DialoguePanel::waitForInput)
        .Field("lettersPerSecond", &DialoguePanel::lettersPerSecond)
        .Field("holdSeconds", &DialoguePanel::holdSeconds)
        .Field("sortingOrder", &DialoguePanel::sortingOrder);
  }

  static constexpr int kSpaceKey = ' ';
  static constexpr int kReturnKey = '\r';

 private:
  void Build();
  void ShowSubtitles(const SubtitlesRequestInfo& info);
  void ShowChoices(const MultipleChoiceRequestInfo& info);
  void HideSubtitles();
  void HideChoices();
  void Hide();
  void ClearChoiceButtons();
  bool Revealing() const;

  bool built_ = false;
  Handle<GameObject> subtitleBox_;
  Handle<Label> speakerLabel_;
  Handle<Label> lineLabel_;
  Handle<Label> continueHint_;
  Handle<GameObject> choiceBox_;
  Handle<Label> timerLabel_;
  Handle<Image> timerBar_;
  std::vector<Handle<GameObject>> choiceButtons_;

  SubtitlesRequestInfo subtitles_;
  MultipleChoiceRequestInfo choices_;
  float revealed_ = 0;
  float held_ = 0;
  float timeLeft_ = 0;
};

}  // namespace eng
