#include "ui/GeneralCanvasManager.h"

void GeneralCanvasManager::Awake() { eng::ClaimSceneSingleton(this, instance); }
