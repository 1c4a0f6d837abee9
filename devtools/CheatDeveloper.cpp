/*
 * Developer shortcuts that act through the shared player, pen, quest and progression instances.
 * Each instance is looked up at the moment of the call, and a missing one makes that step do
 * nothing. The two quest skips go through SkipQuestTo and then add experience, while the teleports
 * share TeleportTo.
 */
#include "devtools/CheatDeveloper.h"

#include <cmath>

#include "engine/fpc/FirstPersonController.h"
#include "player/PlayerManager.h"
#include "player/PlayerProgressionManager.h"
#include "quests/QuestManager.h"
#include "ranch/ShelterEntityManager.h"

namespace {

// Brings an angle into the range from 0 up to 360. fmod keeps the sign of its input, hence the
// correction: -90 stays -90 and becomes 270, while 450 becomes 90 directly.
float Normalised(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  return d < 0 ? d + 360.0f : d;
}

void AddExp(int amount) {
  if (PlayerProgressionManager* p = PlayerProgressionManager::instance.get()) p->AddExp(amount);
}

}  // namespace

void CheatDeveloper::SpeedUpPlayer() {
  PlayerManager* player = PlayerManager::instance.get();
  if (!player) return;
  // Overwrites the walking speed without keeping the old value, so there is nothing here to switch
  // back to.
  if (auto* fpc = player->GetComponent<eng::FirstPersonController>()) fpc->walkSpeed = 50;
}

void CheatDeveloper::TeleportTo(eng::GameObject* target) {
  PlayerManager* player = PlayerManager::instance.get();
  if (!player || !target) return;
  eng::Transform& body = player->transform();
  const eng::Vec3 own = body.eulerAngles();
  const eng::Vec3 theirs = target->transform().eulerAngles();
  body.SetPosition(target->transform().position());
  body.SetEulerAngles({Normalised(own.x), Normalised(theirs.y), Normalised(own.z)});
}

void CheatDeveloper::UnlockFirstShelter() {
  if (ShelterEntityManager* pens = ShelterEntityManager::instance.get())
    pens->UnlockShelter(firstShelterSlot.get());
}

void CheatDeveloper::SkipQuestTo(const QuestDataSO* skippedTo) {
  // Done before the quest manager is looked up, so the pen is unlocked even when there are no
  // quests to skip.
  UnlockFirstShelter();
  QuestManager* quests = QuestManager::instance.get();
  if (!quests) return;
  // Completing a record may take the next quest; the list itself keeps its
  // records, so walk it by index.
  for (size_t i = 0; i < quests->allQuest.size(); ++i) {
    QuestStatus* status = quests->allQuest[i].get();
    if (!status) continue;
    // Completion comes before the comparison, which makes the target inclusive: with records A, B
    // and C and B as the target, A and B are completed and C is untouched. A null target never
    // matches, so the whole list is completed.
    status->CompleteQuest();
    if (skippedTo && status->questData.get() == skippedTo) break;
  }
}

void CheatDeveloper::SkipQuestMisiClaim() {
  SkipQuestTo(skipToMisiAfterClaim.get());
  // Added after the quests are completed, and also when no quest manager was found.
  AddExp(2000);
}

void CheatDeveloper::SkipQuestMisiSlingshot() {
  SkipQuestTo(skipToMisiRepairSlingshot.get());
  AddExp(20000);
}

void CheatDeveloper::AddPlayerExp() { AddExp(900); }

// Registers the shortcuts that take no arguments; SkipQuestTo and TeleportTo need a target and are
// reached only through them or from code.
void CheatDeveloper::Reflect(eng::FieldList<CheatDeveloper>& f) {
  f.Field("teleportDinoShopPos", &CheatDeveloper::teleportDinoShopPos)
      .Field("teleportBlacksmithPos", &CheatDeveloper::teleportBlacksmithPos)
      .Field("teleportFarmPos", &CheatDeveloper::teleportFarmPos)
      .Field("teleportShelterPos", &CheatDeveloper::teleportShelterPos)
      .Field("teleportCorpshopPos", &CheatDeveloper::teleportCorpshopPos)
      .Field("firstShelterSlot", &CheatDeveloper::firstShelterSlot)
      .Field("skipToMisiAfterClaim", &CheatDeveloper::skipToMisiAfterClaim)
      .Field("skipToMisiRepairSlingshot", &CheatDeveloper::skipToMisiRepairSlingshot)
      .Callable("SpeedUpPlayer", &CheatDeveloper::SpeedUpPlayer)
      .Callable("TeleportDinoShop", &CheatDeveloper::TeleportDinoShop)
      .Callable("TeleportBlacksmith", &CheatDeveloper::TeleportBlacksmith)
      .Callable("TeleportFarm", &CheatDeveloper::TeleportFarm)
      .Callable("TeleportShelter", &CheatDeveloper::TeleportShelter)
      .Callable("TeleportCorpshopPos", &CheatDeveloper::TeleportCorpshopPos)
      .Callable("UnlockFirstShelter", &CheatDeveloper::UnlockFirstShelter)
      .Callable("SkipQuestMisiClaim", &CheatDeveloper::SkipQuestMisiClaim)
      .Callable("SkipQuestMisiSlingshot", &CheatDeveloper::SkipQuestMisiSlingshot)
      .Callable("AddPlayerExp", &CheatDeveloper::AddPlayerExp);
}
