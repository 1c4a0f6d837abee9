#pragma once
// The dung heaps of the dung-clearing quest: how many are still to shovel.
#include <vector>

#include "core/data/QuestDataSO.h"
#include "engine/runtime/Runtime.h"

class TaiMisiOrtel : public eng::Component {
 public:
  eng::AssetRef<QuestDataSO> questMisiSkopTaiOrtel;
  std::vector<eng::Handle<eng::GameObject>> allTai;

  // Target minus progress of the quest's active record; 0 when it is not taken.
  int CheckTaiAmountToActive() const;

  static void Reflect(eng::FieldList<TaiMisiOrtel>& f);
};
