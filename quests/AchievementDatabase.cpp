#include "quests/AchievementDatabase.h"

#include "quests/AchievementManager.h"

void AchievementDatabase::Reflect(eng::FieldList<AchievementDatabase>& f) {
  f.Field("dinoDatabase", &AchievementDatabase::dinoDatabase)
      .Field("allItemDatabase", &AchievementDatabase::allItemDatabase)
      .Field("achievementManager", &AchievementDatabase::achievementManager)
      .Field("achievementDatas", &AchievementDatabase::achievementDatas);
}

void AchievementDatabase::InitializeSecond() {
  AchievementManager* m = achievementManager.get();
  if (!m) return;
  m->specificDinoStatus.clear();
  if (DinoDatabase* dinos = dinoDatabase.get())
    for (const auto& d : dinos->allDinoData) {
      if (!d) continue;
      DinoAchievementStatus s;
      // The asset pointer serves lookups during play; the id finds the matching counter in a save.
      s.data = d.get();
      s.dinoID = d->dinoID;
      m->specificDinoStatus.push_back(s);
    }
  m->specificItemStatus.clear();
  if (AllItemDatabase* items = allItemDatabase.get())
    for (const auto& i : items->allItemData) {
      if (!i) continue;
      ItemAchievementStatus s;
      s.itemData = i.get();
      s.itemID = i->itemID;
      m->specificItemStatus.push_back(s);
    }
  IniatializeStatus();
}

void AchievementDatabase::IniatializeStatus() {
  AchievementManager* m = achievementManager.get();
  if (!m) return;
  // The active list points into the records, so it is emptied before they are freed.
  m->activeAchievementStatus.clear();
  m->allAchievementStatus.clear();
  for (const auto& a : achievementDatas) {
    if (!a) continue;
    // Each record has its own allocation, so its address stays fixed as the vector grows and raw
    // pointers to it hold.
    auto s = std::make_unique<AchievementStatus>();
    s->SetInitialize(a.get());
    m->allAchievementStatus.push_back(std::move(s));
  }
}

const AchievementDataSO* AchievementDatabase::GetMatchAchievementDataSO(const std::string& keyID) const {
  for (const auto& a : achievementDatas)
    if (a && a->achievementID == keyID) return a.get();
  eng::Log::DebugWarning(keyID + " NOT FOUND");
  return nullptr;
}
