#pragma once
// The chance panel of the lasso: the aimed dino's name and a bar that fills
// toward its capture chance, with the chance as a percentage.
#include <string>

#include "core/data/DinoDataSO.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

class UICapturingChance : public eng::Component {
 public:
  static constexpr float kFillSeconds = 0.3f;

  // The bar: a filled image, and the percentage label beside it (optional).
  eng::Handle<eng::Image> captureChanceRateBar;
  eng::Handle<eng::Label> textCaptureChancePercent;
  eng::Handle<eng::Label> textDinoCapturingName;

  // Shows a dino and starts the bar's fill from 0 toward the chance (kept
  // within 0..1). Aiming calls this every frame: the fill restarts only when
  // the aimed dino or its chance differs from what the panel shows, or the
  // panel was hidden since.
  void SetCapture(const DinoDataSO* data, float captureChance, const eng::Object* target = nullptr);
  // Sets the bar at once.
  void SetCaptureChance(float chance);

  float shownChance() const { return shownChance_; }

  void OnDisable() override;
  static void Reflect(eng::FieldList<UICapturingChance>& f);

 private:
  void SetFill(float fill);
  eng::Routine FillTo(float target, float duration);

  bool showing_ = false;
  const DinoDataSO* shownData_ = nullptr;
  eng::Handle<eng::Object> shownTarget_;
  float shownChance_ = 0;
  eng::RoutineHandle fill_;
};

// "{0}%" of a fill, rounded half to even, as the bars write it.
std::string PercentText(float fill);
