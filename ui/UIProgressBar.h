#pragma once
// A fill bar with optional texts: "12%" and "3/10". Used by the HUD bars,
// the world health bars and the panels.
//
//   bar->SetProgress(0.5f);        // half full, "50%"
//   bar->SetProgress(3, 10);       // 0.3, "30%", "3/10"
//   bar->SetProgress(2.1f, 9.5f);  // amounts rounded up: "3/10"
//   bar->SetProgressLerp(1.0f, 0.5f);  // slides to full over half a second
//
// A missing image or label skips that part; the rest is drawn. A total of
// 0 gives an empty bar rather than a division by nothing.
#include <string>

#include "engine/runtime/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

class UIProgressBar : public eng::Component {
 public:
  eng::Handle<eng::Image> imgProgressBar;
  bool isIncludeTextPercent = false;
  eng::Handle<eng::Label> textPercent;
  bool isIncludeTextRealAmount = false;
  eng::Handle<eng::Label> textRealAmount;

  void SetProgress(float fillPercent);
  void SetProgress(int currentAmount, int maxAmount);
  void SetProgress(float currentAmount, float maxAmount);
  // Moves the fill from where it is to the target over `duration` seconds of
  // game time; at once when the duration is 0 or less.
  void SetProgressLerp(float targetFillPercent, float duration);

  // The fill last written (0..1 for a sane bar).
  float fill() const { return fill_; }
  // "{0}%" for a fill: fill x 100, rounded half to even.
  static std::string PercentText(float fill);

  static void Reflect(eng::FieldList<UIProgressBar>& f);

 private:
  void WriteFill(float fill);
  void WritePercent();
  void WriteAmount(const std::string& text);
  eng::Routine Lerp(float target, float duration);
  float fill_ = 0;
};
