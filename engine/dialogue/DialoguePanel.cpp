/*
 * Turns the requests of dialogue controllers into a subtitle box and choice buttons, and answers
 * each through the callback it carries. The stored request doubles as the panel's state: a set
 * Continue means a line is waiting, a set SelectOption means choices are. Build makes the widgets
 * once, the Show methods fill them, and Update advances the letters, the hold time and the
 * countdown. An answer takes its callback out of the stored request before calling it, since that
 * call may store the next request in the same place.
 */
#include "engine/dialogue/DialoguePanel.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace eng {

namespace {

struct Place {
  Vec2 anchorMin, anchorMax, pivot, size, pos;
};

GameObject* MakeRect(World& w, GameObject* parent, const std::string& name, const Place& p) {
  GameObject* go = w.CreateGameObject(name, parent);
  auto* rt = go->AddComponent<RectTransform>();
  rt->anchorMin = p.anchorMin;
  rt->anchorMax = p.anchorMax;
  rt->pivot = p.pivot;
  rt->sizeDelta = p.size;
  rt->anchoredPosition = p.pos;
  return go;
}

Label* MakeLabel(World& w, GameObject* parent, const std::string& name, const Place& p, float size, TextAnchor align,
                 Color color, bool bold = false) {
  Label* l = MakeRect(w, parent, name, p)->AddComponent<Label>();
  l->fontSize = size;
  l->alignment = align;
  l->color = color;
  l->bold = bold;
  // Lines carry names and values the player typed: never read as markup.
  l->richText = false;
  // Labels lie over the subtitle box and the choice buttons, so they leave the taps to the Button
  // beneath them.
  l->raycastTarget = false;
  return l;
}

const Color kBoxColor{0.08f, 0.09f, 0.13f, 0.88f};
const Color kChoiceColor{0.18f, 0.32f, 0.55f, 0.95f};
const Color kNameColor{1.0f, 0.84f, 0.35f, 1};
const Color kTextColor{0.96f, 0.96f, 0.98f, 1};

}  // namespace

void DialoguePanel::Awake() { Build(); }

void DialoguePanel::Build() {
  // Both Awake and OnEnable call this; the flag keeps the second call from adding another set of
  // widgets.
  if (built_) return;
  built_ = true;
  World& w = world();
  GameObject* root = gameObject();
  auto* rt = root->GetComponent<RectTransform>();
  if (!rt) rt = root->AddComponent<RectTransform>();
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 1};
  rt->sizeDelta = {0, 0};
  rt->anchoredPosition = {0, 0};
  if (!root->GetComponentInParent<Canvas>()) {
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    canvas->scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    canvas->referenceResolution = {1280, 720};
    canvas->matchWidthOrHeight = 1;
  }

  GameObject* box = MakeRect(w, root, "Subtitles", {{0, 1}, {1, 1}, {0.5f, 1}, {-120, 190}, {0, -24}});
  box->AddComponent<Image>()->color = kBoxColor;
  box->AddComponent<Button>()->onClick.Subscribe([this] { ContinuePressed(); }, this);
  subtitleBox_ = box;
  speakerLabel_ = MakeLabel(w, box, "Speaker", {{0, 0}, {1, 0}, {0, 0}, {-48, 40}, {24, 16}}, 26, TextAnchor::UpperLeft,
                            kNameColor, true);
  lineLabel_ =
      MakeLabel(w, box, "Line", {{0, 0}, {1, 1}, {0, 0}, {-48, -96}, {24, 60}}, 24, TextAnchor::UpperLeft, kTextColor);
  continueHint_ = MakeLabel(w, box, "Continue", {{1, 1}, {1, 1}, {1, 1}, {220, 32}, {-20, -10}}, 18,
                            TextAnchor::LowerRight, Color{0.75f, 0.78f, 0.85f, 1});
  continueHint_->text = "Tap to continue >";

  // The choices stand at the right, just above the subtitles: the talking
  // NPC, its marker over its head, stays in the middle of the view.
  GameObject* choices = MakeRect(w, root, "Choices", {{1, 1}, {1, 1}, {1, 1}, {520, 400}, {-60, -226}});
  choiceBox_ = choices;
  timerLabel_ = MakeLabel(w, choices, "Timer", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 0}}, 20,
                          TextAnchor::MiddleCenter, kNameColor, true);
  GameObject* bar = MakeRect(w, choices, "Timer Bar", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 6}, {0, 32}});
  Image* fill = bar->AddComponent<Image>();
  fill->color = kNameColor;
  fill->imageType = ImageType::Filled;
  fill->raycastTarget = false;
  timerBar_ = fill;
  Hide();
}

