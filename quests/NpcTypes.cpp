#include "quests/NpcTypes.h"

#include "engine/runtime/Assets.h"
#include "engine/runtime/Registry.h"
#include "quests/RedeemCodeManager.h"
#include "quests/localized/LocalizedNodes.h"

void RegisterNpcTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  eng::ComponentRegistry::Register<RedeemCodeManager>("RedeemCodeManager");
  eng::AssetRegistry::Register<RedeemCodeSO>("RedeemCodeSO");
  ZPKLocalization::RegisterLocalizedDialogueNodes();
}
