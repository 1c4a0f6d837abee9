/*
 * Turns a fraction or a pair of amounts into the image's fill and the optional texts. Each
 * SetProgress overload writes the fill first, because WritePercent reads fill_ instead of taking a
 * value. SetProgressLerp uses the same two writers frame by frame and leaves the amount text
 * alone.
 */
#include "ui/UIProgressBar.h"

#include <algorithm>
#include <cmath>

void UIProgressBar::Reflect(eng::FieldList<UIProgressBar>& f) {
  f.Field("imgProgressBar", &UIProgressBar::imgProgressBar)
      .Field("isIncludeTextPercent", &UIProgressBar::isIncludeTextPercent)
      .Field("textPercent", &UIProgressBar::textPercent)
      .Field("isIncludeTextRealAmount", &UIProgressBar::isIncludeTextRealAmount)
      .Field("textRealAmount", &UIProgressBar::textRealAmount);
}

std::string UIProgressBar::PercentText(float fill) {
  float percent = fill * 100.0f;  // single precision, as the bar shows it
  if (!std::isfinite(percent)) percent = 0;
  return std::to_string(eng::Mathf::RoundToInt(percent)) + "%";
}

void UIProgressBar::WriteFill(float fill) {
  fill_ = fill;
  if (eng::Image* img = imgProgressBar.get()) img->SetFillAmount(fill);
}

void UIProgressBar::WritePercent() {
  if (!isIncludeTextPercent) return;
  if (eng::Label* l = textPercent.get()) l->SetText(PercentText(fill_));
}

void UIProgressBar::WriteAmount(const std::string& text) {
  if (!isIncludeTextRealAmount) return;
  if (eng::Label* l = textRealAmount.get()) l->SetText(text);
}

void UIProgressBar::SetProgress(float fillPercent) {
  WriteFill(fillPercent);
  WritePercent();
}

// Both amounts become floats before the division; as integers, 3 / 10 would give 0.
void UIProgressBar::SetProgress(int currentAmount, int maxAmount) {
  // A total of 0 (a dino without health yet, an empty stock) is an empty bar.
  float fill =
      currentAmount == 0 || maxAmount == 0 ? 0.0f : static_cast<float>(currentAmount) / static_cast<float>(maxAmount);
  WriteFill(fill);
  WritePercent();
  WriteAmount(std::to_string(currentAmount) + "/" + std::to_string(maxAmount));
}

// The texts round up but the fill does not: 0.2 of 9.5 prints "1/10" beside "2%". A current amount
// of 0 or less draws empty and prints 0.
void UIProgressBar::SetProgress(float currentAmount, float maxAmount) {
  bool none = currentAmount <= 0;
  WriteFill(none || maxAmount == 0 ? 0.0f : currentAmount / maxAmount);
  WritePercent();
  auto whole = [](float v) { return std::isfinite(v) ? static_cast<long long>(std::ceil(v)) : 0LL; };
  WriteAmount(std::to_string(none ? 0LL : whole(currentAmount)) + "/" + std::to_string(whole(maxAmount)));
}

void UIProgressBar::SetProgressLerp(float targetFillPercent, float duration) {
  StartCoroutine(Lerp(targetFillPercent, duration));
}

eng::Routine UIProgressBar::Lerp(float target, float duration) {
  // Starts from the last written fill: going from 0.2 to 1.0 over 0.5 s, the frame at 0.25 s
  // writes 0.6.
  const float start = fill_;
  float elapsed = 0;
  // A duration of 0 or less skips the loop, so the division inside never meets a zero.
  while (elapsed < duration) {
    WriteFill(start + std::clamp(elapsed / duration, 0.0f, 1.0f) * (target - start));
    WritePercent();
    elapsed += eng::Time::deltaTime();
    co_await eng::NextFrame{};
  }
  // The text lands on the target too, also when there was no time to count.
  WriteFill(target);
  WritePercent();
}