void DialoguePanel::OnEnable() {
  Build();
  DialogueTreeController::OnSubtitlesRequest.Subscribe([this](const SubtitlesRequestInfo& i) { ShowSubtitles(i); },
                                                       this);
  DialogueTreeController::OnMultipleChoiceRequest.Subscribe(
      [this](const MultipleChoiceRequestInfo& i) { ShowChoices(i); }, this);
  DialogueTreeController::OnDialogueFinished.Subscribe(
      [this](DialogueTreeController* d) {
        // The stored dialogue pointer stays after Continue is cleared, so a line kept beside the
        // choices still matches here. The end of a dialogue the panel is not showing changes
        // nothing.
        if (subtitles_.dialogue == d || choices_.dialogue == d) Hide();
      },
      this);
}

void DialoguePanel::OnDisable() {
  DialogueTreeController::OnSubtitlesRequest.UnsubscribeOwner(this);
  DialogueTreeController::OnMultipleChoiceRequest.UnsubscribeOwner(this);
  DialogueTreeController::OnDialogueFinished.UnsubscribeOwner(this);
  Hide();
}

void DialoguePanel::ShowSubtitles(const SubtitlesRequestInfo& info) {
  HideChoices();
  subtitles_ = info;
  // The large value exceeds the length of a line, so Revealing is false from the start.
  revealed_ = lettersPerSecond > 0 ? 0.0f : 1e9f;
  held_ = 0;
  if (GameObject* box = subtitleBox_.get()) box->SetActive(true);
  if (Label* l = speakerLabel_.get()) l->SetText(info.actorName);
  if (Label* l = lineLabel_.get()) {
    l->SetText(info.statement.text);
    // Revealing compares against the label's character count, so the new text has to be set before
    // this.
    l->maxVisibleCharacters = Revealing() ? 0 : -1;
  }
  if (Label* l = continueHint_.get()) l->gameObject()->SetActive(waitForInput);
}

void DialoguePanel::ShowChoices(const MultipleChoiceRequestInfo& info) {
  // Worked out before anything is cleared, as it depends on the line still stored from the same
  // dialogue.
  bool keepLine = info.showLastStatement && subtitles_.dialogue == info.dialogue && !subtitles_.statement.text.empty();
  // With Continue empty the kept line is only a picture: taps on the box do nothing while the
  // choices stand.
  subtitles_.Continue = nullptr;
  if (!keepLine) HideSubtitles();
  // Update returns early while choices are shown, so a line still appearing would otherwise stop
  // halfway.
  if (Label* l = lineLabel_.get()) l->maxVisibleCharacters = -1;
  if (Label* l = continueHint_.get()) l->gameObject()->SetActive(false);
  ClearChoiceButtons();
  choices_ = info;
  timeLeft_ = info.availableTime;
  GameObject* box = choiceBox_.get();
  if (!box) return;
  box->SetActive(true);
  World& w = world();
  const float height = 56, gap = 12;
  float top = 44;
  // Buttons are kept and reused: a tapped button stays alive through its
  // own click, whatever the choice leads to.
  for (size_t i = 0; i < info.options.size(); ++i) {
    // A slot whose object has gone is filled again in place, which keeps slot numbers equal to
    // positions.
    if (i >= choiceButtons_.size() || !choiceButtons_[i]) {
      GameObject* b =
          MakeRect(w, box, "Choice " + std::to_string(i),
                   {{0, 0}, {1, 0}, {0.5f, 0}, {0, height}, {0, top + static_cast<float>(i) * (height + gap)}});
      b->AddComponent<Image>()->color = kChoiceColor;
      // The click handler captures the slot, not the option, so a reused button needs no new
      // subscription.
      int position = static_cast<int>(i);
      b->AddComponent<Button>()->onClick.Subscribe([this, position] { Choose(position); }, this);
      MakeLabel(w, b, "Text", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-24, 0}, {0, 0}}, 22, TextAnchor::MiddleCenter,
                kTextColor);
      if (i < choiceButtons_.size())
        choiceButtons_[i] = b;
      else
        choiceButtons_.push_back(b);
    }
    GameObject* b = choiceButtons_[i].get();
    b->SetActive(true);
    if (Label* l = b->GetComponentInChildren<Label>(true)) l->SetText(info.options[i].first.text);
  }
  // The box fits its buttons, so the lowest one sits right over the subtitles.
  if (auto* rect = box->GetComponent<RectTransform>())
    rect->sizeDelta.y = top + static_cast<float>(info.options.size()) * (height + gap) - gap;
  bool timed = info.availableTime > 0;
  if (Label* l = timerLabel_.get()) l->gameObject()->SetActive(timed);
  if (Image* bar = timerBar_.get()) {
    bar->gameObject()->SetActive(timed);
    bar->SetFillAmount(1);
  }
}

