/*
 * Lists the database's species as rows and shows the selected one on the big card. Start and later
 * OnEnable calls follow the same path: take the managers, bind the rows, select the opening
 * species. A row's OnSelected event leads to the same handler as that opening choice.
 */
#include "ui/cards/UIDinoDex.h"

#include "core/databases/DinoDatabase.h"
#include "engine/ui/CircularScrollList.h"
#include "ranch/PlayerDinoManager.h"
#include "ui/cards/UIDinoCardStatus.h"
#include "ui/cards/UIDinoDexListItem.h"

void UIDinoDex::Reflect(eng::FieldList<UIDinoDex>& f) {
  f.Field("prefabDinoDexItem", &UIDinoDex::prefabDinoDexItem)
      .Field("parentDinoDexItem", &UIDinoDex::parentDinoDexItem)
      .Field("selectedInfoStatus", &UIDinoDex::selectedInfoStatus);
}

void UIDinoDex::TakeManagers() {
  if (!database) database = DinoDatabase::instance;
  if (!playerDino) playerDino = PlayerDinoManager::instance;
}

void UIDinoDex::Start() {
  TakeManagers();
  BuildRows();
  built_ = true;
  SelectOpeningSpecies();
}

void UIDinoDex::OnEnable() {
  // Shown again: what the player owns may have changed since the last time.
  if (!built_) return;
  TakeManagers();
  BuildRows();
  SelectOpeningSpecies();
}

// Rows are reused by position, and next counts only species that were bound, so a null entry
// leaves no gap. With 3 live rows and 5 species, three rows are rebound and two are instantiated.
void UIDinoDex::BuildRows() {
  DinoDatabase* db = database.get();
  if (!db) return;
  std::erase_if(uiDinoDexItems, [](const eng::Handle<UIDinoDexListItem>& row) { return !row; });
  size_t next = 0;
  for (const auto& ref : db->allDinoData) {
    const DinoDataSO* species = ref.get();
    if (!species) continue;
    UIDinoDexListItem* row = next < uiDinoDexItems.size() ? uiDinoDexItems[next].get() : nullptr;
    if (!row) {
      if (prefabDinoDexItem.empty() || !parentDinoDexItem) return;
      eng::GameObject* go = eng::Instantiate(prefabDinoDexItem, &parentDinoDexItem->transform());
      row = go ? go->GetComponentInChildren<UIDinoDexListItem>(true) : nullptr;
      if (!row) {
        eng::Log::Error("DEX ROW TEMPLATE HAS NO UIDinoDexListItem: " + prefabDinoDexItem.key);
        return;
      }
      // Subscribed once, at creation; a reused row keeps this listener when it is bound to another
      // species.
      row->OnSelected.Subscribe([this](const DinoDataSO* d) { OnSelected(d); }, this);
      uiDinoDexItems.push_back(row);
    }
    row->SetDinoData(species);
    ++next;
  }
  if (eng::RectTransform* content = parentDinoDexItem.get())
    if (auto* list = content->GetComponentInParent<eng::CircularScrollList>()) list->Refresh();
}

// The selected assist dino's species wins; without one, the first database entry opens.
void UIDinoDex::SelectOpeningSpecies() {
  const DinoDataSO* species = nullptr;
  if (PlayerDinoManager* owned = playerDino.get())
    if (owned->selectedAssistDino) species = owned->selectedAssistDino->data.get();
  if (!species)
    if (DinoDatabase* db = database.get())
      if (!db->allDinoData.empty()) species = db->allDinoData.front().get();
  OnSelected(species);
}

void UIDinoDex::OnSelected(const DinoDataSO* data) {
  selected_ = data;
  UIDinoCardStatus* card = selectedInfoStatus.get();
  if (!card || !data) return;
  // The order matters: the first call writes the real stats, and the second covers them with
  // question marks for a species never met.
  card->SetDinoDexInfo(data);
  card->OverrideHaveStatusDinoDex(data);
}

void UIDinoDex::OnDestroy() {
  for (auto& row : uiDinoDexItems)
    if (UIDinoDexListItem* r = row.get()) {
      r->OnSelected.UnsubscribeOwner(this);
      world().Destroy(r->gameObject());
    }
  uiDinoDexItems.clear();
}
