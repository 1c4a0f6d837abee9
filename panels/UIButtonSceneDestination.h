#pragma once
// One destination card of the travel panel: preview, name, and a lock mark
// while the destination still needs a species the player does not own.
// Clicking the card selects it; its travel button asks the panel to go.
#include <string>

#include "core/data/ScenePortalSO.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

class DinoDataSO;

class UIButtonSceneDestination : public eng::Component {
 public:
  eng::AssetRef<ScenePortalSO> currentScenePortalData;
  eng::Handle<eng::Image> imgPreview;
  eng::Handle<eng::Label> textSceneName;
  eng::Handle<eng::GameObject> highlight;
  eng::Handle<eng::GameObject> locked;
  eng::Handle<eng::Label> textHowToUnlock;
  // The card's own button (selection); open destinations only.
  eng::Handle<eng::Button> btnCard;

  eng::Event<UIButtonSceneDestination*> OnCardClicked;
  eng::Event<> OnButtonGoToDestinationClick;

  const ScenePortalSO* GetScenePortalData() const { return currentScenePortalData.get(); }

  void Set(const ScenePortalSO* data);
  static bool IsUnlock(const ScenePortalSO* data);
  void SetLock(bool isUnlocked, const DinoDataSO* dinoToBeatRequirement);
  void ClickCard();
  void GoToDestination();
  void SetHighlighted(bool on);

  static void Reflect(eng::FieldList<UIButtonSceneDestination>& f);
};