std::vector<std::string> DialoguePanel::choiceTexts() const {
  std::vector<std::string> out;
  for (const auto& o : choices_.options) out.push_back(o.first.text);
  return out;
}

bool DialoguePanel::Revealing() const {
  const Label* l = lineLabel_.get();
  return l && revealed_ < static_cast<float>(l->characterCount());
}

// Takes one press in up to two stages: during the reveal it shows the whole line, and only a later
// press moves on. It returns false when the press had no effect, as with skipOnInput off during
// the reveal, or without waitForInput once the line is whole.
bool DialoguePanel::ContinuePressed() {
  if (!showingSubtitles()) return false;
  if (Revealing()) {
    if (!skipOnInput) return false;
    revealed_ = 1e9f;
    if (Label* l = lineLabel_.get()) l->maxVisibleCharacters = -1;
    return true;
  }
  if (!waitForInput) return false;
  auto next = std::move(subtitles_.Continue);
  // A moved-from std::function has an unspecified value, and showingSubtitles relies on this being
  // empty.
  subtitles_.Continue = nullptr;
  next();
  // A line that did not bring another request ends the box's turn.
  if (!showingSubtitles() && !showingChoices()) HideSubtitles();
  return true;
}

// Position counts the buttons shown, while the value passed back is the option's own index. If
// only options 0 and 2 were offered, position 1 answers with 2.
bool DialoguePanel::Choose(int position) {
  if (!showingChoices() || position < 0 || position >= static_cast<int>(choices_.options.size())) return false;
  auto select = std::move(choices_.SelectOption);
  int index = choices_.options[static_cast<size_t>(position)].second;
  // Hiding resets choices_, so the callback and index are taken out first. It also comes before
  // the call, because select may show the next line at once and hiding afterwards would wipe it.
  HideChoices();
  HideSubtitles();
  select(index);
  return true;
}

void DialoguePanel::Update() {
  float dt = world().time().deltaTime;
  Input* input = world().FindService<Input>();
  bool key = input && (input->GetKeyDown(kSpaceKey) || input->GetKeyDown(kReturnKey));
  if (showingChoices()) {
    if (choices_.availableTime > 0) {
      timeLeft_ -= dt;
      if (Label* l = timerLabel_.get())
        l->SetText(std::to_string(static_cast<int>(std::ceil(std::max(0.0f, timeLeft_)))));
      if (Image* bar = timerBar_.get()) bar->SetFillAmount(std::max(0.0f, timeLeft_) / choices_.availableTime);
      if (timeLeft_ <= 0) Choose(static_cast<int>(choices_.options.size()) - 1);
    }
    // Choices take the whole frame: Space and Return do not pick one, and no line advances behind
    // them.
    return;
  }
  if (!showingSubtitles()) return;
  // A press that had no effect falls through, so the letters keep appearing in this frame.
  if (key && ContinuePressed()) return;
  if (Revealing()) {
    // The fraction carries over between frames: at 60 letters per second a 0.02 second frame adds
    // 1.2, and the cast shows whole letters only.
    revealed_ += dt * lettersPerSecond;
    if (Label* l = lineLabel_.get()) l->maxVisibleCharacters = Revealing() ? static_cast<int>(revealed_) : -1;
    return;
  }
  if (!waitForInput) {
    // Reached only once the line is whole, so the hold time does not include the reveal.
    held_ += dt;
    if (held_ >= holdSeconds) {
      auto next = std::move(subtitles_.Continue);
      subtitles_.Continue = nullptr;
      next();
      // The callback may already have stored a new line or choices; the box is cleared only if it
      // did not.
      if (!showingSubtitles() && !showingChoices()) HideSubtitles();
    }
  }
}

void DialoguePanel::HideSubtitles() {
  // Replacing the whole request also drops its callback and dialogue pointer, so a later finish of
  // that dialogue no longer matches through the line.
  subtitles_ = SubtitlesRequestInfo{};
  if (GameObject* box = subtitleBox_.get()) box->SetActive(false);
}

void DialoguePanel::ClearChoiceButtons() {
  for (auto& b : choiceButtons_)
    if (GameObject* go = b.get()) go->SetActive(false);
}

void DialoguePanel::HideChoices() {
  // This empties SelectOption, after which Choose refuses any late tap and Update stops the
  // countdown.
  choices_ = MultipleChoiceRequestInfo{};
  timeLeft_ = 0;
  ClearChoiceButtons();
  if (GameObject* box = choiceBox_.get()) box->SetActive(false);
}

void DialoguePanel::Hide() {
  HideSubtitles();
  HideChoices();
}

}  // namespace eng
