#pragma once
// One row of the dex: a species' icon and name, tinted and named by what
// the player knows of it (never met, owned, met but not owned). Its button
// selects the species for the dex's big card.
#include "core/data/DinoDataSO.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/CircularScrollList.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

class DinoDexManager;
class PlayerDinoManager;

class UIDinoDexListItem : public eng::Component, public eng::CircularListBox {
 public:
  eng::Handle<DinoDexManager> dinoDexManager;
  eng::Handle<PlayerDinoManager> playerDinoManager;
  eng::Handle<eng::Image> iconDino;
  eng::Handle<eng::Label> textDinoName;
  const DinoDataSO* currentData = nullptr;
  eng::Color colorTintNeverHave{0.1f, 0.1f, 0.1f, 1}, colorTintEverHave{0.55f, 0.55f, 0.55f, 1},
      colorTintOwned{1, 1, 1, 1};
  eng::Event<const DinoDataSO*> OnSelected;

  void SetDinoData(const DinoDataSO* data);
  void Select();
  // A row shows one species for its whole life; the list moving it changes
  // nothing in it.
  void OnListItemChanged(int) override {}

  static void Reflect(eng::FieldList<UIDinoDexListItem>& f);
};
