/*
 * Turns what the player knows of a species into a row's icon, tint and name: SetDinoData stores
 * the species, asks DexStateOf for its state and draws it, and Select later hands that stored
 * species to the row's listeners.
 */
#include "ui/cards/UIDinoDexListItem.h"

#include "ranch/DinoDexManager.h"
#include "ranch/PlayerDinoManager.h"
#include "ui/cards/UIDinoCardStatus.h"

void UIDinoDexListItem::Reflect(eng::FieldList<UIDinoDexListItem>& f) {
  using R = UIDinoDexListItem;
  f.Field("iconDino", &R::iconDino)
      .Field("textDinoName", &R::textDinoName)
      .Field("colorTintNeverHave", &R::colorTintNeverHave)
      .Field("colorTintEverHave", &R::colorTintEverHave)
      .Field("colorTintOwned", &R::colorTintOwned)
      .Callable("Select", &R::Select);
}

// Call it again to redraw the row after the state has changed. With null the row keeps its earlier
// drawing, and currentData becomes null.
void UIDinoDexListItem::SetDinoData(const DinoDataSO* data) {
  currentData = data;
  if (!data) return;
  if (eng::Image* icon = iconDino.get()) icon->sprite = data->dinoIcon;
  if (!dinoDexManager) dinoDexManager = DinoDexManager::instance;
  if (!playerDinoManager) playerDinoManager = PlayerDinoManager::instance;

  // Starts as the never-met look, so that case has nothing to set.
  eng::Color tint = colorTintNeverHave;
  std::string name = "???????";
  switch (DexStateOf(data, dinoDexManager.get(), playerDinoManager.get())) {
    case DexState::NeverMet:
      break;
    case DexState::Owned:
      tint = colorTintOwned;
      name = data->dinoName;
      break;
    case DexState::MetNotOwned:
      tint = colorTintEverHave;
      name = data->dinoName;
      break;
  }
  if (eng::Image* icon = iconDino.get()) icon->color = tint;
  if (eng::Label* label = textDinoName.get()) label->SetText(name);
}

void UIDinoDexListItem::Select() {
  if (OnSelected.HasListeners()) OnSelected.Invoke(currentData);
}
