/*
 * Fills a destination card from its portal record and works out whether the player may choose it.
 * Set stores the record, shows it, then passes the answer of IsUnlock to SetLock, which turns it
 * into the lock mark and the state of the card's button. Clicks change nothing here; they are
 * handed to listeners as events.
 */
#include "panels/UIButtonSceneDestination.h"

#include "core/data/DinoDataSO.h"
#include "ranch/PlayerDinoManager.h"

void UIButtonSceneDestination::Reflect(eng::FieldList<UIButtonSceneDestination>& f) {
  using C = UIButtonSceneDestination;
  f.Field("imgPreview", &C::imgPreview)
      .Field("textSceneName", &C::textSceneName)
      .Field("highlight", &C::highlight)
      .Field("locked", &C::locked)
      .Field("textHowToUnlock", &C::textHowToUnlock)
      .Field("btnCard", &C::btnCard)
      .Callable("ClickCard", &C::ClickCard)
      .Callable("GoToDestination", &C::GoToDestination);
}

void UIButtonSceneDestination::Set(const ScenePortalSO* data) {
  currentScenePortalData = eng::AssetRef<ScenePortalSO>(data);
  if (!data) return;
  // A portal without a preview keeps the sprite the card already has.
  if (eng::Image* img = imgPreview.get(); img && !data->previewScene.empty()) img->sprite = data->previewScene;
  // The player reads the place's name; the scene name is the loader's.
  if (eng::Label* name = textSceneName.get())
    name->SetText(data->sceneNameLocalize.GetLocalizedString(data->sceneName));
  SetHighlighted(false);
  SetLock(IsUnlock(data), data->dinoRequirementToUnlock.get());
}

// No record or no required species counts as open; with a requirement but no dino manager the
// answer is closed.
bool UIButtonSceneDestination::IsUnlock(const ScenePortalSO* data) {
  if (!data || !data->dinoRequirementToUnlock) return true;
  PlayerDinoManager* dinos = PlayerDinoManager::instance.get();
  return dinos && dinos->IsPlayerHasKillDino(data->dinoRequirementToUnlock.get());
}

void UIButtonSceneDestination::SetLock(bool isUnlocked, const DinoDataSO* dinoToBeatRequirement) {
  if (eng::GameObject* mark = locked.get()) mark->SetActive(!isUnlocked);
  if (eng::Button* button = btnCard.get()) button->interactable = isUnlocked;
  if (dinoToBeatRequirement)
    if (eng::Label* how = textHowToUnlock.get()) how->SetText("Kalahkan " + dinoToBeatRequirement->dinoName);
}

// Passes the card itself, so one listener can serve several cards and tell which was pressed.
void UIButtonSceneDestination::ClickCard() { OnCardClicked.Invoke(this); }

void UIButtonSceneDestination::GoToDestination() { OnButtonGoToDestinationClick.Invoke(); }

void UIButtonSceneDestination::SetHighlighted(bool on) {
  if (eng::GameObject* mark = highlight.get()) mark->SetActive(on);
}
