#pragma once
// A tool's HUD button that takes over the controller's fire button while
// the tool is selected (the slingshot's power button, the lasso's capture
// button).
#include "engine/fpc/FirstPersonController.h"

class ToolShotButton {
 public:
  virtual ~ToolShotButton() = default;
  virtual eng::ShotButton GetShotButton() = 0;
};
