#pragma once
// The dex panel: a scrolling list with a row for every species of the
// database and a big card for the species chosen in it. Opened through the
// panel hub.
//
// The rows are made on the panel's first frame and their states are drawn
// again every time the panel is shown, so a dino caught or bought while the
// panel was closed is marked the next time it opens.
#include <vector>

#include "core/data/DinoDataSO.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/RectTransform.h"

class DinoDatabase;
class PlayerDinoManager;
class UIDinoCardStatus;
class UIDinoDexListItem;

class UIDinoDex : public eng::Component {
 public:
  eng::Handle<PlayerDinoManager> playerDino;
  eng::Handle<DinoDatabase> database;
  eng::TemplateRef prefabDinoDexItem;
  // The content of the list's circular scroller; the rows are its boxes.
  eng::Handle<eng::RectTransform> parentDinoDexItem;
  eng::Handle<UIDinoCardStatus> selectedInfoStatus;
  std::vector<eng::Handle<UIDinoDexListItem>> uiDinoDexItems;

  void OnSelected(const DinoDataSO* data);
  // The species on the big card last (null before the first build).
  const DinoDataSO* selectedSpecies() const { return selected_; }

  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;
  static void Reflect(eng::FieldList<UIDinoDex>& f);

 private:
  void TakeManagers();
  // Makes the rows that are missing and draws every row's state again.
  void BuildRows();
  void SelectOpeningSpecies();
  bool built_ = false;
  const DinoDataSO* selected_ = nullptr;
};
