#include "ui/UIVFXManager.h"

void UIVFXManager::Awake() { eng::ClaimSceneSingleton(this, instance); }
