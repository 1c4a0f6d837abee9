#pragma once
// Developer shortcuts at the ranch: teleports, a fast walk, the first pen
// unlocked, the story quests skipped and experience added. Reached from
// the developer panel.
#include "core/data/QuestDataSO.h"
#include "core/data/ShopItemKinds.h"
#include "engine/runtime/Runtime.h"

class CheatDeveloper : public eng::Component {
 public:
  eng::Handle<eng::GameObject> teleportDinoShopPos;
  eng::Handle<eng::GameObject> teleportBlacksmithPos;
  eng::Handle<eng::GameObject> teleportFarmPos;
  eng::Handle<eng::GameObject> teleportShelterPos;
  eng::Handle<eng::GameObject> teleportCorpshopPos;
  eng::AssetRef<ShopItemDataSO_ShelterSlot> firstShelterSlot;
  eng::AssetRef<QuestDataSO> skipToMisiAfterClaim;
  eng::AssetRef<QuestDataSO> skipToMisiRepairSlingshot;

  void SpeedUpPlayer();
  void TeleportDinoShop() { TeleportTo(teleportDinoShopPos.get()); }
  void TeleportBlacksmith() { TeleportTo(teleportBlacksmithPos.get()); }
  void TeleportFarm() { TeleportTo(teleportFarmPos.get()); }
  void TeleportShelter() { TeleportTo(teleportShelterPos.get()); }
  void TeleportCorpshopPos() { TeleportTo(teleportCorpshopPos.get()); }
  void UnlockFirstShelter();
  // Completes the quest records in order up to and including skippedTo's
  // (all of them when it is not among them).
  void SkipQuestTo(const QuestDataSO* skippedTo);
  void SkipQuestMisiClaim();
  void SkipQuestMisiSlingshot();
  void AddPlayerExp();

  // The player moves to the target and takes its yaw, keeping its own
  // pitch and roll.
  static void TeleportTo(eng::GameObject* target);

  static void Reflect(eng::FieldList<CheatDeveloper>& f);
};
