/*
 * Turns repeated aim calls into one animated display. SetCapture compares its arguments with the
 * last shown ones and, on a change, empties the bar, writes the name and starts a coroutine that
 * moves the bar to the chance. The coroutine and the direct setter both go through SetFill, which
 * keeps the percentage in step with the bar.
 */
#include "player/UICapturingChance.h"

void UICapturingChance::SetCapture(const DinoDataSO* data, float captureChance, const eng::Object* target) {
  // A shown dino that is gone counts as a change: its memory may hold a new one.
  const bool same = showing_ && data == shownData_ && captureChance == shownChance_ && target == shownTarget_.get() &&
                    !shownTarget_.WasDestroyed();
  if (same) return;
  showing_ = true;
  shownData_ = data;
  shownTarget_.Reset(const_cast<eng::Object*>(target));
  // Kept as given, not clamped, so a repeated call with a chance outside 0..1 still compares
  // equal.
  shownChance_ = captureChance;

  SetFill(0);
  if (textDinoCapturingName) textDinoCapturingName->SetText(data ? data->dinoName : std::string());
  // The old fill must stop first, or two routines would write the bar in the same frames.
  if (fill_) StopCoroutine(fill_);
  fill_ = {};
  if (isActiveAndEnabled()) fill_ = StartCoroutine(FillTo(eng::Mathf::Clamp01(captureChance), kFillSeconds));
}

void UICapturingChance::SetCaptureChance(float chance) { SetFill(chance); }

void UICapturingChance::OnDisable() {
  // Hidden panels end their fill; the next show starts it again.
  showing_ = false;
  fill_ = {};
}

void UICapturingChance::SetFill(float fill) {
  if (!captureChanceRateBar) return;
  captureChanceRateBar->SetFillAmount(fill);
  if (textCaptureChancePercent) textCaptureChancePercent->SetText(PercentText(captureChanceRateBar->fillAmount()));
}

eng::Routine UICapturingChance::FillTo(float target, float duration) {
  const float start = captureChanceRateBar ? captureChanceRateBar->fillAmount() : 0.0f;
  float elapsed = 0;
  while (elapsed < duration) {
    // With start 0, target 0.6 and 0.15 of 0.3 seconds gone, the bar stands at 0.3.
    SetFill(start + eng::Mathf::Clamp01(elapsed / duration) * (target - start));
    elapsed += eng::Time::deltaTime();
    co_await eng::NextFrame{};
  }
  // The loop ends before writing the full target, so the exact value is set here.
  SetFill(target);
  fill_ = {};
}

std::string PercentText(float fill) { return std::to_string(eng::Mathf::RoundToInt(fill * 100.0f)) + "%"; }

void UICapturingChance::Reflect(eng::FieldList<UICapturingChance>& f) {
  f.Field("captureChanceRateBar", &UICapturingChance::captureChanceRateBar)
      .Field("textCaptureChancePercent", &UICapturingChance::textCaptureChancePercent)
      .Field("textDinoCapturingName", &UICapturingChance::textDinoCapturingName);
}
