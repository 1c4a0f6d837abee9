/*
 * Listens to the exploration manager's experience event and, for each gain, makes a
 * prefabFxGainExp under its own transform and writes the amount into it.
 */
#include "ui/field/UIDinoAssistFXManager.h"

#include "creatures/ExplorationManager.h"
#include "ui/field/UIFxGainExp.h"

void UIDinoAssistFXManager::Reflect(eng::FieldList<UIDinoAssistFXManager>& f) {
  f.Field("explorationManager", &UIDinoAssistFXManager::explorationManager)
      .Field("prefabFxGainExp", &UIDinoAssistFXManager::prefabFxGainExp);
}

void UIDinoAssistFXManager::Start() {
  if (!explorationManager) explorationManager = ExplorationManager::instance;
  if (ExplorationManager* field = explorationManager.get())
    field->OnDinoAssistGainEXP.Subscribe([this](int amount) { ShowGain(amount); }, this);
}

void UIDinoAssistFXManager::OnDestroy() {
  // Uses the handle Start subscribed through rather than the current instance, which may be
  // another manager by now.
  if (ExplorationManager* field = explorationManager.get()) field->OnDinoAssistGainEXP.UnsubscribeOwner(this);
}

void UIDinoAssistFXManager::ShowGain(int amount) {
  if (prefabFxGainExp.empty()) return;
  eng::GameObject* go = eng::Instantiate(prefabFxGainExp, &transform());
  // A template without a UIFxGainExp is still instantiated, but no amount is written.
  if (UIFxGainExp* fx = go ? go->GetComponentInChildren<UIFxGainExp>(true) : nullptr) fx->SetExpText(amount);
}
