/*
 * Works out how much of one quest remains from its active record: a target of 10 with progress 4
 * gives 6, and progress past the target gives a negative number.
 */
#include "quests/TaiMisiOrtel.h"

#include "quests/QuestManager.h"

void TaiMisiOrtel::Reflect(eng::FieldList<TaiMisiOrtel>& f) {
  f.Field("questMisiSkopTaiOrtel", &TaiMisiOrtel::questMisiSkopTaiOrtel).Field("allTai", &TaiMisiOrtel::allTai);
}

int TaiMisiOrtel::CheckTaiAmountToActive() const {
  QuestManager* m = QuestManager::instance.get();
  if (!m) return 0;
  for (const QuestStatus* s : m->activeQuests)
    if (s->questData.get() == questMisiSkopTaiOrtel.get()) return s->targetProgress - s->currentProgress;
  return 0;
}
